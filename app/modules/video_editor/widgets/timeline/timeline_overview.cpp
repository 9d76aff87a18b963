/*
 * Draws the tracks as rows of clip cards under a time ruler and turns pointer, wheel and drop
 * input into calls on the shared TimelineViewState. The state holds the tracks, selection, zoom
 * and running gestures; this widget keeps the scroll positions, the current press and the pointer
 * position. A change in the state comes back through its changed signal, which runs relayout and
 * repaints. Painting and hit testing go through the same geometry helpers, so a change there moves
 * both together. A left press on a card is undecided at first: movement makes it a clip move,
 * holding can make it a carry to another track, and release makes it a selection.
 */
#include "modules/video_editor/widgets/timeline/timeline_overview.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/theme/palette.h"
#include "modules/video_editor/controllers/timeline_drop_rules.h"
#include "modules/video_editor/controllers/timeline_geometry.h"
#include "modules/video_editor/controllers/timeline_view_state.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/timeline/timeline_painting.h"
#include "modules/video_editor/widgets/timeline/timeline_thumbnail_cache.h"
#include "ui/kit/material_icon.h"
#include "ui/theme/app_theme.h"

namespace vorela {

using namespace timeline_ids;
namespace geometry = timeline_geometry;

namespace {

constexpr double kLabel = geometry::kLabelColumnWidth;
constexpr double kRuler = geometry::kRulerHeight;
constexpr double kLane = geometry::kLaneHeight;
// Pixels the pointer must travel on one axis before a press counts as a move; smaller jitter still
// ends as a tap.
constexpr double kDragThreshold = 4;
// Compared with the press time on release, apart from the hold timer that starts a carry.
constexpr int kLongPressMs = 500;

QFont labelFont(int pixelSize, int weight) {
    QFont f(QString::fromLatin1(kRobotoFamily));
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    return f;
}

// The main video track shows a fixed name; other tracks show their own label.
QString trackName(const TimelineTrack& track) {
    return track.id() == kMainVideoTrack ? kMainVideoLabel : track.label();
}

enum class DroppedKind { none, video, audio };

// The first local regular file of a drop that is a video or a sound.
std::pair<QString, DroppedKind> droppedMedia(const QMimeData* mime) {
    // Returns an empty path with kind none when nothing fits. For a drop of a text file, a sound
    // and a video, in that order, the text file is skipped and the sound is returned, so the video
    // is not looked at.
    if (!mime || !mime->hasUrls()) return {{}, DroppedKind::none};
    const QMimeDatabase types;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (!QFileInfo(path).isFile()) continue;
        const QString type = types.mimeTypeForFile(path).name();
        if (type.startsWith(QLatin1String("video/"))) return {path, DroppedKind::video};
        if (type.startsWith(QLatin1String("audio/"))) return {path, DroppedKind::audio};
    }
    return {{}, DroppedKind::none};
}

// Adds the plural s except for exactly one: "0 clips", "1 clip", "2 clips".
QString clipCount(qsizetype n) {
    return QStringLiteral("%1 clip%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"));
}

}  // namespace

TimelineOverview::TimelineOverview(TimelineViewState& state, TimelineThumbnailCache& thumbnails, QWidget* parent)
    : QAbstractScrollArea(parent), state_(state), thumbnails_(thumbnails) {
    setObjectName(QStringLiteral("timelineOverview"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tracking delivers moves with no button down, which mouseMoveEvent needs to set the hover
    // cursor.
    viewport()->setMouseTracking(true);
    // Tells Qt not to clear the background first. That obliges paintInto to cover the whole
    // viewport, which its first fill does.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // A click gives this widget the keyboard focus, so that Escape can reach keyPressEvent during
    // a gesture.
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(true);
    holdTimer_.setSingleShot(true);
    holdTimer_.setInterval(kTrackDragHoldMs);
    connect(&holdTimer_, &QTimer::timeout, this, &TimelineOverview::beginTrackDrag);
    connect(&state_, &TimelineViewState::changed, this, [this] {
        relayout();
        viewport()->update();
    });
    // Thumbnails can arrive after a card was drawn; this repaints the viewport to show them.
    connect(&thumbnails_, &TimelineThumbnailCache::frameReady, viewport(), qOverload<>(&QWidget::update));
    // A scroll that reaches the right end grows the workspace by a minute.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value < horizontalScrollBar()->maximum() - geometry::kWorkspaceGrowMargin) return;
        // Runs after the current scroll has been handled, because a longer workspace leads back to
        // relayout, which changes the range of the bar that is emitting this signal.
        QTimer::singleShot(0, this, [this] { state_.extendWorkspaceTo(state_.workspaceSeconds() + 60.0); });
    });
    relayout();
}

