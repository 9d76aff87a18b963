/*
 * Draws the selected tracks of the timeline as fixed rows (ruler, main video, one overlay,
 * original sound, music, scroll handle) and turns mouse, wheel and pinch input into edits. Times
 * become x positions through one scale and one scroll offset, and painting and hit testing share
 * the same rectangle methods, so what is drawn is what can be grabbed. A press is classified by
 * targetAt() and kept in press_; moves turn it into a trim, scrub, scroll, clip move or carry, and
 * the release finishes it. The edits go through the shared view state, whose change signal brings
 * the repaint.
 */
#include "modules/video_editor/widgets/timeline/track_detail_editor.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/theme/palette.h"
#include "modules/video_editor/controllers/timeline_drop_rules.h"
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
using timeline_trim::Handle;

namespace {

constexpr double kLabel = geometry::kLabelColumnWidth;
// Rows are fixed bands in widget pixels. rowAt() relies on the tops rising in this order, and the
// handle band ends at 214, so a changed row means shifting the ones below it.
constexpr double kMainTop = 22, kMainHeight = 36;
constexpr double kOverlayTop = 62, kOverlayHeight = 34;
constexpr double kOriginalTop = 102, kOriginalHeight = 28;
constexpr double kMusicTop = 142, kMusicHeight = 34, kMusicClipTop = 146, kMusicClipHeight = 28;
constexpr double kHandleTop = 180, kHandleHeight = 34;
// The playhead runs from 22 to 132, across the main, overlay and original rows, and stops short of
// the music lane at 142.
constexpr double kPlayheadTop = 22, kPlayheadHeight = 110;
// Pixels the pointer must travel on either axis before a press counts as a drag and not as a tap.
constexpr double kDragThreshold = 4;
constexpr int kLongPressMs = 500;

// Sizes are in pixels, not points, because the rows have fixed pixel heights and the text must fit
// them.
QFont rowFont(int pixelSize, int weight) {
    QFont f(QString::fromLatin1(kRobotoFamily));
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    return f;
}

QString clipCount(qsizetype n) {
    return QStringLiteral("%1 clip%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"));
}

}  // namespace

TrackDetailEditor::TrackDetailEditor(TimelineViewState& state, TimelineThumbnailCache& thumbnails, QWidget* parent)
    : QWidget(parent), state_(state), thumbnails_(thumbnails) {
    setObjectName(QStringLiteral("trackDetailEditor"));
    setFixedHeight(kHeight);
    // Move events are needed with no button held as well, since mouseMoveEvent() picks the hover
    // cursor from them.
    setMouseTracking(true);
    // Qt skips erasing the background with this set, so paintInto() has to fill the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    // Started by a press on a clip and stopped by a drag or the release. If it runs out first, the
    // press becomes a carry to another track.
    holdTimer_.setSingleShot(true);
    holdTimer_.setInterval(kTrackDragHoldMs);
    connect(&holdTimer_, &QTimer::timeout, this, &TrackDetailEditor::beginTrackDrag);
    // Each change clamps the offset again, then follows the playhead only if the playhead itself
    // moved. Without that comparison, an unrelated change such as a new selection could pull the
    // view back to the playhead after the user scrolled away.
    connect(&state_, &TimelineViewState::changed, this, [this] {
        setScrollOffset(offset_);  // the range may have changed
        const double playhead = state_.playheadSeconds();
        if (playhead != lastPlayhead_) {
            lastPlayhead_ = playhead;
            syncScrollToPlayback();
        }
        update();
    });
    // A zoom changes the content width, and with it the largest allowed offset. The zero timer
    // puts the correction off until the event loop runs again, so maximumScroll() is read after
    // the handlers of this zoom. Differences up to half a pixel are ignored.
    connect(&state_, &TimelineViewState::zoomAnchored, this, [this](geometry::ZoomAnchor anchor) {
        // After the new zoom is laid out, the anchor's time comes back under its x.
        QTimer::singleShot(0, this, [this, anchor] {
            const double target = geometry::anchoredScrollOffset(anchor, state_.zoom(), maximumScroll());
            if (std::fabs(target - offset_) > 0.5) setScrollOffset(target);
        });
    });
    connect(&thumbnails_, &TimelineThumbnailCache::frameReady, this, qOverload<>(&QWidget::update));
}

// --- Geometry ---------------------------------------------------------------------------------

double TrackDetailEditor::timeWidth() const { return std::max(1.0, width() - kLabel); }
double TrackDetailEditor::pixelsPerSecond() const { return state_.pixelsPerSecond(); }
double TrackDetailEditor::span() const { return state_.spanSeconds(timeWidth()); }
double TrackDetailEditor::contentWidth() const {
    return geometry::contentWidth(timeWidth(), pixelsPerSecond(), span());
}
double TrackDetailEditor::maximumScroll() const { return std::max(0.0, contentWidth() - timeWidth()); }
// Maps a time to widget x; seekFromLocalX() is the inverse. At 10 pixels per second and an offset
// of 50, second 8 lies 80 - 50 = 30 pixels right of the label column.
double TrackDetailEditor::xForSeconds(double seconds) const { return kLabel + seconds * pixelsPerSecond() - offset_; }

// Scrolling goes through here, which keeps offset_ within [0, maximumScroll()]. The viewport is
// published even when the offset stays the same, because a resize or a zoom can change the visible
// range without moving it.
void TrackDetailEditor::setScrollOffset(double offset) {
    const double clamped = std::clamp(offset, 0.0, maximumScroll());
    if (clamped != offset_) {
        offset_ = clamped;
        update();
    }
    publishViewport();
}

// A hidden editor reports width 0, so the shared state can tell that no part of the timeline is on
// view here.
void TrackDetailEditor::publishViewport() {
    state_.setDetailViewport(offset_, isVisible() ? timeWidth() : 0.0);
}

// Returns the distance really scrolled, which is shorter at the ends: at offset 10, a request for
// -25 moves and returns -10. Edge auto-scroll gets this method as its scroller during clip moves
// and carries.
double TrackDetailEditor::scrollBy(double dx) {
    const double before = offset_;
    setScrollOffset(offset_ + dx);
    return offset_ - before;
}

// While scrubbing, the scrubbed time wins over the state's playhead, so the line stays under the
// pointer even if the state lags behind. Both are held within the span.
double TrackDetailEditor::shownPlayhead() const {
    const double s = span();
    return std::clamp(scrubSeconds_.value_or(std::clamp(state_.playheadSeconds(), 0.0, s)), 0.0, s);
}

