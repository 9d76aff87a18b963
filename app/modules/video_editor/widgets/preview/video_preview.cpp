/*
 * Paints the editing picture and sends mouse input to the active tool. Session and controller
 * changes rebuild the overlay list, follow the players now shown and repaint, while a change in a
 * followed player only repaints. A press picks a drag kind, trying censor drawing, then watermark
 * editing, then the overlay layers, and the moves and the release keep to that kind. Until a video
 * is ready, a card that opens the video picker takes the picture's place. Painting and input both
 * use videoRect, so their coordinates agree.
 */
#include "modules/video_editor/widgets/preview/video_preview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/platform/video_player.h"
#include "core/theme/palette.h"
#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/services/video_watermark_painter.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/preview/censor_mosaic_painter.h"
#include "modules/video_editor/widgets/preview/fullscreen_video_preview.h"
#include "modules/video_editor/widgets/preview/preview_picture.h"
#include "ui/kit/material_icon.h"

namespace vorela {

namespace {

// How long the wheel must rest before a layer's scaling counts as one finished gesture.
constexpr int kWheelGestureIdleMs = 450;

// Centred, at most 420 by 190, with at least 12 pixels free on each side: a box of 800 by 150
// gives a card of 420 by 126. Painting, clicks and hover all use it, so they cover the same area.
QRectF cardRect(const QRectF& box) {
    const double w = std::min(box.width() - 24, 420.0);
    const double h = std::min(box.height() - 24, 190.0);
    return QRectF(box.center().x() - w / 2, box.center().y() - h / 2, w, h);
}

void paintPill(QPainter& painter, QPointF topLeft, const QString& text, const QColor& background) {
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The text gets 10 pixels on each side, and the radius of 12 is half the height, which rounds
    // the ends fully.
    const QRectF box(topLeft, QSizeF(metrics.horizontalAdvance(text) + 20, 24));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(box, 12, 12);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

}  // namespace

VideoPreview::VideoPreview(EditorSession& session, PlaybackController& playback, QWidget* parent)
    : QWidget(parent), session_(session), playback_(playback) {
    // Without tracking, Qt sends moves only while a button is held, and the cursor and the card's
    // hover would not follow the pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Small enough that a compact window's short preview row keeps the
    // playback bar below the picture instead of over it.
    setMinimumHeight(80);
    setAccessibleName(QStringLiteral("Vista previa"));
    wheelIdle_.setSingleShot(true);
    wheelIdle_.setInterval(kWheelGestureIdleMs);
    // Runs once the wheel has rested. finishWheel does nothing when no wheel gesture is open.
    connect(&wheelIdle_, &QTimer::timeout, this, [this] {
        composition_.finishWheel();
        if (editingWatermarks()) session_.endWatermarkGesture();
    });
    // Passes a layer gesture on to the controller: select and begin when it starts, update for
    // each step, end when it is over.
    composition_.setCallbacks({
        .select = [this](const QString& track, const QString& clip) { playback_.selectSecondaryVideoLayer(track, clip); },
        .begin = [this] { playback_.beginSecondaryLayerGesture(); },
        .update = [this](const QString& track, const TimelineClip& clip) {
            playback_.updateSecondaryVideoLayer(track, clip);
            update();
        },
        .end = [this] { playback_.endSecondaryLayerGesture(); },
    });
    const auto follow = [this] {
        // Must run before followPlayers, which reads the layer list set here.
        refreshLayers();
        followPlayers();
        update();
    };
    connect(&session_, &EditorSession::changed, this, follow);
    connect(&playback_, &PlaybackController::changed, this, follow);
    // Fills the layers and connections at once, without waiting for a first change signal.
    follow();
}

bool VideoPreview::videoReady() const {
    const VideoPlayer* main = session_.mainPlayer();
    return main && main->isInitialized();
}

bool VideoPreview::drawingCensor() const {
    return session_.drafts().censor && session_.drafts().censor->manualCensorDrawing;
}

// An open watermark draft is itself the editing mode; there is no separate switch.
bool VideoPreview::editingWatermarks() const { return session_.drafts().watermark.has_value(); }

// Prefers the sequence's active player once it is initialised. Until then the main player's
// picture stays in use. The result can be null, so callers must check it.
VideoPlayer* VideoPreview::shownPlayer() const {
    VideoPlayer* active = playback_.activeSequenceController();
    return active && active->isInitialized() ? active : session_.mainPlayer();
}

QRectF VideoPreview::videoRect() const {
    return previewVideoRect(session_, shownPlayer(), QRectF(rect()).adjusted(6, 6, -6, -6));
}

void VideoPreview::refreshLayers() { composition_.setLayers(previewLayersAtPlayhead(session_, playback_)); }

// Keeps one repaint connection for each entry in the list of shown players. The list is compared
// first because this runs on every session or controller change, and usually nothing needs
// reconnecting.
void VideoPreview::followPlayers() {
    QList<QPointer<VideoPlayer>> wanted;
    if (VideoPlayer* shown = shownPlayer()) wanted << shown;
    for (const SecondaryVideoPreviewLayer& layer : composition_.layers())
        if (layer.player) wanted << layer.player;
    // A player deleted since the last call has turned into a null entry in the old list. The new
    // list holds no nulls, so the two differ and the connections are rebuilt.
    if (wanted == followed_) return;
    // The old connections go first; otherwise a player no longer shown would still trigger
    // repaints, and one still shown would trigger them twice.
    for (const QMetaObject::Connection& c : std::as_const(followConnections_)) disconnect(c);
    followConnections_.clear();
    followed_ = wanted;
    for (const QPointer<VideoPlayer>& player : std::as_const(followed_)) {
        // update has several overloads; the empty qOverload picks the one without arguments.
        followConnections_ << connect(player.data(), &VideoPlayer::changed, this, qOverload<>(&QWidget::update));
    }
}

void VideoPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    render(painter);
}

// Draws from back to front, so the order of the steps decides what covers what: frame, black, main
// picture, overlays, watermarks, censor areas, hints.
void VideoPreview::render(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    painter.fillPath(frame, palette::color(palette::surfaceNavy, 0.92));
    painter.restore();
    if (!videoReady()) {
        paintEmptyCard(painter);
        return;
    }
    const QRectF r = videoRect();
    // Black remains wherever the picture does not fill the rectangle, and all over it when the
    // playhead is on no main clip.
    painter.fillRect(r, Qt::black);
    const EditorRenderSnapshot snapshot = EditorRenderEngine::snapshot(
        session_.project(), session_.loadedVideoSeconds(), playback_.playheadSeconds());

    // 1. The main picture.
    if (snapshot.mainClip) {
        // The picture covers the rectangle only when a canvas format is set; without one it is
        // contained.
        paintMainPicture(painter, shownPlayer(), snapshot.mainClip, r, session_.previewCanvasAspectRatio().has_value());
    }
    // 2. The overlay layers.
    const bool interactive = !drawingCensor() && !editingWatermarks();
    const EditorTimelineState& timeline = session_.project().timeline;
    // While the censor or watermark tool is in use, interactive is false and the layers are drawn
    // without outlines, names or handles.
    composition_.paint(painter, r, interactive, timeline.selectedTrackId, timeline.selectedClipId);
    // 3. Watermarks.
    paintWatermarks(painter, r);
    // 4. Censor areas: the panel's working areas on the clip it edits while
    // it is open, else the main clip's; placed where the clip's picture is
    // shown (turned, mirrored, fitted to the format).
    const auto& censor = session_.drafts().censor;
    const std::optional<TimelineClip> censored =
        censor ? session_.timelineClipById(censor->target.clipId) : snapshot.mainClip;
    // Empty when the playhead is on no main clip or the draft's clip cannot be found; no censor
    // shapes are drawn then.
    if (censored) {
        QList<QPolygonF> shapes = session_.censorAreasOnCanvas(*censored, r.size());
        // The shapes are computed for the rectangle's size alone, with no position, so they are
        // moved to where the rectangle starts.
        for (QPolygonF& shape : shapes) shape.translate(r.topLeft());
        paintManualCensorShapes(painter, shapes, censor && censor->manualCensorDrawing);
    }
    // 5. and 6. Hints.
    if (drawingCensor()) paintPill(painter, r.topLeft() + QPointF(10, 10), QStringLiteral("Cincel activo"),
                                   palette::color(palette::brandPink, 0.9));
    // Shown only while the watermark draft holds no elements; the first one added removes it.
    if (editingWatermarks() && session_.drafts().watermark->elements.isEmpty()) {
        painter.save();
        QFont font = painter.font();
        font.setPixelSize(14);
        font.setBold(true);
        painter.setFont(font);
        const QString hint = QStringLiteral("Agrega una marca y muévela sobre el video");
        const QFontMetrics metrics(font);
        const QRectF box(r.center().x() - metrics.horizontalAdvance(hint) / 2.0 - 14, r.center().y() - 17,
                         metrics.horizontalAdvance(hint) + 28, 34);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette::color(palette::night, 0.72));
        painter.drawRoundedRect(box, 17, 17);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, hint);
        painter.restore();
    }
}

