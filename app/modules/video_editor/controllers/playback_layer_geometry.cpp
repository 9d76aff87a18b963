/*
 * Computes where pictures land on the preview, without keeping any state. One part fits a box to
 * an aspect ratio and builds the transform for a flipped and turned frame. The other places
 * overlay layers: layerAspect cleans the ratio, maxLayerScale derives the scale limit from it, and
 * both the drawn rectangle and the gesture step clamp to that limit, so a pinch can't store a
 * scale that drawing would then reduce.
 */
#include "modules/video_editor/controllers/playback_layer_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorela {

namespace {

constexpr double kWide = 16.0 / 9.0;

}  // namespace

QRectF fitAspect(const QRectF& box, double aspectRatio) {
    const double aspect = aspectRatio > 0 && std::isfinite(aspectRatio) ? aspectRatio : kWide;
    if (box.width() <= 0 || box.height() <= 0) return QRectF(box.center(), QSizeF(0, 0));
    // Full width is tried first. At 16:9 a 400 by 400 box gives 400 by 225; a 400 by 100 box would
    // need 225 in height, so the height rules and the width becomes about 178.
    QSizeF size(box.width(), box.width() / aspect);
    if (size.height() > box.height()) size = QSizeF(box.height() * aspect, box.height());
    return QRectF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                  size.height());
}

QTransform clipFrameTransform(const QSizeF& frameSize, const std::optional<TimelineClip>& clip,
                              const QRectF& target, bool cover) {
    if (frameSize.isEmpty() || target.isEmpty()) return QTransform();
    const double angle = clip && std::abs(clip->rotation()) > 0.001 ? clip->rotation() : 0.0;
    const double w = frameSize.width();
    const double h = frameSize.height();
    // The turned picture's bounding box.
    const double boxW = std::abs(w * std::cos(angle)) + std::abs(h * std::sin(angle));
    // A quarter turn of 1920 by 1080 gives a box of 1080 by 1920. In a 1920 by 1080 target the
    // scales are about 1.78 and 0.56: cover takes the larger, contain the smaller.
    const double boxH = std::abs(w * std::sin(angle)) + std::abs(h * std::cos(angle));
    const double sx = target.width() / boxW;
    const double sy = target.height() / boxH;
    const double scale = cover ? std::max(sx, sy) : std::min(sx, sy);
    // QTransform applies the last call to a point first: the frame is centred on the origin,
    // mirrored, turned, scaled and then moved to the target's centre. Reordering the calls would
    // turn it about a corner or mirror it after the turn.
    QTransform t;
    t.translate(target.center().x(), target.center().y());
    t.scale(scale, scale);
    t.rotateRadians(angle);
    t.scale(clip && clip->flipHorizontal() ? -1 : 1, clip && clip->flipVertical() ? -1 : 1);
    t.translate(-w / 2, -h / 2);
    return t;
}

double layerAspect(double playerAspectRatio) {
    return playerAspectRatio > 0 && std::isfinite(playerAspectRatio) ? playerAspectRatio : kWide;
}

double maxLayerScale(double playerAspectRatio, const QRectF& videoRect) {
    if (videoRect.width() <= 0) return 1.0;
    // A 9:16 layer on a 1600 by 900 video may reach 900 × 0.5625 / 1600, about 0.32. The lower
    // bound keeps the result usable as the upper limit of the callers' clamps.
    return std::clamp(videoRect.height() * layerAspect(playerAspectRatio) / videoRect.width(), kMinimumLayerScale, 1.0);
}

QRectF overlayLayerRect(const TimelineClip& clip, double playerAspectRatio, const QRectF& videoRect) {
    const double ratio = layerAspect(playerAspectRatio);
    const double scale = std::clamp(clip.scale(), kMinimumLayerScale, maxLayerScale(ratio, videoRect));
    const double width = scale * videoRect.width();
    // The cap matters for very narrow layers, where the minimum scale alone would exceed the
    // video's height.
    const double height = std::min(videoRect.height(), width / ratio);
    const QPointF centre(videoRect.left() + videoRect.width() * clip.positionX(),
                         videoRect.top() + videoRect.height() * clip.positionY());
    return QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

TimelineClip overlayGestureStep(const TimelineClip& base, double playerAspectRatio, const QRectF& videoRect,
                                QPointF delta, double factor) {
    if (videoRect.width() <= 0 || videoRect.height() <= 0) return base;
    const double ratio = layerAspect(playerAspectRatio);
    const double wr = videoRect.width();
    const double hr = videoRect.height();
    const double scale = std::clamp(base.scale() * factor, kMinimumLayerScale, maxLayerScale(ratio, videoRect));
    const double height = std::min(hr, scale * wr / ratio);
    // Half sizes are fractions of the video. At scale 0.5 the centre stays between 0.25 and 0.75
    // across; at full width both limits meet at 0.5 and the layer can't move sideways.
    const double halfW = std::min(0.5, scale / 2);
    const double halfH = std::min(0.5, height / (2 * hr));
    const double x = std::clamp(base.positionX() + delta.x() / wr, halfW, std::max(halfW, 1 - halfW));
    const double y = std::clamp(base.positionY() + delta.y() / hr, halfH, std::max(halfH, 1 - halfH));
    return base.copyWith({.positionX = x, .positionY = y, .scale = scale});
}

}  // namespace vorela
