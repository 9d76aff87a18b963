/*
 * Covers the host widget with a zoomable view of the current frame and its overlay layers. Signals
 * from the session and the playback run follow(), which refreshes the layers, the watched player
 * and the play button, then asks for a repaint. Zoom and pan are one transform, screen = pan_ +
 * content * zoom_, which paintEvent() applies and the mouse handlers change. Each change of either
 * goes through clampPan(), so the scaled view keeps covering the widget.
 */
#include "modules/video_editor/widgets/preview/fullscreen_video_preview.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/platform/video_player.h"
#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/widgets/preview/preview_picture.h"
#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/preview/round_play_button.h"
#include "ui/kit/buttons.h"

namespace vorela {

FullscreenVideoPreview::FullscreenVideoPreview(EditorSession& session, PlaybackController& playback,
                                               VideoPlayer* openedWith, QWidget* host)
    : QWidget(host), session_(session), playback_(playback), openedWith_(openedWith) {
    // Closing destroys the widget, so the creator must not keep a plain pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt does not clear the background first, so paintEvent() has to fill the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Vista previa a pantalla completa"));
    setGeometry(host->rect());
    host->installEventFilter(this);

    auto* close = new IconButton(QStringLiteral("close"), QStringLiteral("Cerrar"), this);
    close->setFilledBackground(true);
    close->move(16, 16);
    connect(close, &QAbstractButton::clicked, this, &QWidget::close);
    play_ = new RoundPlayButton(48, this);
    connect(play_, &QAbstractButton::clicked, &playback_, &PlaybackController::toggleEditorPlayback);

    connect(&session_, &EditorSession::changed, this, &FullscreenVideoPreview::follow);
    connect(&playback_, &PlaybackController::changed, this, &FullscreenVideoPreview::follow);
    follow();
    raise();
}

VideoPlayer* FullscreenVideoPreview::shownPlayer() const {
    VideoPlayer* active = playback_.activeSequenceController();
    // The active sequence player wins once it is initialised; until then the player the view was
    // opened with stays on screen. openedWith_ is a QPointer that turns null when that player is
    // destroyed, and then the main player takes over.
    if (active && active->isInitialized()) return active;
    return openedWith_ ? openedWith_.data() : session_.mainPlayer();
}

QRectF FullscreenVideoPreview::videoRect() const {
    return previewVideoRect(session_, shownPlayer(), QRectF(rect()));
}

void FullscreenVideoPreview::follow() {
    composition_.setLayers(previewLayersAtPlayhead(session_, playback_));
    VideoPlayer* shown = shownPlayer();
    if (shown != followed_) {
        // The old connection goes first, so a player no longer shown stops causing repaints. When
        // the player is the same nothing is reconnected, which avoids a second connection.
        disconnect(followConnection_);
        followed_ = shown;
        if (shown) followConnection_ = connect(shown, &VideoPlayer::changed, this, qOverload<>(&QWidget::update));
    }
    play_->setPlaying(playback_.isPlaying());
    play_->setEnabled(session_.mainPlayer() && session_.mainPlayer()->isInitialized());
    update();
}

bool FullscreenVideoPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // The overlay is in no layout and has to copy the host's size itself; the pan limits
        // depend on that size, so they are applied again.
        setGeometry(parentWidget()->rect());
        clampPan();
    }
    return QWidget::eventFilter(watched, event);
}

void FullscreenVideoPreview::paintEvent(QPaintEvent*) {
    play_->move(width() - play_->width() - 24, height() - play_->height() - 24);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // Translate comes before scale, so pan_ is in widget pixels and is not multiplied by the zoom.
    // zoomAround() relies on this order.
    painter.translate(pan_);
    painter.scale(zoom_, zoom_);
    const QRectF r = videoRect();
    const EditorRenderSnapshot snapshot = EditorRenderEngine::snapshot(
        session_.project(), session_.loadedVideoSeconds(), playback_.playheadSeconds());
    const std::optional<TimelineClip> clip =
        playback_.activeSequenceClip() ? playback_.activeSequenceClip() : snapshot.mainClip;
    paintMainPicture(painter, shownPlayer(), clip, r, session_.previewCanvasAspectRatio().has_value());
    composition_.paint(painter, r, false, std::nullopt, std::nullopt);
}

void FullscreenVideoPreview::zoomAround(QPointF point, double zoom) {
    zoom = std::clamp(zoom, 1.0, kMaxZoom);
    // The content point under the pointer stays under it.
    const QPointF content = (point - pan_) / zoom_;
    zoom_ = zoom;
    pan_ = point - content * zoom_;
    clampPan();
    update();
}

void FullscreenVideoPreview::clampPan() {
    const double w = width();
    const double h = height();
    // At 800 wide and zoom 2 the pan may run from -800 to 0; at zoom 1 only 0 is left. A zoom
    // below 1 would put the lower limit above the upper one, which std::clamp does not allow.
    pan_.setX(std::clamp(pan_.x(), w - w * zoom_, 0.0));
    pan_.setY(std::clamp(pan_.y(), h - h * zoom_, 0.0));
}

void FullscreenVideoPreview::mousePressEvent(QMouseEvent* event) {
    // Stores the press point less the pan, so a move gets the new pan by one subtraction and the
    // content does not jump when the drag starts.
    if (event->button() == Qt::LeftButton && zoom_ > 1.0) panFrom_ = event->position() - pan_;
}

void FullscreenVideoPreview::mouseMoveEvent(QMouseEvent* event) {
    if (!panFrom_) return;
    pan_ = event->position() - *panFrom_;
    clampPan();
    update();
}

void FullscreenVideoPreview::mouseReleaseEvent(QMouseEvent*) { panFrom_.reset(); }

void FullscreenVideoPreview::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The small margin above 1 lets a view that is hardly zoomed, say 1.01, zoom in instead of
    // snapping back.
    zoomAround(event->position(), zoom_ > 1.02 ? 1.0 : kDoubleTapZoom);
}

void FullscreenVideoPreview::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 for one notch of a common wheel. Two notches scale by 1.15 * 1.15 = 1.3225,
    // and fine steps from a touchpad give a matching fraction.
    const double notches = event->angleDelta().y() / 120.0;
    if (std::abs(notches) > 1e-6) zoomAround(event->position(), zoom_ * std::pow(1.15, notches));
    event->accept();
}

void FullscreenVideoPreview::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_Space) {
        playback_.toggleEditorPlayback();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace vorela