// Does nothing during a scrub, since moving the content under the pointer would change the time
// being pointed at. It is also skipped while hidden or not ready. No target from
// followPlayheadOffset() means the view stays where it is.
void TrackDetailEditor::syncScrollToPlayback() {
    if (scrubSeconds_ || !isVisible() || !state_.ready()) return;
    const auto target = geometry::followPlayheadOffset(state_.zoom(), state_.playheadSeconds(),
                                                       state_.compositionSeconds(), timeWidth(), offset_,
                                                       maximumScroll());
    if (target) setScrollOffset(*target);
}

// There is one overlay row for any number of overlay tracks. The selected overlay track takes it;
// otherwise the first one in track order does. The result is empty when there is no overlay track,
// and callers have to allow for that.
QString TrackDetailEditor::shownOverlayTrack() const {
    QString first;
    for (const TimelineTrack& t : state_.tracks()) {
        if (!t.isVideo() || t.id() == kMainVideoTrack) continue;
        if (t.id() == state_.selectedTrack()) return t.id();
        if (first.isEmpty()) first = t.id();
    }
    return first;
}

// An unknown clip gives a null rect. Short clips are widened to 36 pixels so they stay visible and
// clickable: half a second at 20 pixels per second would be only 10. A widened clip can cover the
// start of the next one, which is why hit tests walk the clips backwards.
QRectF TrackDetailEditor::mainClipRect(const QString& clipId) const {
    const auto clip = state_.clip(kMainVideoTrack, clipId);
    if (!clip) return {};
    const double g = pixelsPerSecond();
    return QRectF(xForSeconds(clip->startSeconds()), kMainTop, std::max(36.0, clip->durationSeconds() * g),
                  kMainHeight);
}

// The handles are 12-pixel strips inside the ends of the clip, so the narrowest clip of 36 still
// has a middle part. A null rect means there is no handle: no trim clip, handles hidden, or the
// clip not selected. Painting and hit testing both rely on that.
QRectF TrackDetailEditor::trimHandleRect(Handle handle) const {
    const auto c = state_.mainTrimClip();
    if (!c || !state_.trimHandlesVisible() || !state_.isClipSelected(kMainVideoTrack, c->id())) return {};
    const QRectF box = mainClipRect(c->id());
    return QRectF(handle == Handle::start ? box.left() : box.right() - 12, kMainTop, 12, kMainHeight);
}

QRectF TrackDetailEditor::overlayClipRect(const QString& clipId) const {
    const auto clip = state_.clip(shownOverlayTrack(), clipId);
    if (!clip) return {};
    const double g = pixelsPerSecond();
    // At least 42 pixels wide, but never wider than the content. If the content is narrower than
    // 42, the content width wins.
    const double w = std::clamp(std::max(42.0, clip->durationSeconds() * g), 1.0, std::max(1.0, contentWidth()));
    return QRectF(xForSeconds(clip->startSeconds()), kOverlayTop, w, kOverlayHeight);
}

QRectF TrackDetailEditor::musicClipRect(const QString& clipId) const {
    const auto clip = state_.clip(kMusicTrack, clipId);
    if (!clip) return {};
    const double g = pixelsPerSecond();
    // Keeps the start at least a quarter second before the end of the span, so a clip placed
    // beyond it still shows: with a span of 30 seconds, a start at 40 is drawn at 29.75. Only the
    // drawing is affected, not the clip.
    const double start = std::clamp(clip->startSeconds(), 0.0, std::max(0.0, span() - 0.25));
    const double w = std::clamp(std::max(42.0, clip->durationSeconds() * g), 1.0, std::max(1.0, contentWidth()));
    return QRectF(xForSeconds(start), kMusicClipTop, w, kMusicClipHeight);
}

// Works like trimHandleRect(), but the project must also have a music file. Start and end are null
// together, so callers may test either one.
QRectF TrackDetailEditor::musicHandleRect(Handle handle) const {
    const auto m = state_.musicTrimClip();
    if (!m || !state_.session().project().audio.musicFile || !state_.trimHandlesVisible() ||
        !state_.isClipSelected(kMusicTrack, m->id())) {
        return {};
    }
    const QRectF box = musicClipRect(m->id());
    return QRectF(handle == Handle::start ? box.left() : box.right() - 12, kMusicClipTop, 12, kMusicClipHeight);
}

// Each band reaches down to the top of the next, so the gaps belong to the row above: the main
// lane ends at 58, yet y = 60 still counts as main.
TrackDetailEditor::Row TrackDetailEditor::rowAt(double y) const {
    if (y < kMainTop) return Row::ruler;
    if (y < kOverlayTop) return Row::main;
    if (y < kOriginalTop) return Row::overlay;
    if (y < kMusicTop) return Row::original;
    if (y < kHandleTop) return Row::music;
    return Row::handle;
}