// --- Geometry ---------------------------------------------------------------------------

int TimelineOverview::rowCount() const { return int(state_.tracks().size()); }

// Width left for time beside the label column. The floor of 1 keeps the width positive when the
// viewport is narrower than the column.
double TimelineOverview::timeWidth() const { return std::max(1.0, viewport()->width() - kLabel); }

double TimelineOverview::span() const { return state_.spanSeconds(timeWidth()); }

// Top of a row in viewport coordinates, with vertical scroll taken off. The ruler does not scroll,
// so a scrolled row can have a top above kRuler and must be clipped when painted. Passing
// rowCount() gives the new-track row.
double TimelineOverview::laneTop(int row) const { return kRuler + row * kLane - verticalScrollBar()->value(); }

// Viewport x of a time. hitAt and wheelEvent contain the inverse, so the three have to change
// together.
double TimelineOverview::xForSeconds(double seconds) const {
    return kLabel + seconds * state_.pixelsPerSecond() - horizontalScrollBar()->value();
}

// Leaves room for the ruler, the tracks and one extra row for the new-track target, held between
// 142 and 250 pixels. With more rows than fit in 250 the vertical scroll bar takes over. The
// horizontal bar's height is added on top because that bar is permanently shown.
int TimelineOverview::preferredHeight() const {
    const int content = std::clamp(int((rowCount() + 1) * kLane + kRuler), 142, 250);
    return content + horizontalScrollBar()->sizeHint().height();
}

// Covers the visible width of the lane, not its whole time content. An unknown track gives a null
// rectangle, which labelRect and cardRect test for.
QRectF TimelineOverview::laneRect(const QString& trackId) const {
    const QList<TimelineTrack>& tracks = state_.tracks();
    for (int i = 0; i < tracks.size(); ++i) {
        if (tracks.at(i).id() == trackId) return QRectF(kLabel, laneTop(i), viewport()->width() - kLabel, kLane);
    }
    return {};
}

QRectF TimelineOverview::labelRect(const QString& trackId) const {
    const QRectF lane = laneRect(trackId);
    return lane.isNull() ? QRectF() : QRectF(0, lane.top(), kLabel, kLane);
}

QRectF TimelineOverview::newTrackLaneRect() const {
    return QRectF(kLabel, laneTop(rowCount()), viewport()->width() - kLabel, kLane);
}

QRectF TimelineOverview::cardRect(const QString& trackId, const QString& clipId) const {
    const auto clip = state_.clip(trackId, clipId);
    const QRectF lane = laneRect(trackId);
    if (!clip || lane.isNull()) return {};
    const double scale = state_.pixelsPerSecond();
    const double content = geometry::contentWidth(timeWidth(), scale, span());
    const double left = clip->startSeconds() * scale;
    // A card is at least 44 pixels wide, so short clips stay easy to hit, but it does not run past
    // the content's end. At 10 pixels per second a 2 second clip gets 44 pixels instead of 20; if
    // it starts at 1000 in content 1020 wide, it is cut to 20.
    const double width = std::max(0.0, std::min(std::max(44.0, clip->durationSeconds() * scale), content - left));
    return QRectF(xForSeconds(clip->startSeconds()), lane.top() + 3, width, 34);
}