// An open draft is drawn in place of the saved marks, not on top of them. Without a draft, the
// marks of the main clip come first, then those of the overlays, then the project's, which end up
// on top.
void VideoPreview::paintWatermarks(QPainter& painter, const QRectF& r) {
    QList<VideoWatermarkElement> elements;
    // Minus one matches no index, so nothing is marked as selected outside the draft.
    int selected = -1;
    if (const auto& draft = session_.drafts().watermark) {
        elements = draft->elements;
        selected = draft->selected;
    } else {
        const EditorRenderSnapshot snapshot = EditorRenderEngine::snapshot(
            session_.project(), session_.loadedVideoSeconds(), playback_.playheadSeconds());
        if (snapshot.mainClip) elements += session_.previewClipWatermarks(*snapshot.mainClip);
        for (const EditorRenderVideoLayer& layer : snapshot.layers) elements += session_.previewClipWatermarks(layer.clip);
        elements += session_.previewProjectWatermarks();
    }
    painter.save();
    painter.setClipRect(r);
    const QSizeF size(width(), height());
    for (qsizetype i = 0; i < elements.size(); ++i) {
        // Blank marks are skipped without leaving the list, so the index still agrees with the
        // draft's selection.
        if (elements.at(i).text().trimmed().isEmpty()) continue;
        drawElement(painter, size, elements.at(i), i == selected, r);
    }
    painter.restore();
}