// Names what lies under a point. The order of the tests decides overlaps: the scroll band first
// across the full width, then the label column, then trim handles, then the close button, then
// clips. Handles lie inside their clip's box, so testing clips first would make them unreachable.
TrackDetailEditor::Target TrackDetailEditor::targetAt(QPointF pos) const {
    Target t;
    t.row = rowAt(pos.y());
    if (t.row == Row::handle) {
        t.kind = Target::Kind::scrollHandle;
        return t;
    }
    if (pos.x() < kLabel) {
        t.kind = t.row == Row::ruler ? Target::Kind::none : Target::Kind::label;
        return t;
    }
    // Three extra pixels on either side turn a 12-pixel handle into an 18-pixel target without
    // drawing it larger.
    const auto grow = [](QRectF r) { return r.adjusted(-3, 0, 3, 0); };
    switch (t.row) {
        case Row::main:
            for (Handle h : {Handle::start, Handle::end}) {
                const QRectF r = trimHandleRect(h);
                if (!r.isNull() && grow(r).contains(pos)) {
                    t.kind = Target::Kind::mainTrim;
                    t.trackId = kMainVideoTrack;
                    // A non-null handle rect implies that mainTrimClip() has a value, so it can be
                    // dereferenced here.
                    t.clipId = state_.mainTrimClip()->id();
                    t.handle = h;
                    return t;
                }
            }
            if (const auto main = state_.track(kMainVideoTrack)) {
                const QList<TimelineClip> ordered = main->orderedClips();
                // Clips are painted in order, so the later one lies on top where two overlap.
                // Walking backwards picks the one the user sees.
                for (auto it = ordered.crbegin(); it != ordered.crend(); ++it) {
                    if (it->type() == TimelineClipType::video && mainClipRect(it->id()).contains(pos)) {
                        t.kind = Target::Kind::clip;
                        t.trackId = kMainVideoTrack;
                        t.clipId = it->id();
                        return t;
                    }
                }
            }
            break;
        case Row::overlay: {
            const QString overlay = shownOverlayTrack();
            const auto track = state_.track(overlay);
            // Without a video clip the whole row is a single "add a clip" target, whether the
            // overlay track is empty or absent. In the absent case trackId is empty too. The rest
            // of this case may dereference track, because hasClips implies it exists.
            const bool hasClips = track && track->clipByType(TimelineClipType::video).has_value();
            if (!hasClips) {
                t.kind = Target::Kind::overlayEmpty;
                t.trackId = overlay;
                return t;
            }
            const QList<TimelineClip> ordered = track->orderedClips();
            for (auto it = ordered.crbegin(); it != ordered.crend(); ++it) {
                if (it->type() == TimelineClipType::video && overlayClipRect(it->id()).contains(pos)) {
                    t.kind = Target::Kind::clip;
                    t.trackId = overlay;
                    t.clipId = it->id();
                    return t;
                }
            }
            break;
        }
        case Row::original:
            t.kind = Target::Kind::originalLane;
            t.trackId = kOriginalAudioTrack;
            return t;
        case Row::music: {
            for (Handle h : {Handle::start, Handle::end}) {
                const QRectF r = musicHandleRect(h);
                if (!r.isNull() && grow(r).contains(pos)) {
                    t.kind = Target::Kind::musicTrim;
                    t.trackId = kMusicTrack;
                    t.clipId = state_.musicTrimClip()->id();
                    t.handle = h;
                    return t;
                }
            }
            if (!musicHandleRect(Handle::end).isNull()) {
                const QRectF box = musicClipRect(state_.musicTrimClip()->id());
                // Must match the close button drawn in paintRows(). It ends 16 pixels before the
                // clip's right edge, clear of the end handle, which reaches 15 pixels in once
                // enlarged. On a clip of the minimum 42 pixels it overlaps the start handle, and
                // there the handle wins because it is tested first.
                const QRectF close(box.right() - 40, kMusicClipTop + 2, 24, 24);
                if (close.contains(pos)) {
                    t.kind = Target::Kind::musicClose;
                    return t;
                }
            }
            if (const auto music = state_.track(kMusicTrack)) {
                const QList<TimelineClip> ordered = music->orderedClips();
                for (auto it = ordered.crbegin(); it != ordered.crend(); ++it) {
                    if (musicClipRect(it->id()).contains(pos)) {
                        t.kind = Target::Kind::clip;
                        t.trackId = kMusicTrack;
                        t.clipId = it->id();
                        return t;
                    }
                }
            }
            // Any spot in the row outside a clip is the lane itself, where a tap selects the track
            // or asks for music.
            t.kind = Target::Kind::musicLane;
            t.trackId = kMusicTrack;
            return t;
        }
        default:
            break;
    }
    // Reached from the ruler and from the free parts of the main and overlay rows. Pressing there
    // starts a scrub at once.
    t.kind = Target::Kind::timeArea;
    return t;
}

// Only the two video rows can receive a carried clip. An empty id stands for no target, and it is
// also the answer on the overlay row when there is no overlay track.
QString TrackDetailEditor::dropTargetAt(QPointF pos) const {
    switch (rowAt(pos.y())) {
        case Row::main:
            return kMainVideoTrack;
        case Row::overlay:
            return shownOverlayTrack();
        default:
            return {};
    }
}

// --- Painting -------------------------------------------------------------------------------------

void TrackDetailEditor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintInto(p);
}

// The rows are clipped to the time area, because scrolled clips reach left of it. The scroll
// handle comes last, since its time bubble rises to y = 158, over the music row and possibly the
// label column.
void TrackDetailEditor::paintInto(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette::color(palette::night));
    const QRectF area(kLabel, 0, width() - kLabel, kHandleTop);
    p.save();
    p.setClipRect(area);
    paintRows(p, area);
    p.restore();
    paintLabels(p);
    paintScrollHandle(p);
}