// Tells what lies under a viewport position. The time is filled in for every kind of hit and is
// held at zero or above, but has no upper limit here, which is why callers pass span() along when
// seeking.
TimelineOverview::Hit TimelineOverview::hitAt(QPointF pos) const {
    Hit hit;
    hit.seconds = std::max(0.0, (pos.x() - kLabel + horizontalScrollBar()->value()) / state_.pixelsPerSecond());
    if (pos.y() < kRuler) {
        hit.kind = pos.x() >= kLabel ? Hit::Kind::ruler : Hit::Kind::none;
        return hit;
    }
    // Adding the scroll offset turns the position into a row number. With two tracks and no
    // scroll, a point one and a half lanes below the ruler is row 1, and a point two and a half
    // lanes below is row 2, the new-track row.
    const int row = int(std::floor((pos.y() - kRuler + verticalScrollBar()->value()) / kLane));
    const QList<TimelineTrack>& tracks = state_.tracks();
    // Tested before the label column, so the new-track row counts as one target across its full
    // width.
    if (row == tracks.size()) {
        hit.kind = Hit::Kind::newTrack;
        return hit;
    }
    if (row < 0 || row > tracks.size()) return hit;
    const TimelineTrack& track = tracks.at(row);
    hit.trackId = track.id();
    if (pos.x() < kLabel) {
        hit.kind = Hit::Kind::label;
        return hit;
    }
    hit.kind = Hit::Kind::lane;
    const QList<TimelineClip> ordered = track.orderedClips();
    for (auto it = ordered.crbegin(); it != ordered.crend(); ++it) {  // the card drawn last is on top
        if (cardRect(track.id(), it->id()).contains(pos)) {
            hit.kind = Hit::Kind::card;
            hit.clipId = it->id();
            break;
        }
    }
    return hit;
}

// A track's label, its empty lane and its cards all stand for the track, so a carried clip may be
// released on any of them. The ruler and the area below the last row give an empty string.
QString TimelineOverview::dropTargetAt(QPointF pos) const {
    const Hit hit = hitAt(pos);
    switch (hit.kind) {
        case Hit::Kind::newTrack:
            return TimelineViewState::kNewTrackTarget;
        case Hit::Kind::lane:
        case Hit::Kind::card:
        case Hit::Kind::label:
            return hit.trackId;
        default:
            return {};
    }
}

// Recomputes the scroll ranges and the widget's height from the state and the viewport size. It
// has to run after a change to zoom, tracks or size, or the bars would keep a range that no longer
// fits.
void TimelineOverview::relayout() {
    const double scale = state_.pixelsPerSecond();
    const double width = timeWidth();
    const double content = geometry::contentWidth(width, scale, span());
    QScrollBar* h = horizontalScrollBar();
    h->setPageStep(int(width));
    h->setSingleStep(24);
    // The range is set before the anchor below is applied, since setValue clamps to the current
    // range and a zoom in may need a position beyond the old maximum.
    h->setRange(0, std::max(0, int(std::ceil(content - width))));
    if (zoomAnchorSeconds_) {
        // Solves xForSeconds for the scroll value that puts the anchor time back under the
        // pointer. With the pointer 100 pixels right of the label column over second 10, going
        // from 20 to 30 pixels per second moves the scroll value from 100 to 200.
        h->setValue(int(std::round(*zoomAnchorSeconds_ * scale - (zoomAnchorX_ - kLabel))));
        // Used once, so that later layouts do not pull the view back to an old anchor.
        zoomAnchorSeconds_.reset();
    }
    const double lanes = (rowCount() + 1) * kLane;
    const double visible = std::max(0.0, viewport()->height() - kRuler);
    QScrollBar* v = verticalScrollBar();
    v->setPageStep(int(visible));
    v->setSingleStep(int(kLane / 2));
    v->setRange(0, std::max(0, int(std::ceil(lanes - visible))));
    // A new height leads to resizeEvent and back into this method. The comparison ends that loop,
    // as the height matches on the second pass.
    if (height() != preferredHeight()) setFixedHeight(preferredHeight());
}

// Returns the distance really scrolled, which is shorter at the ends: from position 5, a request
// for -20 returns -5. The edge auto-scroll receives this method as its scroller.
double TimelineOverview::scrollHorizontallyBy(double dx) {
    QScrollBar* h = horizontalScrollBar();
    const int before = h->value();
    h->setValue(before + int(std::lround(dx)));
    return h->value() - before;
}

// --- Painting -----------------------------------------------------------------------------

void TimelineOverview::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    paintInto(p);
}

