/*
 * Draws the overlay layers and turns pointer and wheel input into edited copies of a clip. A
 * gesture starts in grab, which stores the clip twice, as an untouched base and as a working copy,
 * then calls select and begin. Drag and wheel steps rewrite the working copy and pass it to
 * update, and release drops the gesture and calls end. Painting and hit tests both take their
 * rectangles from geometryFor, so they follow the working copy. One gesture at most is open at a
 * time.
 */
#include "modules/video_editor/widgets/preview/secondary_video_composition.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/theme/palette.h"
#include "modules/video_editor/controllers/playback_layer_geometry.h"
#include "modules/video_editor/widgets/preview/censor_mosaic_painter.h"
#include "ui/kit/material_icon.h"

namespace vorela {

namespace {

// Zero stands for an unknown shape: no player, one not yet initialised, or one without a natural
// size. The QPointer test also covers a player deleted since the layer was listed.
double playerAspect(const QPointer<VideoPlayer>& player) {
    return player && player->isInitialized() && !player->naturalSize().isEmpty() ? player->aspectRatio() : 0.0;
}

}  // namespace

void SecondaryVideoComposition::setLayers(QList<SecondaryVideoPreviewLayer> layers) {
    layers_ = std::move(layers);
    if (manipulated_) {
        // The manipulated layer keeps its working copy while it is still shown.
        const bool present = std::any_of(layers_.begin(), layers_.end(), [&](const SecondaryVideoPreviewLayer& l) {
            return l.clip.id() == manipulated_->clipId;
        });
        // The grabbed clip has left the list, so the gesture is closed through release and begin
        // still gets its matching end.
        if (!present) release();
    }
}

QRectF SecondaryVideoComposition::geometryFor(const SecondaryVideoPreviewLayer& layer, const QRectF& videoRect) const {
    const bool working = manipulated_ && manipulated_->clipId == layer.clip.id();
    return overlayLayerRect(working ? manipulated_->working : layer.clip, playerAspect(layer.player), videoRect);
}

// Searches from the back of the list because paint draws from the front, which puts the last layer
// on top. A locked layer ends the search, so a press on it does not reach the layer beneath.
std::optional<int> SecondaryVideoComposition::layerAt(QPointF point, const QRectF& videoRect) const {
    for (qsizetype i = layers_.size() - 1; i >= 0; --i) {
        if (geometryFor(layers_.at(i), videoRect).contains(point)) {
            if (layers_.at(i).clip.locked()) return std::nullopt;
            return int(i);
        }
    }
    return std::nullopt;
}

bool SecondaryVideoComposition::onScaleHandle(QPointF point, int index, const QRectF& videoRect) const {
    if (index < 0 || index >= layers_.size()) return false;
    const QRectF r = geometryFor(layers_.at(index), videoRect);
    // A square flush with the bottom right corner: for a corner at (300, 200) it spans 278 to 300
    // across and 178 to 200 down.
    const QRectF handle(r.right() - kHandleSize, r.bottom() - kHandleSize, kHandleSize, kHandleSize);
    return handle.contains(point);
}

// The index must be valid, as it is not checked here. The gesture is stored before the callbacks
// run, so a setLayers call made from within them finds it and keeps the working copy.
void SecondaryVideoComposition::grab(int index, QPointF point, bool scaling, bool byWheel) {
    const SecondaryVideoPreviewLayer& layer = layers_.at(index);
    manipulated_ = Manipulation{layer.trackId, layer.clip.id(), playerAspect(layer.player), layer.clip, layer.clip,
                                point, scaling, byWheel};
    if (callbacks_.select) callbacks_.select(layer.trackId, layer.clip.id());
    if (callbacks_.begin) callbacks_.begin();
}

bool SecondaryVideoComposition::press(QPointF point, const QRectF& videoRect) {
    // A wheel gesture may still be waiting for its idle time to run out; it is closed here so that
    // the press can start its own. An open drag stays open and the press is refused.
    if (manipulated_) finishWheel();
    if (manipulated_ || videoRect.isEmpty()) return false;
    const std::optional<int> index = layerAt(point, videoRect);
    if (!index) return false;
    grab(*index, point, onScaleHandle(point, *index, videoRect), false);
    return true;
}

// Each step starts from the base clip and the whole distance since the press, not from the last
// step, so rounding does not build up over a long drag.
void SecondaryVideoComposition::move(QPointF point, const QRectF& videoRect) {
    if (!manipulated_ || manipulated_->wheel || videoRect.isEmpty()) return;
    Manipulation& m = *manipulated_;
    const QPointF delta = point - m.startPoint;
    if (m.scaling) {
        // The handle's distance from the layer's centre sets the scale.
        const QRectF base = overlayLayerRect(m.base, m.aspect, videoRect);
        // The minimum of 1 avoids dividing by zero when the press was on the centre. Grabbed 100
        // pixels from the centre and dragged to 150, the factor is 1.5; dragged to 50, it is 0.5.
        const double from = std::max(1.0, QLineF(base.center(), m.startPoint).length());
        const double to = QLineF(base.center(), point).length();
        m.working = overlayGestureStep(m.base, m.aspect, videoRect, QPointF(), to / from);
    } else {
        m.working = overlayGestureStep(m.base, m.aspect, videoRect, delta, 1.0);
    }
    if (callbacks_.update) callbacks_.update(m.trackId, m.working);
}

void SecondaryVideoComposition::release() {
    if (!manipulated_) return;
    // Cleared before the callback, so a release or setLayers called from within end finds no
    // gesture and cannot end it twice.
    manipulated_.reset();
    if (callbacks_.end) callbacks_.end();
}

bool SecondaryVideoComposition::wheel(QPointF point, double factor, const QRectF& videoRect) {
    if (videoRect.isEmpty()) return false;
    // The wheel is ignored while a drag is open.
    if (manipulated_ && !manipulated_->wheel) return false;
    // Only the first notch looks for a layer. Later ones keep scaling the same layer even if the
    // pointer has left it.
    if (!manipulated_) {
        const std::optional<int> index = layerAt(point, videoRect);
        if (!index) return false;
        grab(*index, point, true, true);
    }
    Manipulation& m = *manipulated_;
    // Unlike a drag, this builds on the last working copy: two factors of 1.1 ask for 1.21 in all.
    m.working = overlayGestureStep(m.working, m.aspect, videoRect, QPointF(), factor);
    if (callbacks_.update) callbacks_.update(m.trackId, m.working);
    return true;
}

// Leaves a drag alone, so a late idle timer cannot cut one short.
void SecondaryVideoComposition::finishWheel() {
    if (manipulated_ && manipulated_->wheel) release();
}

void SecondaryVideoComposition::paint(QPainter& painter, const QRectF& videoRect, bool showSelection,
                                      const std::optional<QString>& selectedTrackId,
                                      const std::optional<QString>& selectedClipId) const {
    if (videoRect.isEmpty()) return;
    painter.save();
    painter.setClipRect(videoRect);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const SecondaryVideoPreviewLayer& layer : layers_) {
        const bool working = manipulated_ && manipulated_->clipId == layer.clip.id();
        const TimelineClip& clip = working ? manipulated_->working : layer.clip;
        const QRectF r = geometryFor(layer, videoRect);
        if (r.isEmpty()) continue;
        painter.save();
        if (std::abs(clip.opacity() - 1.0) > 0.001) painter.setOpacity(std::clamp(clip.opacity(), 0.0, 1.0));
        // Flips and rotation turn the whole layer about its centre.
        QTransform turn;
        // Qt applies these calls to a point in reverse: the centre moves to the origin, then come
        // the flip, the rotation and the way back. The flip therefore happens before the rotation.
        turn.translate(r.center().x(), r.center().y());
        if (std::abs(clip.rotation()) > 0.001) turn.rotateRadians(clip.rotation());
        turn.scale(clip.flipHorizontal() ? -1 : 1, clip.flipVertical() ? -1 : 1);
        turn.translate(-r.center().x(), -r.center().y());
        painter.setTransform(turn, true);
        QPainterPath rounded;
        rounded.addRoundedRect(r, 10, 10);
        // Black fills the layer until its player has a frame.
        painter.fillPath(rounded, Qt::black);
        const QImage frame = layer.player ? layer.player->currentFrame() : QImage();
        if (!frame.isNull()) {
            painter.save();
            painter.setClipPath(rounded, Qt::IntersectClip);
            painter.drawImage(r, frame);
            painter.restore();
        }
        // Painted after the frame to cover it, and under the same transform so that it turns and
        // flips with the picture.
        paintClipCensorMosaic(painter, clip.censorAreas(), r);
        // Drops the turn and the opacity, so the outline, name and handle below are drawn upright
        // at full strength, on the rectangle the hit tests use.
        painter.restore();

        if (!showSelection) continue;
        // Track and clip must both match; an unset selection matches no layer.
        const bool selected = selectedTrackId == layer.trackId && selectedClipId == clip.id();
        painter.save();
        painter.setPen(QPen(selected ? palette::color(palette::brandPink) : palette::color(0xFFFFFFFF, 0.55),
                            selected ? 3.0 : 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(r, 10, 10);
        QFont font = painter.font();
        font.setPixelSize(11);
        font.setBold(true);
        painter.setFont(font);
        // In a layer 120 wide the name gets at most 100 pixels. With its padding the label is then
        // 112 wide, starts 6 in and ends 2 pixels before the edge.
        const QString name = QFontMetrics(font).elidedText(clip.name(), Qt::ElideRight, int(std::max(0.0, r.width() - 20)));
        const QRectF label(r.left() + 6, r.top() + 6, QFontMetrics(font).horizontalAdvance(name) + 12, 18);
        if (!name.isEmpty() && r.width() > 40) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette::color(palette::night, 0.7));
            painter.drawRoundedRect(label, 6, 6);
            painter.setPen(Qt::white);
            painter.drawText(label, Qt::AlignCenter, name);
        }
        if (selected) {
            const QRectF handle(r.right() - kHandleSize - 2, r.bottom() - kHandleSize - 2, kHandleSize, kHandleSize);
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette::color(palette::brandPink));
            painter.drawEllipse(handle);
            paintMaterialIcon(painter, handle.adjusted(3, 3, -3, -3), QStringLiteral("open_with"), Qt::white);
        }
        painter.restore();
    }
    painter.restore();
}

}  // namespace vorela