void TrackDetailEditor::paintRows(QPainter& p, const QRectF& area) {
    const EditorSession& session = state_.session();
    const double g = pixelsPerSecond();
    const double s = span();
    const double right = area.right();
    const auto& drag = state_.trackDrag();

    // Ruler.
    timeline_paint::SimpleRulerPainter(s, g).paint(p, xForSeconds(0), 2, kLabel, right);

    // Lane backgrounds.
    const auto lane = [&](double top, double height, bool selected) {
        p.fillRect(QRectF(kLabel, top, area.width(), height), timeline_paint::laneColor(selected));
    };
    const QString selected = state_.selectedTrack();
    const QString overlayId = shownOverlayTrack();
    lane(kMainTop, kMainHeight, selected == kMainVideoTrack);
    lane(kOverlayTop, kOverlayHeight, !overlayId.isEmpty() && selected == overlayId);
    lane(kOriginalTop, kOriginalHeight, selected == kOriginalAudioTrack);
    const bool hasMusic = session.project().audio.musicFile.has_value();

    // Main video: each clip with its own part of the filmstrip.
    const EditorMediaState& media = session.state().media;
    const auto main = state_.track(kMainVideoTrack);
    if (main) {
        for (const TimelineClip& clip : main->orderedClips()) {
            if (clip.type() != TimelineClipType::video) continue;
            const QRectF r = mainClipRect(clip.id());
            // Clips scrolled out of view are skipped before any of their frames are looked up or
            // drawn.
            if (r.right() < kLabel || r.left() > right) continue;
            const bool dimmed = drag && drag->trackId == kMainVideoTrack && drag->clipId == clip.id();
            p.save();
            if (dimmed) p.setOpacity(0.35);
            // Picks the frames that fall within the clip's trimmed part of the source, so pieces
            // of a split video show their own pictures and not the whole strip.
            const QStringList frames = geometry::framesInWindow(media.timelineThumbnails, state_.sourceSeconds(),
                                                                clip.trimStartSeconds(), clip.effectiveTrimEnd());
            if (!frames.isEmpty()) {
                timeline_paint::paintThumbnailStrip(p, r, frames, thumbnails_, 58, 6);
            } else if (media.timelineThumbnailsLoading) {
                p.fillRect(r, palette::color(palette::surfaceNavy));
                p.setPen(palette::color(palette::lavender));
                p.setFont(rowFont(11, QFont::Normal));
                p.drawText(r.adjusted(8, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                           QStringLiteral("Generando miniaturas..."));
            } else {
                // Striped cells stand in when there are no frames and none are loading. There is
                // one cell per two source seconds, at least three, and the clip's right edge cuts
                // them off. Ten untrimmed seconds at 20 pixels per second allow five cells of 52
                // pixels, but the 200-pixel clip shows four, the last one 44 wide.
                const int cells = std::max(3, int(std::ceil(clip.effectiveSourceDuration() / 2.0)));
                const double cell = std::max(52.0, 1.8 * g);
                for (int i = 0; i < cells && i * cell < r.width(); ++i) {
                    const QRectF c(r.left() + i * cell, r.top(), std::min(cell, r.width() - i * cell), r.height());
                    p.fillRect(c, i % 2 ? palette::color(palette::surfaceNavy) : palette::color(palette::snackNavy));
                }
            }
            const bool isSelected = state_.isClipSelected(kMainVideoTrack, clip.id());
            p.setBrush(Qt::NoBrush);
            p.setPen(isSelected ? QPen(palette::color(palette::gold), 2.2) : QPen(QColor(255, 255, 255, 60), 1));
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
            // A lone clip needs no name to tell it from others, and below 60 pixels hardly any
            // text would be left after eliding.
            if (main->clips().size() > 1 && r.width() > 60) {
                // The piece's name on a dark tag, readable over any frame.
                p.setFont(rowFont(10, QFont::DemiBold));
                const QFontMetricsF metrics(p.font());
                const QString name = metrics.elidedText(clip.name(), Qt::ElideRight, r.width() - 24);
                const QRectF tag(r.left() + 5, r.top() + 3, metrics.horizontalAdvance(name) + 10, 15);
                p.setPen(Qt::NoPen);
                p.setBrush(palette::color(palette::night, 0.72));
                p.drawRoundedRect(tag, 4, 4);
                p.setPen(Qt::white);
                p.drawText(tag, Qt::AlignCenter, name);
            }
            p.restore();
        }
        // Trim box of the selected main clip.
        const QRectF startHandle = trimHandleRect(Handle::start);
        // Drawn after the loop over the clips, so a neighbouring clip cannot cover the frame or
        // the handles.
        if (!startHandle.isNull()) {
            const QRectF box = mainClipRect(state_.mainTrimClip()->id());
            p.setPen(QPen(palette::color(palette::brandPink), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 6, 6);
            for (Handle h : {Handle::start, Handle::end}) {
                const QRectF hr = trimHandleRect(h);
                p.setPen(Qt::NoPen);
                p.setBrush(palette::color(palette::brandPink));
                p.drawRoundedRect(hr, 4, 4);
                p.fillRect(QRectF(hr.center().x() - 1, hr.top() + 10, 2, hr.height() - 20), QColor(255, 255, 255, 200));
            }
        }
        // Where a carried video clip would land.
        if (drag && drag->hoverTarget == kMainVideoTrack && state_.acceptsDrop(kMainVideoTrack, true)) {
            if (const auto carried = state_.clip(drag->trackId, drag->clipId)) {
                const QRectF marker(xForSeconds(main->endSeconds()), kMainTop,
                                    std::max(42.0, carried->durationSeconds() * g), kMainHeight);
                timeline_paint::paintDropTarget(p, marker, QStringLiteral("Soltar aquí"), true, true);
            }
        }
    }

    // Overlay layer.
    const auto overlay = state_.track(overlayId);
    const bool overlayHasClips = overlay && overlay->clipByType(TimelineClipType::video).has_value();
    if (!overlayHasClips) {
        // dropTargetAt() gives an empty id for rows that take no drop, and that would equal the
        // empty id of an absent overlay. The isEmpty() test keeps the box from lighting up in that
        // case.
        timeline_paint::paintDropTarget(p, QRectF(kLabel + 2, kOverlayTop, area.width() - 4, kOverlayHeight),
                                        QStringLiteral("Agregar clip a esta capa"),
                                        drag && drag->hoverTarget == overlayId && !overlayId.isEmpty(),
                                        state_.acceptsDrop(overlayId, true));
    } else {
        if (drag && drag->hoverTarget == overlayId) {
            // Gold when the drop would be accepted, red when it would be refused.
            p.setPen(QPen(state_.acceptsDrop(overlayId, true) ? palette::color(palette::gold)
                                                                : palette::color(palette::brightRed, 0.7),
                          2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(kLabel + 1, kOverlayTop, area.width() - 2, kOverlayHeight), 6, 6);
        }
        for (const TimelineClip& clip : overlay->orderedClips()) {
            if (clip.type() != TimelineClipType::video) continue;
            const QRectF r = overlayClipRect(clip.id());
            if (r.right() < kLabel || r.left() > right) continue;
            timeline_paint::ClipCardLook look;
            look.clip = clip;
            look.frames = session.secondaryThumbnails().value(clip.id());
            look.selected = state_.isClipSelected(overlayId, clip.id());
            look.dimmed = drag && drag->clipId == clip.id();
            look.grouped = clip.groupId().has_value();
            timeline_paint::paintClipCard(p, r, look, thumbnails_);
        }
    }

    // Original sound.
    const auto original = state_.track(kOriginalAudioTrack);
    const double originalEnd = std::max(1.0, (original ? original->endSeconds() : 0.0) * g);
    // A volume of practically zero counts as switched off. paintLabels() makes the same test for
    // its icon and subtitle, so the two must change together.
    const bool audible = session.project().audio.videoVolume > 0.001 && original && !original->clips().isEmpty();
    const QRectF wave(xForSeconds(0), kOriginalTop, originalEnd, kOriginalHeight);
    if (audible) {
        // The loading text is shown only while there are no peaks yet; peaks already present stay
        // visible during a reload.
        if (media.originalAudioWaveformLoading && media.originalAudioWaveform.isEmpty()) {
            p.setPen(palette::color(palette::lavender));
            p.setFont(rowFont(11, QFont::Normal));
            p.drawText(wave.adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Cargando onda..."));
        } else {
            // Only the visible part of the lane is drawn, bar for bar as the whole lane would be.
            timeline_paint::RealWaveformPainter::paint(p, wave, media.originalAudioWaveform,
                                                       palette::color(palette::cyan, 0.85));
        }
    } else {
        p.setPen(palette::color(palette::lavender, 0.8));
        p.setFont(rowFont(11, QFont::Normal));
        p.drawText(QRectF(kLabel + 10, kOriginalTop, area.width() - 20, kOriginalHeight),
                   Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Audio original desactivado"));
    }

    // Music.
    {
        // This lane starts at time 0 and scrolls with the content, unlike the backgrounds above,
        // which fill the visible area.
        const QRectF laneRect(xForSeconds(0), kMusicTop, contentWidth(), kMusicHeight);
        p.fillRect(laneRect, timeline_paint::laneColor(selected == kMusicTrack));
        // Once scrolled, the lane's left edge is hidden behind the label column. Taking the larger
        // x keeps the icon and text pinned at the visible edge.
        const double textLeft = std::max(kLabel, laneRect.left()) + 10;
        paintMaterialIcon(p, QRectF(textLeft, kMusicTop + 9, 16, 16),
                          hasMusic ? QStringLiteral("graphic_eq") : QStringLiteral("add"),
                          palette::color(palette::lavender, 0.7));
        p.setPen(palette::color(palette::lavender, 0.7));
        p.setFont(rowFont(11, QFont::Normal));
        p.drawText(QRectF(textLeft + 22, kMusicTop, 200, kMusicHeight), Qt::AlignVCenter | Qt::AlignLeft,
                   hasMusic ? QStringLiteral("Pista de audio activa") : QStringLiteral("Agregar audio aquí"));
        const auto music = state_.track(kMusicTrack);
        const auto m = state_.musicTrimClip();
        if (music) {
            for (const TimelineClip& clip : music->orderedClips()) {
                const QRectF r = musicClipRect(clip.id());
                if (r.right() < kLabel || r.left() > right) continue;
                timeline_paint::ClipCardLook look;
                // The fallback name goes into the copy made for drawing; the clip in the project
                // keeps its empty name.
                look.clip = clip.copyWith({.name = clip.name().isEmpty() ? QStringLiteral("Audio") : clip.name()});
                look.selected = state_.isClipSelected(kMusicTrack, clip.id());
                look.grouped = clip.groupId().has_value();
                timeline_paint::paintClipCard(p, r, look, thumbnails_);
            }
        }
        // The handles and the close button appear under the condition targetAt() uses for them, so
        // neither can be clicked while it is not drawn.
        if (m && !musicHandleRect(Handle::start).isNull()) {
            for (Handle h : {Handle::start, Handle::end}) {
                p.setPen(Qt::NoPen);
                p.setBrush(palette::color(palette::gold));
                p.drawRoundedRect(musicHandleRect(h), 4, 4);
            }
            const QRectF box = musicClipRect(m->id());
            const QRectF close(box.right() - 40, kMusicClipTop + 2, 24, 24);
            p.setBrush(palette::color(palette::night, 0.85));
            p.drawEllipse(close);
            paintMaterialIcon(p, close.adjusted(4, 4, -4, -4), QStringLiteral("close"), Qt::white);
        }
    }

    // Snap guide and bubbles.
    const double o = contentWidth();
    // Takes an x measured from time 0, keeps a bubble of width w inside the content, then converts
    // it to widget x. With 1000 pixels of content and a width of 86, an x of 960 becomes 914, so
    // the bubble ends exactly at the content's end.
    const auto bubbleX = [&](double contentX, double w) {
        return kLabel - offset_ + std::clamp(contentX, 0.0, std::max(0.0, o - w));
    };
    if (const ClipMoveGesture* move = state_.clipMove()) {
        if (move->current().guideSeconds) {
            // Shifted by one pixel so that the two-pixel line is centred on the snap time.
            const double x = xForSeconds(*move->current().guideSeconds) - 1;
            p.fillRect(QRectF(x, 0, 2, kHandleTop), palette::color(palette::gold, 0.9));
        }
        if (move->trackId() == kMusicTrack) {
            const QRectF r = musicClipRect(move->clipId());
            const double start = move->current().startSeconds;
            p.save();
            // Subtracting 42, half the bubble's width, centres it over the clip. The text gives
            // the start time the gesture currently proposes.
            timeline_paint::paintBubble(p, QRectF(bubbleX(start * g + r.width() / 2 - 42, 88), 82, 84, 20),
                                        QStringLiteral("entra ") + geometry::fmt(start),
                                        palette::color(palette::violet, 0.95));
            p.restore();
        }
    }
    if (const auto& trim = state_.trim()) {
        const QString text = (trim->handle == Handle::start ? QStringLiteral("inicio ") : QStringLiteral("final ")) +
                             geometry::fmt(trim->bubbleSeconds);
        if (trim->trackId == kMainVideoTrack) {
            const QRectF box = mainClipRect(trim->clipId);
            // The box is in widget coordinates, so the label width and scroll offset are taken out
            // again before bubbleX() adds them back. The 40 roughly centres the bubble on the edge
            // being dragged.
            const double x = (trim->handle == Handle::start ? box.left() : box.right()) - kLabel + offset_ - 40;
            timeline_paint::paintBubble(p, QRectF(bubbleX(x, 86), 2, 86, 20), text,
                                        palette::color(palette::brandPink, 0.95));
        } else {
            const QRectF box = musicClipRect(trim->clipId);
            const double x = (trim->handle == Handle::start ? box.left() : box.right()) - kLabel + offset_ - 40;
            timeline_paint::paintBubble(p, QRectF(bubbleX(x, 86), 82, 86, 20), text,
                                        palette::color(palette::violet, 0.95));
        }
    }

    // Playhead.
    const double playhead = shownPlayhead();
    timeline_paint::paintPlayhead(p, xForSeconds(playhead) - 1, kPlayheadTop, kPlayheadTop + kPlayheadHeight);
    if (scrubSeconds_) {
        timeline_paint::paintBubble(p, QRectF(bubbleX(playhead * g - 34, 78), 0, 68, 20),
                                    geometry::fmtPrecise(playhead), palette::color(palette::brandPink, 0.95));
    }
}

void TrackDetailEditor::paintLabels(QPainter& p) {
    const EditorSession& session = state_.session();
    p.fillRect(QRectF(0, 0, kLabel, kHandleTop), palette::color(palette::surfaceNavy));
    p.fillRect(QRectF(kLabel - 1, 0, 1, kHandleTop), QColor(255, 255, 255, 20));
    const QString selected = state_.selectedTrack();
    const auto label = [&](double top, double height, const QString& glyph, const QString& name,
                           const QString& subtitle, bool highlighted) {
        const QRectF row(0, top, kLabel, height);
        if (highlighted) {
            p.setPen(Qt::NoPen);
            p.setBrush(palette::color(palette::brandPink, 0.22));
            p.drawRoundedRect(row.adjusted(3, 1, -3, -1), 7, 7);
        }
        p.setPen(Qt::white);
        p.setFont(rowFont(9, QFont::Bold));
        p.drawText(QRectF(7, top + 2, kLabel - 10, 15), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(p.font()).elidedText(name, Qt::ElideRight, kLabel - 10));
        paintMaterialIcon(p, QRectF(7, top + 17, 11, 11), glyph,
                          highlighted ? palette::color(palette::brandPink) : palette::color(palette::cyan));
        p.setPen(palette::color(palette::lavender));
        p.setFont(rowFont(9, QFont::Normal));
        p.drawText(QRectF(21, top + 15, kLabel - 23, 14), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(p.font()).elidedText(subtitle, Qt::ElideRight, kLabel - 23));
    };
    const auto main = state_.track(kMainVideoTrack);
    const auto c = state_.mainTrimClip();
    // This row lights up only when the trim clip itself is selected. The other rows light up as
    // soon as their track is selected.
    label(kMainTop, kMainHeight, QStringLiteral("movie"), kMainVideoLabel, QStringLiteral("Miniaturas"),
          c && state_.isClipSelected(kMainVideoTrack, c->id()));

    const QString overlayId = shownOverlayTrack();
    QString overlayName = kEmptyOverlayLabel;
    QString overlaySubtitle = QStringLiteral("Vacía");
    int number = 0;
    // The number is the track's place among the overlay tracks, with the main track left out: if
    // the second overlay is shown, its label ends in 2. With no overlay track, the empty label and
    // subtitle set above remain.
    for (const TimelineTrack& t : state_.tracks()) {
        if (!t.isVideo() || t.id() == kMainVideoTrack) continue;
        ++number;
        if (t.id() == overlayId) {
            overlayName = kOverlayLabel + QString::number(number);
            if (!t.clips().isEmpty()) overlaySubtitle = clipCount(t.clips().size());
            break;
        }
    }
    label(kOverlayTop, kOverlayHeight, QStringLiteral("layers"), overlayName, overlaySubtitle,
          !overlayId.isEmpty() && selected == overlayId);

    const auto original = state_.track(kOriginalAudioTrack);
    const bool audible = session.project().audio.videoVolume > 0.001 && original && !original->clips().isEmpty();
    label(kOriginalTop, kOriginalHeight, audible ? QStringLiteral("volume_up") : QStringLiteral("volume_off"),
          original ? original->label() : kOriginalAudioLabel,
          audible ? QStringLiteral("Audio original") : QStringLiteral("Desactivado"), selected == kOriginalAudioTrack);

    const auto music = state_.track(kMusicTrack);
    const bool hasMusic = session.project().audio.musicFile.has_value();
    label(kMusicTop, kMusicHeight, QStringLiteral("music_note"), music ? music->label() : kMusicLabel,
          hasMusic ? QStringLiteral("Clip") : QStringLiteral("Haz clic en +"), selected == kMusicTrack);
    Q_UNUSED(main);
}

void TrackDetailEditor::paintScrollHandle(QPainter& p) {
    const double w = timeWidth();
    const double maxScroll = maximumScroll();
    // Content must exceed the view by more than a pixel, so rounding alone does not make the bar
    // look usable. mousePressEvent() applies the same test before it starts a drag.
    const bool active = contentWidth() > w + 1;
    const geometry::ScrollHandleGeometry g = geometry::scrollHandleGeometry(w, contentWidth(), offset_, maxScroll, active);
    p.fillRect(QRectF(0, kHandleTop, width(), kHandleHeight), palette::color(palette::surfaceNavy));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 22));
    p.drawRoundedRect(QRectF(kLabel, kHandleTop + 13, w, 8), 4, 4);
    const QRectF thumb(kLabel + g.thumbX, kHandleTop + 7, g.thumbWidth, 20);
    p.setBrush(active ? palette::color(palette::brandPink, handleSeconds_ ? 0.95 : 0.7) : QColor(255, 255, 255, 40));
    p.drawRoundedRect(thumb, 10, 10);
    // The grip mark takes 55 percent of the thumb up to 36 pixels: 22 on a thumb of 40, 36 on a
    // thumb of 100.
    const double grip = std::min(0.55 * g.thumbWidth, 36.0);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawRoundedRect(QRectF(thumb.center().x() - grip / 2, thumb.center().y() - 2, grip, 4), 2, 2);
    if (handleSeconds_) {
        // Centres the 68-pixel bubble on the thumb but keeps it within the track, even when the
        // thumb is at either end.
        const double x = std::clamp(thumb.center().x() - 34, kLabel, kLabel + std::max(0.0, w - 68));
        timeline_paint::paintBubble(p, QRectF(x, kHandleTop - 24 + 2, 68, 20), geometry::fmt(*handleSeconds_),
                                    palette::color(palette::brandPink, 0.95));
    }
}

// --- Interaction -------------------------------------------------------------------------------------

void TrackDetailEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width changes the largest allowed offset and the visible range, so the offset is
    // clamped and published again.
    setScrollOffset(offset_);
}

void TrackDetailEditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    publishViewport();
}

void TrackDetailEditor::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Width 0 is passed outright, so the result does not depend on what isVisible() reports during
    // this event.
    state_.setDetailViewport(offset_, 0);
}