void VideoPreview::paintEmptyCard(QPainter& painter) {
    const QRectF card = cardRect(QRectF(rect()));
    // The same busy test guards the click and the hover, so the card looks dimmed exactly when it
    // does not respond.
    const bool enabled = !session_.state().ui.busy;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette::color(palette::cyan, hoverCard_ && enabled ? 0.9 : 0.45), 1.5, Qt::DashLine));
    painter.setBrush(palette::color(palette::night, 0.55));
    painter.drawRoundedRect(card, 20, 20);
    // Set after the card's background and outline, so only the disc and the texts fade.
    painter.setOpacity(enabled ? 1.0 : 0.5);
    // The texts hang from this disc. Measured from the card's top, it spans 22 to 78, the title 88
    // to 114 and the body 116 to 156, which fits the full height of 190.
    const QRectF disc(card.center().x() - 28, card.top() + 22, 56, 56);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::color(palette::brandPink));
    painter.drawEllipse(disc);
    paintMaterialIcon(painter, disc.adjusted(10, 10, -10, -10), QStringLiteral("add"), Qt::white);
    QFont title = painter.font();
    title.setPixelSize(17);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(card.left(), disc.bottom() + 10, card.width(), 26), Qt::AlignCenter,
                     QStringLiteral("Seleccionar video"));
    QFont body = painter.font();
    body.setPixelSize(13);
    body.setBold(false);
    painter.setFont(body);
    painter.setPen(palette::color(palette::lavender));
    painter.drawText(QRectF(card.left() + 16, disc.bottom() + 38, card.width() - 32, 40),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     QStringLiteral("Haz clic aquí para abrir un video y empezar a editar."));
    painter.restore();
}

void VideoPreview::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPointF point = event->position();
    // Without a video the press can only open the picker, and no drag starts.
    if (!videoReady()) {
        if (!session_.state().ui.busy && cardRect(QRectF(rect())).contains(point)) {
            auto picking = session_.pickVideo();
            Q_UNUSED(picking);
        }
        return;
    }
    const QRectF r = videoRect();
    if (drawingCensor()) {
        session_.startManualCensorDraw(point, r);
        drag_ = Drag::censor;
    } else if (editingWatermarks()) {
        session_.startWatermarkGesture();
        // Passes the pressed point on at once, so the gesture does not wait for the first move.
        session_.updateWatermarkGesture(point, 1.0, 0.0, r);
        drag_ = Drag::watermark;
    } else if (composition_.press(point, r)) {
        drag_ = Drag::layer;
    }
}