// Paints from back to front: lanes and cards, drop target, snap guide, ruler, playhead, label
// column and finally the carried clip's chip. Each scrolling part has its own clip rectangle, so
// rows do not spill over the ruler or the labels.
void TimelineOverview::paintInto(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all = viewport()->rect();
    p.fillRect(all, palette::color(palette::night));
    const double scale = state_.pixelsPerSecond();
    const double spanSeconds = span();
    const QList<TimelineTrack>& tracks = state_.tracks();
    const QString& selected = state_.selectedTrack();
    const auto& drag = state_.trackDrag();
    const EditorSession& session = state_.session();
    const QStringList& mainFrames = session.state().media.timelineThumbnails;
    const auto& secondaryFrames = session.secondaryThumbnails();
    const double sourceSeconds = state_.sourceSeconds();
    const double right = all.width();

    // Lanes and cards.
    p.save();
    p.setClipRect(QRectF(kLabel, kRuler, right - kLabel, all.height() - kRuler));
    for (int i = 0; i < tracks.size(); ++i) {
        const TimelineTrack& track = tracks.at(i);
        const QRectF lane(kLabel, laneTop(i), right - kLabel, kLane);
        // Rows outside the visible area are skipped, and the card loop does the same sideways, so
        // neither costs painting time.
        if (lane.bottom() < kRuler || lane.top() > all.height()) continue;
        p.fillRect(lane.adjusted(0, 1, 0, -1), timeline_paint::laneColor(track.id() == selected));
        if (drag && drag->hoverTarget == track.id()) {
            // The outline answers before the drop: gold where the state would accept the carried
            // clip, red where it would refuse it.
            const bool accepts = state_.acceptsDrop(track.id(), false);
            p.setPen(QPen(accepts ? palette::color(palette::gold) : palette::color(palette::brightRed, 0.7), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(lane.adjusted(1, 2, -2, -2), 6, 6);
        }
        for (const TimelineClip& clip : track.orderedClips()) {
            const QRectF card = cardRect(track.id(), clip.id());
            if (card.right() < kLabel || card.left() > right) continue;
            timeline_paint::ClipCardLook look;
            look.clip = clip;
            if (clip.type() == TimelineClipType::video) {
                // The main track's frames belong to the whole source, so the clip's trimmed part
                // is picked out of them. Secondary clips have their own list, found by clip id,
                // and an id without one gives an empty list.
                look.frames = track.id() == kMainVideoTrack
                                  ? geometry::framesInWindow(mainFrames, sourceSeconds, clip.trimStartSeconds(),
                                                             clip.effectiveTrimEnd())
                                  : secondaryFrames.value(clip.id());
            }
            look.selected = state_.isClipSelected(track.id(), clip.id());
            // The original card stays in its lane, dimmed, while its clip is being carried.
            look.dimmed = drag && drag->trackId == track.id() && drag->clipId == clip.id();
            look.grouped = clip.groupId().has_value();
            look.locked = clip.locked();
            timeline_paint::paintClipCard(p, card, look, thumbnails_);
        }
    }
    // The new-track target.
    const QRectF target = newTrackLaneRect().adjusted(4, 3, -4, -3);
    timeline_paint::paintDropTarget(p, target, QStringLiteral("Arrastra aquí para crear CAPA o AUDIO"),
                                    drag && drag->hoverTarget == TimelineViewState::kNewTrackTarget,
                                    state_.acceptsDrop(TimelineViewState::kNewTrackTarget, false));
    // Snap guide of a move.
    if (const ClipMoveGesture* move = state_.clipMove(); move && move->current().guideSeconds) {
        const double x = xForSeconds(*move->current().guideSeconds);
        p.fillRect(QRectF(x - 1, kRuler, 2, all.height() - kRuler), palette::color(palette::gold, 0.9));
    }
    // Playhead.
    const double playhead = std::clamp(state_.playheadSeconds(), 0.0, spanSeconds);
    p.restore();

    // Ruler.
    p.save();
    p.setClipRect(QRectF(kLabel, 0, right - kLabel, kRuler));
    p.fillRect(QRectF(kLabel, 0, right - kLabel, kRuler), palette::color(palette::surfaceNavy));
    timeline_paint::SimpleRulerPainter(spanSeconds, scale).paint(p, xForSeconds(0), 0, kLabel, right);
    p.restore();
    {
        p.save();
        // This clip takes in ruler and lanes but leaves out the label column, so a playhead
        // scrolled off to the left disappears behind the names.
        p.setClipRect(QRectF(kLabel, 0, right - kLabel, all.height()));
        timeline_paint::paintPlayhead(p, xForSeconds(playhead) - 1, kRuler, all.height());
        p.restore();
    }

    // Label column.
    p.save();
    p.setClipRect(QRectF(0, kRuler, kLabel, all.height() - kRuler));
    p.fillRect(QRectF(0, 0, kLabel, all.height()), palette::color(palette::surfaceNavy));
    // Goes one step past the last track, because the final round draws the label of the new-track
    // row.
    for (int i = 0; i <= tracks.size(); ++i) {
        const QRectF row(0, laneTop(i), kLabel, kLane);
        if (row.bottom() < kRuler || row.top() > all.height()) continue;
        if (i == tracks.size()) {
            const bool hover = drag && drag->hoverTarget == TimelineViewState::kNewTrackTarget;
            p.setPen(hover ? palette::color(palette::gold) : palette::color(palette::lavender));
            paintMaterialIcon(p, QRectF(6, row.center().y() - 8, 16, 16), QStringLiteral("add"), p.pen().color());
            p.setFont(labelFont(10, QFont::DemiBold));
            p.drawText(QRectF(24, row.top(), kLabel - 26, kLane), Qt::AlignVCenter | Qt::AlignLeft,
                       QStringLiteral("Nueva pista"));
            continue;
        }
        const TimelineTrack& track = tracks.at(i);
        const bool isSelected = track.id() == selected;
        if (isSelected) {
            p.setPen(Qt::NoPen);
            p.setBrush(palette::color(palette::brandPink, 0.22));
            p.drawRoundedRect(row.adjusted(3, 3, -3, -3), 7, 7);
        }
        const QString glyph = track.isVideo() ? QStringLiteral("videocam")
                              : track.id() == kMusicTrack ? QStringLiteral("music_note")
                                                          : QStringLiteral("graphic_eq");
        // The name takes the whole first line; the icon sits with the count.
        p.setPen(Qt::white);
        p.setFont(labelFont(9, QFont::Bold));
        const QFontMetricsF metrics(p.font());
        p.drawText(QRectF(7, row.top() + 4, kLabel - 10, 16), Qt::AlignVCenter | Qt::AlignLeft,
                   metrics.elidedText(trackName(track), Qt::ElideRight, kLabel - 10));
        paintMaterialIcon(p, QRectF(7, row.top() + 22, 12, 12), glyph,
                          isSelected ? palette::color(palette::brandPink) : palette::color(palette::cyan));
        p.setPen(palette::color(palette::lavender));
        p.setFont(labelFont(9, QFont::Normal));
        p.drawText(QRectF(22, row.top() + 20, kLabel - 24, 16), Qt::AlignVCenter | Qt::AlignLeft,
                   clipCount(track.clips().size()));
    }
    p.restore();
    // Fills the corner above the labels, which neither the ruler's clip nor the label column's
    // clip covers.
    p.fillRect(QRectF(0, 0, kLabel, kRuler), palette::color(palette::surfaceNavy));
    p.fillRect(QRectF(kLabel - 1, 0, 1, all.height()), QColor(255, 255, 255, 20));

    // The card being carried to another lane.
    if (drag) {
        if (const auto clip = state_.clip(drag->trackId, drag->clipId)) {
            const QRectF chip(pointer_.x() + 10, pointer_.y() - 14, 150, 28);
            p.setPen(Qt::NoPen);
            p.setBrush(palette::color(palette::snackNavy, 0.95));
            p.drawRoundedRect(chip, 14, 14);
            paintMaterialIcon(p, QRectF(chip.left() + 8, chip.top() + 6, 16, 16),
                              clip->type() == TimelineClipType::video ? QStringLiteral("movie")
                                                                      : QStringLiteral("graphic_eq"),
                              timeline_paint::accentFor(clip->type()));
            p.setPen(Qt::white);
            p.setFont(labelFont(11, QFont::DemiBold));
            p.drawText(chip.adjusted(30, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       QFontMetricsF(p.font()).elidedText(clip->name(), Qt::ElideRight, chip.width() - 38));
        }
    }
}

// --- Interaction ---------------------------------------------------------------------------

void TimelineOverview::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

// Repaints everything instead of shifting pixels, because the ruler stays put vertically and the
// label column horizontally while the lanes move.
void TimelineOverview::scrollContentsBy(int, int) { viewport()->update(); }

bool TimelineOverview::viewportEvent(QEvent* event) {
    // During a press the gesture's cursor is kept even when the pointer leaves the viewport.
    if (event->type() == QEvent::Leave && !press_) viewport()->unsetCursor();
    return QAbstractScrollArea::viewportEvent(event);
}

// Starts a gesture or acts at once, depending on what was hit. Only a press on the ruler or on a
// card without modifiers sets press_; after other presses, later moves are treated as plain
// hovering.
void TimelineOverview::mousePressEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    pointer_ = pos;
    const Hit hit = hitAt(pos);
    const bool ready = state_.ready();
    if (event->button() == Qt::RightButton) {
        if (hit.kind == Hit::Kind::card && ready) {
            emit clipMenuRequested(hit.trackId, hit.clipId, event->globalPosition().toPoint());
        }
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    switch (hit.kind) {
        case Hit::Kind::label:
            state_.selectTrackWithFirstClip(hit.trackId);
            break;
        case Hit::Kind::ruler:
            if (ready) {
                press_ = Press{.scrubbing = true};
                state_.seek(hit.seconds, span());
            }
            break;
        case Hit::Kind::lane:
            if (ready) {
                // An empty part of a lane selects the track with no clip and seeks there. No press
                // is stored, so dragging on from here does not scrub.
                state_.selectTrack(hit.trackId, std::nullopt);
                state_.seek(hit.seconds, span());
            }
            break;
        case Hit::Kind::card:
            // Ctrl or Shift changes the selection immediately and starts no gesture, so the
            // release that follows does nothing more.
            if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
                state_.toggleClipSelection(hit.trackId, hit.clipId);
                break;
            }
            // The selection waits for the release, when it is clear that the press was neither a
            // move nor a carry. The last field starts at the press position, so the first move is
            // measured from there.
            press_ = Press{hit.trackId, hit.clipId, pos, pos.x()};
            press_->held.start();
            // The timer runs only where a carry is possible; elsewhere a long press can still end
            // as a selection toggle.
            if (ready && timeline_drop_rules::canStartTrackDrag(hit.trackId, hit.clipId, true)) holdTimer_.start();
            break;
        default:
            break;
    }
}

// Called by the hold timer. If the state refuses the carry, the press stays as it was and can
// still become a move or a tap.
void TimelineOverview::beginTrackDrag() {
    if (!press_ || press_->moving || press_->carrying || press_->scrubbing) return;
    if (!state_.startTrackDrag(press_->trackId, press_->clipId, true)) return;
    press_->carrying = true;
    viewport()->setCursor(Qt::ClosedHandCursor);
    viewport()->update();
}

// A press is in at most one mode here: scrubbing, carrying or moving. Scrubbing and carrying are
// handled first and return, so neither can turn into a clip move.
void TimelineOverview::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    pointer_ = pos;
    if (!press_) {
        const Hit hit = hitAt(pos);
        if (hit.kind == Hit::Kind::card && state_.ready()) {
            viewport()->setCursor(Qt::OpenHandCursor);
        } else if (hit.kind == Hit::Kind::label) {
            viewport()->setCursor(Qt::PointingHandCursor);
        } else {
            viewport()->unsetCursor();
        }
        return;
    }
    const auto scroller = [this](double dx) { return scrollHorizontallyBy(dx); };
    if (press_->scrubbing) {
        state_.seek(hitAt(pos).seconds, span());
        return;
    }
    if (press_->carrying) {
        state_.setDragHover(dropTargetAt(pos));
        state_.configureEdgeAutoScroll(pos.x(), viewport()->width(), scroller);
        viewport()->update();
        return;
    }
    if (!press_->moving) {
        // Both axes must stay under the threshold to remain a tap. After a press at x 200, a move
        // to 203 does nothing, while 206 starts the move and passes on the full 6 pixels, because
        // lastX still holds 200.
        if (std::fabs(pos.x() - press_->at.x()) < kDragThreshold && std::fabs(pos.y() - press_->at.y()) < kDragThreshold) {
            return;
        }
        // Once the pointer has moved this far the press can no longer become a carry.
        holdTimer_.stop();
        if (!state_.startClipMove(press_->trackId, press_->clipId)) {
            // A refused move drops the press, so the release that follows does not select the clip
            // either.
            press_.reset();
            return;
        }
        press_->moving = true;
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
    const double dx = pos.x() - press_->lastX;
    press_->lastX = pos.x();
    state_.configureEdgeAutoScroll(pos.x(), viewport()->width(), scroller);
    state_.updateClipMove(dx);
}

void TimelineOverview::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !press_) return;
    holdTimer_.stop();
    // The press is copied and cleared before the state is called, so code run by the state's
    // signals finds no gesture in progress here.
    const Press press = *press_;
    press_.reset();
    viewport()->unsetCursor();
    if (press.moving) {
        state_.finishClipMove();
    } else if (press.carrying) {
        // The target is worked out again from the release position and does not depend on the last
        // hover.
        state_.dropTrackDrag(dropTargetAt(event->position()), false);
    } else if (!press.scrubbing) {
        // A tap selects; a long press adds or removes the clip from the selection.
        if (press.held.elapsed() >= kLongPressMs) {
            state_.toggleClipSelection(press.trackId, press.clipId);
        } else {
            state_.selectTrack(press.trackId, press.clipId);
        }
    }
    // Edge scrolling may have been set up by a move or a carry and has to stop with the button's
    // release.
    state_.stopEdgeAutoScroll();
}