// Turns a widget x into a time and seeks there. Within 8 seconds of the span's end the workspace
// is extended to 60 seconds past the time, so a scrub to the right finds more room: with a span of
// 120, scrubbing to 115 asks for 175.
void TrackDetailEditor::seekFromLocalX(double x) {
    const double s = span();
    const double t = std::clamp((x - kLabel + offset_) / pixelsPerSecond(), 0.0, s);
    if (t >= s - 8) state_.extendWorkspaceTo(t + 60);
    // Set before seek(), so that a change signal raised by the seek finds the scrub in progress
    // and does not scroll the view.
    scrubSeconds_ = t;
    // The span is read again here because the extension above may have lengthened it.
    state_.seek(t, state_.spanSeconds(timeWidth()));
    update();
}

// Selects the row's track and, where the row has nothing to select, opens the matching picker.
// Only the main row works before the state is ready. Taps on the original and music lanes end up
// here as well, so label and lane behave alike.
void TrackDetailEditor::runLabelTap(Row row) {
    EditorSession& session = state_.session();
    const bool ready = state_.ready();
    switch (row) {
        case Row::main: {
            const auto c = state_.mainTrimClip();
            state_.selectTrack(kMainVideoTrack, c ? std::optional<QString>(c->id()) : std::nullopt);
            break;
        }
        case Row::overlay: {
            if (!ready) return;
            const QString overlay = shownOverlayTrack();
            const auto track = state_.track(overlay);
            const auto clip = track ? track->clipByType(TimelineClipType::video) : std::nullopt;
            if (clip) {
                // A video clip already selected on this track stays selected; otherwise the one
                // found by type is taken. Tapping the label therefore does not lose the user's
                // choice among several clips.
                const auto selected = track->clipById(session.project().timeline.selectedClipId);
                state_.selectTrack(overlay, selected && selected->type() == TimelineClipType::video ? selected->id()
                                                                                                     : clip->id());
            } else {
                auto adding = session.pickSecondaryVideo(overlay.isEmpty());
                Q_UNUSED(adding);
            }
            break;
        }
        case Row::original: {
            if (!ready) return;
            const auto original = state_.track(kOriginalAudioTrack);
            const auto clip = original ? original->clipByType(TimelineClipType::originalAudio) : std::nullopt;
            state_.selectTrack(kOriginalAudioTrack, clip ? std::optional<QString>(clip->id()) : std::nullopt);
            session.showOriginalAudioControls();
            break;
        }
        case Row::music: {
            if (!ready) return;
            const auto m = state_.musicTrimClip();
            state_.selectTrack(kMusicTrack, m ? std::optional<QString>(m->id()) : std::nullopt);
            // With music already present the tap only selects it; the picker opens just for an
            // empty lane.
            if (!session.project().audio.musicFile) {
                auto picking = session.pickMusic();
                Q_UNUSED(picking);
            }
            break;
        }
        default:
            break;
    }
}