void VideoPreview::mouseMoveEvent(QMouseEvent* event) {
    const QPointF point = event->position();
    const QRectF r = videoRect();
    // The kind chosen at the press decides, not the current mode, so a drag keeps sending its
    // steps to the tool that started it.
    switch (drag_) {
        case Drag::censor: session_.updateManualCensorDraw(point, r); break;
        case Drag::watermark: session_.updateWatermarkGesture(point, 1.0, 0.0, r); break;
        case Drag::layer: composition_.move(point, r); break;
        case Drag::none: updateCursor(point); break;
    }
}

void VideoPreview::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Ends the gesture the press began, with the call that matches its start.
    switch (drag_) {
        case Drag::censor: session_.endManualCensorDraw(); break;
        case Drag::watermark: session_.endWatermarkGesture(); break;
        case Drag::layer: composition_.release(); break;
        case Drag::none: break;
    }
    // Cleared for every kind; otherwise moves without a button would go on dragging.
    drag_ = Drag::none;
    updateCursor(event->position());
}

void VideoPreview::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers the second press of a double click here and not to mousePressEvent, so that
    // press starts no drag.
    if (event->button() != Qt::LeftButton || !videoReady() || drawingCensor()) return;
    openFullscreen();
}

void VideoPreview::wheelEvent(QWheelEvent* event) {
    if (!videoReady() || drawingCensor()) return;
    // Qt reports 120 for one notch of a common wheel. Finer devices send less, so the value can be
    // a fraction, and a purely sideways scroll gives zero and is ignored.
    const double notches = event->angleDelta().y() / 120.0;
    if (std::abs(notches) < 1e-6) return;
    // A power makes steps add up evenly: two notches give 1.21, one notch back gives about 0.91,
    // and a quarter notch about 1.024.
    const double factor = std::pow(1.1, notches);
    const QRectF r = videoRect();
    if (editingWatermarks()) {
        const std::optional<VideoWatermarkElement> mark = session_.selectedVideoWatermark();
        if (!mark) return;
        // Each notch sizes the mark from where it is now.
        session_.startWatermarkGesture();
        // The mark's position is a fraction of the video rectangle: an x of 0.5 in one that starts
        // at 100 and is 800 wide gives 500. Passing the present position asks for a new size
        // without a move.
        const QPointF centre(r.left() + mark->x() * r.width(), r.top() + mark->y() * r.height());
        session_.updateWatermarkGesture(centre, factor, 0.0, r);
        // Closed after each notch, so watermark scaling does not need the idle timer.
        session_.endWatermarkGesture();
        event->accept();
        return;
    }
    if (composition_.wheel(event->position(), factor, r)) {
        // Each notch a layer takes restarts the countdown, so a run of notches stays one gesture.
        wheelIdle_.start();
        event->accept();
    }
}

void VideoPreview::leaveEvent(QEvent*) {
    // No move event arrives once the pointer is outside, so the highlight is cleared here.
    if (hoverCard_) {
        hoverCard_ = false;
        update();
    }
}

void VideoPreview::updateCursor(QPointF point) {
    if (!videoReady()) {
        const bool over = cardRect(QRectF(rect())).contains(point) && !session_.state().ui.busy;
        // Repaints only when the hover state flips, not on every move over the card.
        if (over != hoverCard_) {
            hoverCard_ = over;
            update();
        }
        setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    }
    const QRectF r = videoRect();
    // The modes are tested in the same order as in mousePressEvent, so the cursor shows what a
    // press would do.
    if (drawingCensor()) {
        setCursor(r.contains(point) ? Qt::CrossCursor : Qt::ArrowCursor);
    } else if (editingWatermarks()) {
        setCursor(r.contains(point) ? Qt::SizeAllCursor : Qt::ArrowCursor);
    } else if (const std::optional<int> index = composition_.layerAt(point, r)) {
        setCursor(composition_.onScaleHandle(point, *index, r) ? Qt::SizeFDiagCursor : Qt::OpenHandCursor);
    } else {
        setCursor(Qt::ArrowCursor);
    }
}

void VideoPreview::openFullscreen() {
    QWidget* host = window();
    // The page is made a child of the window, so a search of its direct children finds one already
    // open and prevents a second.
    if (!host || host->findChild<FullscreenVideoPreview*>(QString(), Qt::FindDirectChildrenOnly)) return;
    auto* page = new FullscreenVideoPreview(session_, playback_, shownPlayer(), host);
    page->show();
    // Gives the page the keyboard, which would otherwise stay with the editor behind it.
    page->setFocus();
}

}  // namespace vorela