// Ends whatever is running without waiting for a release. A clip move is finished as it would be
// on release, while a carry is cancelled and drops nothing. With the press cleared, the later
// button release is ignored.
void TimelineOverview::endGestures() {
    holdTimer_.stop();
    if (press_ && press_->moving) state_.finishClipMove();
    if (press_ && press_->carrying) state_.cancelTrackDrag();
    press_.reset();
    state_.stopEdgeAutoScroll();
    viewport()->unsetCursor();
}

// Escape is taken only while a press is active; otherwise it goes on to the base class.
void TimelineOverview::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && press_) {
        endGestures();
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Accepts the drag only when the state is ready and it holds a usable file. dragMoveEvent repeats
// the test so that the answer stays the same while the pointer moves.
void TimelineOverview::dragEnterEvent(QDragEnterEvent* event) {
    if (state_.ready() && droppedMedia(event->mimeData()).second != DroppedKind::none) event->acceptProposedAction();
}

void TimelineOverview::dragMoveEvent(QDragMoveEvent* event) {
    if (state_.ready() && droppedMedia(event->mimeData()).second != DroppedKind::none) event->acceptProposedAction();
}

// Takes one file, the first that droppedMedia accepts. A sound becomes the session's music
// wherever it lands; for a video the position decides between an existing layer and a new one.
void TimelineOverview::dropEvent(QDropEvent* event) {
    const auto [file, kind] = droppedMedia(event->mimeData());
    if (!state_.ready() || kind == DroppedKind::none) return;
    event->acceptProposedAction();
    EditorSession& session = state_.session();
    if (kind == DroppedKind::audio) {
        auto setting = session.setMusicFile(file);
        Q_UNUSED(setting);
        return;
    }
    const Hit hit = hitAt(event->position());
    const auto track = state_.track(hit.trackId);
    // Only a secondary video track counts as a layer. A video dropped on the main track, an audio
    // track or the new-track row takes the other path.
    const bool onLayer = track && track->isVideo() && track->id() != kMainVideoTrack;
    // Selects the layer before the call below, which receives the file but no track id.
    if (onLayer) state_.selectTrack(track->id(), std::nullopt);
    auto adding = session.addSecondaryVideoFile(file, !onLayer);
    Q_UNUSED(adding);
}

// Ctrl zooms, Shift or a mostly sideways movement scrolls through time, and what is left goes to
// the base class for vertical scrolling.
void TimelineOverview::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // Zoom about the time under the pointer.
        if (!state_.ready() || delta.y() == 0) return;
        const double x = event->position().x();
        // The time under the pointer is read at the old zoom, so this must come before changeZoom;
        // afterwards the same x would stand for another time.
        zoomAnchorSeconds_ = std::max(0.0, (x - kLabel + horizontalScrollBar()->value()) / state_.pixelsPerSecond());
        zoomAnchorX_ = x;
        state_.changeZoom(delta.y() > 0 ? state_.zoom() * geometry::kZoomStep : state_.zoom() / geometry::kZoomStep);
        // If changeZoom has already led to a layout through the changed signal, the anchor is used
        // up and this call only confirms the ranges. Otherwise the anchor is applied here, and the
        // reset below leaves nothing behind.
        relayout();
        zoomAnchorSeconds_.reset();
        event->accept();
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier || std::abs(delta.x()) > std::abs(delta.y())) {
        // Uses the axis with the larger movement, so Shift with an ordinary wheel works too. Shift
        // with a delta of (0, 120) moves the bar from 300 to 180, and (-40, 10) without Shift
        // moves it 40 pixels to the right.
        const int d = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - d);
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

}  // namespace vorela