// Handles a press on a lane that was released without becoming a drag. Nothing happens before the
// state is ready.
void TrackDetailEditor::runLaneTap(const Target& target) {
    if (!state_.ready()) return;
    switch (target.kind) {
        case Target::Kind::overlayEmpty: {
            // An existing but empty overlay track is selected before the picker opens. The flag
            // passed on tells the session whether there was no overlay track at all.
            const bool anyOverlay = !shownOverlayTrack().isEmpty();
            if (anyOverlay) state_.selectTrack(shownOverlayTrack(), std::nullopt);
            auto adding = state_.session().pickSecondaryVideo(!anyOverlay);
            Q_UNUSED(adding);
            break;
        }
        case Target::Kind::originalLane:
            runLabelTap(Row::original);
            break;
        case Target::Kind::musicLane:
            runLabelTap(Row::music);
            break;
        default:
            break;
    }
}

// Runs when the hold timer ends. The press may have ended or become a move by then, so both are
// checked again. If the state refuses the carry, the press stays a plain one and can still end as
// a tap or a long press.
void TrackDetailEditor::beginTrackDrag() {
    if (!press_ || press_->moving || press_->carrying || press_->target.kind != Target::Kind::clip) return;
    const auto clip = state_.clip(press_->target.trackId, press_->target.clipId);
    if (!clip || clip->type() != TimelineClipType::video) return;  // only video travels between these rows
    if (!state_.startTrackDrag(press_->target.trackId, press_->target.clipId, false)) return;
    press_->carrying = true;
    setCursor(Qt::ClosedHandCursor);
    update();
}

// Decides what a press begins. Label taps, the close button and modifier clicks are done at once
// and return without setting press_, so later moves and the release ignore them. Trims, scrubs and
// the scroll handle start immediately, while clips and lanes wait to see whether the pointer
// moves.
void TrackDetailEditor::mousePressEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    pointer_ = pos;
    const Target target = targetAt(pos);
    const bool ready = state_.ready();
    if (event->button() == Qt::RightButton) {
        if (target.kind == Target::Kind::clip && ready) {
            emit clipMenuRequested(target.trackId, target.clipId, event->globalPosition().toPoint());
        }
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    Press press{target, pos, pos.x()};
    press.held.start();
    switch (target.kind) {
        case Target::Kind::label:
            runLabelTap(target.row);
            return;
        case Target::Kind::mainTrim:
        case Target::Kind::musicTrim:
            // If the state refuses the trim, no press is stored and the drag has no effect.
            if (!state_.startTrim(target.trackId, target.clipId, target.handle)) return;
            press.trimming = true;
            break;
        case Target::Kind::musicClose:
            if (ready) state_.session().removeMusic();
            return;
        case Target::Kind::clip:
            // Ctrl or Shift adds or removes the clip right away, so such a press can never turn
            // into a move or a carry.
            if (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
                state_.toggleClipSelection(target.trackId, target.clipId);
                return;
            }
            // Before the state is ready only the hold is left out; the press is still stored, so a
            // tap selects the clip.
            if (ready) holdTimer_.start();
            break;
        case Target::Kind::scrollHandle: {
            if (!(contentWidth() > timeWidth() + 1)) return;
            const auto g = geometry::scrollHandleGeometry(timeWidth(), contentWidth(), offset_, maximumScroll(), true);
            // The view first jumps to the pressed place on the bar. Later moves then drag on from
            // there, relative to the last x.
            setScrollOffset(geometry::scrollHandleJump(pos.x() - kLabel, timeWidth(), g.thumbWidth, maximumScroll()));
            press.handleDragging = true;
            // Shows the scrolled share of the whole composition, not the time at the left edge:
            // offset 300 of 1200 in a 60-second composition reads 15 seconds. The lower bound of 1
            // avoids dividing by zero when nothing can scroll.
            handleSeconds_ = std::clamp(offset_ / std::max(1.0, maximumScroll()) *
                                            std::max(1.0, state_.compositionSeconds()),
                                        0.0, std::max(1.0, state_.compositionSeconds()));
            break;
        }
        case Target::Kind::timeArea:
            if (!ready) return;
            press.scrubbing = true;
            seekFromLocalX(pos.x());
            break;
        case Target::Kind::overlayEmpty:
        case Target::Kind::originalLane:
        case Target::Kind::musicLane:
            break;  // a tap on release, a scrub when dragged
        default:
            return;
    }
    press_ = std::move(press);
    update();
}

// Without a press this only picks the cursor. With one, a gesture already under way is served
// first, and each of those branches returns, so the drag threshold below applies only to presses
// still undecided or to a clip move.
void TrackDetailEditor::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    pointer_ = pos;
    if (!press_) {
        const Target t = targetAt(pos);
        if (t.kind == Target::Kind::mainTrim || t.kind == Target::Kind::musicTrim) {
            setCursor(Qt::SizeHorCursor);
        } else if (t.kind == Target::Kind::clip && state_.ready()) {
            setCursor(Qt::OpenHandCursor);
        } else if (t.kind == Target::Kind::label || t.kind == Target::Kind::musicClose) {
            setCursor(Qt::PointingHandCursor);
        } else {
            unsetCursor();
        }
        return;
    }
    Press& press = *press_;
    const auto scroller = [this](double dx) { return scrollBy(dx); };
    if (press.trimming) {
        // A trim gets the whole distance since the press, whereas the scroll handle and clip moves
        // get only the step since the last event.
        state_.updateTrim(pos.x() - press.at.x(), span());
        return;
    }
    if (press.handleDragging) {
        const auto g = geometry::scrollHandleGeometry(timeWidth(), contentWidth(), offset_, maximumScroll(), true);
        setScrollOffset(geometry::scrollHandleDrag(offset_, pos.x() - press.lastX, timeWidth(), g.thumbWidth,
                                                   maximumScroll()));
        press.lastX = pos.x();
        const double d = std::max(1.0, state_.compositionSeconds());
        handleSeconds_ = std::clamp(offset_ / std::max(1.0, maximumScroll()) * d, 0.0, d);
        update();
        return;
    }
    if (press.scrubbing) {
        seekFromLocalX(pos.x());
        return;
    }
    if (press.carrying) {
        // Only the row under the pointer matters for the hover. Near the sides the view may
        // scroll, which brings distant parts of the track into reach.
        state_.setDragHover(dropTargetAt(pos));
        state_.configureEdgeAutoScroll(pos.x(), width(), scroller);
        update();
        return;
    }
    // Either axis is enough: a shift of 3 and 3 pixels is still a tap, while 4 and 0 is a drag.
    const bool dragged =
        std::fabs(pos.x() - press.at.x()) >= kDragThreshold || std::fabs(pos.y() - press.at.y()) >= kDragThreshold;
    if (!press.moving) {
        if (!dragged) return;
        // Stopped as soon as the pointer drags, or the timer could still fire and look for a
        // carry.
        holdTimer_.stop();
        if (press.target.kind != Target::Kind::clip) {
            // Dragging over a lane scrubs.
            if (!state_.ready()) {
                press_.reset();
                return;
            }
            press.scrubbing = true;
            seekFromLocalX(pos.x());
            return;
        }
        // On a refusal the press is dropped, so the release does not select the clip after a
        // failed drag.
        if (!state_.startClipMove(press.target.trackId, press.target.clipId)) {
            press_.reset();
            return;
        }
        press.moving = true;
        setCursor(Qt::ClosedHandCursor);
    }
    // lastX still holds the press position on the first step, so the distance spent on reaching
    // the threshold is not lost: pressed at 100 and first counted as a drag at 105, the clip moves
    // by 5.
    const double dx = pos.x() - press.lastX;
    press.lastX = pos.x();
    state_.configureEdgeAutoScroll(pos.x(), width(), scroller);
    state_.updateClipMove(dx);
}

void TrackDetailEditor::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !press_) return;
    holdTimer_.stop();
    // The press is copied and cleared before any finishing call, so whatever those calls trigger
    // finds no gesture in progress.
    const Press press = *press_;
    press_.reset();
    unsetCursor();
    if (press.trimming) {
        state_.finishTrim();
    } else if (press.handleDragging) {
        handleSeconds_.reset();
    } else if (press.scrubbing) {
        // Cleared first, because syncScrollToPlayback() returns at once while a scrub time is set.
        scrubSeconds_.reset();
        syncScrollToPlayback();
    } else if (press.moving) {
        state_.finishClipMove();
    } else if (press.carrying) {
        // The drop goes by the release position, not by the last hover, so a final jump of the
        // pointer still counts.
        state_.dropTrackDrag(dropTargetAt(event->position()), true);
    } else if (press.target.kind == Target::Kind::clip) {
        // Arrives here only if the pointer stayed within the threshold and no carry began, as with
        // a held music clip. A press of half a second or more toggles the clip in the selection; a
        // shorter one selects it.
        if (press.held.elapsed() >= kLongPressMs) {
            state_.toggleClipSelection(press.target.trackId, press.target.clipId);
        } else {
            state_.selectTrack(press.target.trackId, press.target.clipId);
        }
    } else {
        runLaneTap(press.target);
    }
    // Runs after any left release that ended a press, so edge scrolling cannot go on once the
    // button is up.
    state_.stopEdgeAutoScroll();
    update();
}

// Ctrl with the wheel zooms around the pointer; otherwise the wheel scrolls. The zoom is given the
// time under the pointer and its x: at offset 200 and 20 pixels per second, a pointer 100 pixels
// into the time area anchors second 15. The zoomAnchored handler later scrolls that time back
// under the same x.
void TrackDetailEditor::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // A purely sideways turn has to leave here, or the test below would take it for a zoom
        // out.
        if (delta.y() == 0) return;
        const double x = std::max(0.0, event->position().x() - kLabel);
        state_.changeZoom(delta.y() > 0 ? state_.zoom() * geometry::kZoomStep : state_.zoom() / geometry::kZoomStep,
                          (offset_ + x) / pixelsPerSecond(), x);
        event->accept();
        return;
    }
    // The stronger axis wins, so sideways and vertical wheels both scroll. The angle is used
    // directly as pixels, so a usual notch of 120 moves the view by 120, towards earlier times
    // when it is positive.
    const int d = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    scrollBy(-d);
    event->accept();
}

bool TrackDetailEditor::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            const double x = std::max(0.0, gesture->position().x() - kLabel);
            // The gesture's value is a relative change, so 0.1 enlarges the current zoom by a
            // tenth. The anchor is worked out as in wheelEvent(), and a pointer over the label
            // column counts as the left edge of the time area.
            state_.changeZoom(state_.zoom() * (1.0 + gesture->value()), (offset_ + x) / pixelsPerSecond(), x);
            return true;
        }
    }
    return QWidget::event(event);
}

}  // namespace vorela
