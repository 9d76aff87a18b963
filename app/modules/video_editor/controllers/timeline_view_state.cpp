/*
 * Turns timeline gestures, menu choices and zoom requests into calls on the editing session, and
 * keeps what belongs to the view: highlighted track, trim handle visibility, workspace length and
 * running gestures. A gesture goes through start, updates and an end, and updates without a start
 * do nothing. Moves and trims write to the session at each step, so ending them commits nothing
 * more. Session changes come back through onSessionChanged, which follows selections made
 * elsewhere and ends gestures whose clip is gone.
 */
#include "modules/video_editor/controllers/timeline_view_state.h"

#include <algorithm>
#include <cmath>

#include "core/platform/video_player.h"
#include "modules/video_editor/controllers/timeline_drop_rules.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

using namespace timeline_ids;
namespace geometry = timeline_geometry;

// The session is held by reference and must outlive this object.
TimelineViewState::TimelineViewState(EditorSession& session, SeekFunction seek, QObject* parent)
    : QObject(parent), session_(session), seek_(std::move(seek)) {
    const EditorTimelineState& t = session_.project().timeline;
    selectedTrack_ = t.selectedTrackId.value_or(kMainVideoTrack);
    trimHandlesVisible_ = t.selectedClipId.has_value();
    // Remembering the selection found here keeps the first session change from being taken for a
    // new selection.
    lastInputClipId_ = t.selectedClipId;
    workspaceSeconds_ = geometry::initialWorkspace(compositionSeconds());
    edgeTimer_.setInterval(geometry::kEdgeScrollIntervalMs);
    connect(&edgeTimer_, &QTimer::timeout, this, &TimelineViewState::tickEdgeAutoScroll);
    connect(&session_, &EditorSession::changed, this, &TimelineViewState::onSessionChanged);
}

TimelineViewState::~TimelineViewState() { edgeTimer_.stop(); }

void TimelineViewState::onSessionChanged() {
    const EditorTimelineState& t = session_.project().timeline;
    // When the session has no selected track, the last highlighted one stays.
    if (t.selectedTrackId && *t.selectedTrackId != selectedTrack_) selectedTrack_ = *t.selectedTrackId;
    // Handles follow the selection only when its clip id differs from the last one seen. Other
    // session changes leave them alone, so handles hidden by a move or a track drag stay hidden
    // while it runs.
    if (t.selectedClipId != lastInputClipId_) {
        lastInputClipId_ = t.selectedClipId;
        trimHandlesVisible_ = t.selectedClipId.has_value();
    }
    // The workspace grows but does not shrink here: a 50 s composition asks for 110 s, and cutting
    // it to 20 s later keeps those 110, so the content does not jump under the user.
    workspaceSeconds_ = std::max(workspaceSeconds_, geometry::initialWorkspace(compositionSeconds()));
    // A gesture whose clip went away (undo, a reset) ends here.
    if (clipMove_ && !clip(clipMove_->trackId(), clipMove_->clipId())) finishClipMove();
    if (trim_ && !clip(trim_->trackId, trim_->clipId)) trim_.reset();
    if (trackDrag_ && !clip(trackDrag_->trackId, trackDrag_->clipId)) cancelTrackDrag();
    emit changed();
}

// --- Inputs ------------------------------------------------------------------------

bool TimelineViewState::ready() const {
    // There may be no player yet, so the pointer is tested before use. Moves, trims, track drags,
    // seeks and zoom changes are refused while this answers false.
    const VideoPlayer* player = session_.mainPlayer();
    return player && player->isInitialized() && !session_.state().ui.busy;
}

double TimelineViewState::zoom() const { return geometry::clampZoom(session_.state().ui.audioTimelineZoom); }

double TimelineViewState::pixelsPerSecond() const { return geometry::scaleForZoom(zoom()); }

double TimelineViewState::compositionSeconds() const {
    // Asked for by every card of every repaint: computed once per revision.
    const double loaded = session_.loadedVideoSeconds();
    // Both inputs of the calculation form the key: the revision stands for the project, and the
    // loaded length is compared on its own. A project edit that left the revision as it was would
    // keep the old length in use.
    if (cachedRevision_ != session_.revision() || cachedLoadedSeconds_ != loaded) {
        cachedRevision_ = session_.revision();
        cachedLoadedSeconds_ = loaded;
        cachedCompositionSeconds_ = EditorRenderEngine::compositionDuration(session_.project(), loaded);
    }
    return cachedCompositionSeconds_;
}

double TimelineViewState::sourceSeconds() const { return session_.loadedVideoSeconds(); }

double TimelineViewState::playheadSeconds() const {
    return std::max(0.0, session_.state().playback.previewPlayheadSeconds);
}

// Refers to the session's own list, so callers must not hold it across an edit; track() and clip()
// answer copies that stay usable.
const QList<TimelineTrack>& TimelineViewState::tracks() const { return session_.project().timeline.tracks; }

std::optional<TimelineTrack> TimelineViewState::track(const QString& id) const {
    return session_.project().timeline.trackById(id);
}

std::optional<TimelineClip> TimelineViewState::clip(const QString& trackId, const QString& clipId) const {
    const auto t = track(trackId);
    return t ? t->clipById(clipId) : std::nullopt;
}

bool TimelineViewState::isClipSelected(const QString& trackId, const QString& clipId) const {
    const EditorTimelineState& t = session_.project().timeline;
    // The local highlight and the session's selected track must agree as well, so the clip id
    // counts only together with its track.
    return trackId == selectedTrack_ && t.selectedTrackId == trackId && t.selectedClipIds.contains(clipId);
}

// --- View state ------------------------------------------------------------------

void TimelineViewState::extendWorkspaceTo(double seconds) {
    const double grown = geometry::extendWorkspaceTo(workspaceSeconds_, seconds);
    // The exact comparison works because the helper returns the workspace untouched when no growth
    // is needed. Leaving here avoids a changed signal for each drag step.
    if (grown == workspaceSeconds_) return;
    workspaceSeconds_ = grown;
    emit changed();
}

double TimelineViewState::spanSeconds(double availableWidth) const {
    return geometry::timelineSpan(availableWidth, pixelsPerSecond(), compositionSeconds(), workspaceSeconds_);
}

// --- Selection and seeking ---------------------------------------------------------

void TimelineViewState::selectTrack(const QString& trackId, const std::optional<QString>& clipId) {
    // Local state is set before the session call, since the session's changed signal may run
    // onSessionChanged inside it.
    selectedTrack_ = trackId;
    // Needed even when the clip is already selected: its id does not change then, so
    // onSessionChanged would leave hidden handles hidden.
    if (clipId) trimHandlesVisible_ = true;
    if (clipId) {
        session_.selectClip(*clipId, trackId);
    } else {
        session_.selectTrack(trackId);
    }
    emit changed();
}

void TimelineViewState::selectTrackWithFirstClip(const QString& trackId) {
    const auto t = track(trackId);
    const QList<TimelineClip> ordered = t ? t->orderedClips() : QList<TimelineClip>{};
    // A missing or empty track gives no clip, and then the track alone is selected.
    selectTrack(trackId, ordered.isEmpty() ? std::nullopt : std::optional<QString>(ordered.first().id()));
}

void TimelineViewState::toggleClipSelection(const QString& trackId, const QString& clipId) {
    selectedTrack_ = trackId;
    // Set before the toggle, so that onSessionChanged can still hide the handles if the toggle
    // leaves no selected clip.
    trimHandlesVisible_ = true;
    session_.toggleClipSelection(clipId, trackId);
    emit changed();
}

void TimelineViewState::seek(double seconds, double maxSeconds) {
    if (!ready() || !seek_) return;
    // NaN and infinite times go to 0. Raising a negative maximum to 0 keeps the bounds in the
    // order std::clamp requires.
    seek_(std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, std::max(0.0, maxSeconds)));
}

// --- Clip move ------------------------------------------------------------------------

bool TimelineViewState::canMoveClip(const QString& trackId, const QString& clipId) const {
    return timeline_drop_rules::canEditClip(tracks(), ready(), trackId, clipId);
}

bool TimelineViewState::startClipMove(const QString& trackId, const QString& clipId) {
    if (!canMoveClip(trackId, clipId)) return false;
    // The dereference relies on canMoveClip, which has just confirmed that the clip exists.
    const TimelineClip c = *clip(trackId, clipId);
    selectedTrack_ = trackId;
    trimHandlesVisible_ = false;
    clipMove_ = std::make_unique<ClipMoveGesture>(trackId, clipId, c.startSeconds(), c.durationSeconds());
    // One key serves the whole gesture and goes with each moveClip call, so the session can tell
    // that the steps belong together.
    moveKey_ = session_.newGestureKey(QStringLiteral("move"));
    // A clip dragged inside a multiple selection carries the selection with
    // it; selecting it alone first would drop the others.
    const EditorTimelineState& t = session_.project().timeline;
    const bool inMultiSelection =
        t.selectedTrackId == trackId && t.selectedClipIds.contains(clipId) && t.selectedClipIds.size() > 1;
    if (!inMultiSelection) session_.selectClip(clipId, trackId);
    trimHandlesVisible_ = false;  // the selection above shows them again
    // Marks this selection as seen; otherwise the next session change could take it for a new one
    // and show the handles during the move.
    lastInputClipId_ = session_.project().timeline.selectedClipId;
    emit changed();
    return true;
}

void TimelineViewState::updateClipMove(double dx) {
    if (!clipMove_) return;
    const double p = pixelsPerSecond();
    // Checked again at each step because the session may become busy or the clip locked during the
    // drag. The pixels of a refused step are not added to the gesture, which itself stays open.
    if (!(p > 0) || !canMoveClip(clipMove_->trackId(), clipMove_->clipId())) return;
    const auto t = track(clipMove_->trackId());
    // The clips passed include the moved one, which the snapping skips by its id.
    const SnapResult r = clipMove_->update(dx, p, playheadSeconds(), t ? t->clips() : QList<TimelineClip>{});
    // Keeps a minute free behind the clip: a start of 40 with a length of 10 asks for 110 s, which
    // takes a workspace of 60 to 120.
    extendWorkspaceTo(r.startSeconds + clipMove_->durationSeconds() + 60.0);
    // A copy, because moveClip may lead to onSessionChanged ending the gesture, and clipMove_
    // would then be empty.
    const QString trackId = clipMove_->trackId();
    if (session_.moveClip(clipMove_->clipId(), trackId, r.startSeconds, moveKey_)) {
        // The preview follows the moved clip at the playhead.
        if (trackId == kMusicTrack || track(trackId).value_or(TimelineTrack()).isVideo()) {
            // The upper limit includes the playhead, so one standing at 25 s behind a 20 s
            // composition is not pulled back by this refresh.
            seek(playheadSeconds(), std::max(compositionSeconds(), playheadSeconds()));
        }
    }
    emit changed();
}

void TimelineViewState::finishClipMove() {
    // Comes before the test, so scrolling stops even when no move is running.
    stopEdgeAutoScroll();
    if (!clipMove_) return;
    clipMove_.reset();
    moveKey_.clear();
    emit changed();
}

// --- Trim by handles ---------------------------------------------------------------

bool TimelineViewState::canTrimClip(const QString& trackId, const QString& clipId) const {
    return timeline_drop_rules::canEditClip(tracks(), ready(), trackId, clipId);
}

std::optional<TimelineClip> TimelineViewState::mainTrimClip() const {
    const auto main = track(kMainVideoTrack);
    if (!main) return std::nullopt;
    const EditorTimelineState& t = session_.project().timeline;
    // A selected video clip comes first; with nothing suitable selected, the loop below falls back
    // to the earliest video clip in track order.
    if (t.selectedTrackId == kMainVideoTrack) {
        const auto selected = main->clipById(t.selectedClipId);
        if (selected && selected->type() == TimelineClipType::video) return selected;
    }
    for (const TimelineClip& c : main->orderedClips()) {
        if (c.type() == TimelineClipType::video) return c;
    }
    return std::nullopt;
}

std::optional<TimelineClip> TimelineViewState::musicTrimClip() const {
    const auto music = track(kMusicTrack);
    if (!music) return std::nullopt;
    const EditorTimelineState& t = session_.project().timeline;
    // Unlike mainTrimClip, this also needs the local highlight to be on the music track before the
    // selection counts. Otherwise the track is searched by clip type.
    if (selectedTrack_ == kMusicTrack && t.selectedTrackId == kMusicTrack) {
        const auto selected = music->clipById(t.selectedClipId);
        if (selected && selected->type() == TimelineClipType::music) return selected;
    }
    return music->clipByType(TimelineClipType::music);
}

bool TimelineViewState::startTrim(const QString& trackId, const QString& clipId, timeline_trim::Handle handle) {
    if (!canTrimClip(trackId, clipId)) return false;
    // Without a music file in the project there is no sound to trim.
    if (trackId == kMusicTrack && !session_.project().audio.musicFile) return false;
    const TimelineClip c = *clip(trackId, clipId);
    const bool start = handle == timeline_trim::Handle::start;
    // The window matches what updateTrim will measure from: trimMusicByDelta uses the music clip's
    // own points as they are, while a main clip is first fitted into its source. The bubble
    // therefore starts at the time the drag starts from.
    const TimeRange window = trackId == kMusicTrack ? TimeRange{c.trimStartSeconds(), c.effectiveTrimEnd()}
                                                    : timeline_trim::mainTrimWindow(c);
    const double bubble = start ? window.start : window.end;
    // Keeps the whole clip as it was at the start; later updates calculate from this copy and not
    // from the trimmed clip in the session.
    trim_ = TrimGesture{trackId, clipId, handle, c, bubble, session_.newGestureKey(QStringLiteral("trim"))};
    emit changed();
    return true;
}

// Takes the travel since the gesture began, unlike updateClipMove, which takes the distance since
// the last call. At 42 pixels per second, calls with 42 and then 84 mean 2 s in total, not 3.
void TimelineViewState::updateTrim(double totalDx, double spanSeconds) {
    if (!trim_ || !canTrimClip(trim_->trackId, trim_->clipId)) return;
    const double p = pixelsPerSecond();
    const bool start = trim_->handle == timeline_trim::Handle::start;
    if (trim_->trackId == kMusicTrack) {
        const auto next = timeline_trim::trimMusicByDelta(trim_->original, trim_->handle, totalDx, p, spanSeconds);
        if (!next) return;
        trim_->bubbleSeconds = start ? next->trimStartSeconds() : next->effectiveTrimEnd();
        selectedTrack_ = kMusicTrack;
        session_.trimMusicClip(*next, trim_->mergeKey);
    } else {
        const TimeRange window = timeline_trim::mainTrimWindow(trim_->original);
        // Uses the same lower limit as mainTrimWindow, so window and source length agree for very
        // short sources.
        const auto next = timeline_trim::trimMainByDelta(window, std::max(timeline_trim::kMinimumLength,
                                                                          trim_->original.effectiveSourceDuration()),
                                                         trim_->handle, totalDx, p);
        if (!next) return;
        trim_->bubbleSeconds = start ? next->start : next->end;
        selectedTrack_ = kMainVideoTrack;
        trimHandlesVisible_ = true;
        if (session_.trimMainVideoClip(trim_->clipId, *next, trim_->mergeKey)) {
            // The preview shows the frame at the new cut.
            const auto trimmed = clip(trim_->trackId, trim_->clipId);
            // The clip is read again because the session holds the result of the trim, and its
            // place on the timeline may differ from the original's.
            if (trimmed) {
                // For the end handle the seek stops 0.05 s early, to show a frame of this clip and
                // not what follows: a clip from 4 to 9 s seeks to 8.95. The inner max keeps a very
                // short clip from seeking before its own start.
                seek(start ? trimmed->startSeconds() : std::max(trimmed->startSeconds(), trimmed->endSeconds() - 0.05),
                     std::max(compositionSeconds(), trimmed->endSeconds()));
            }
        }
    }
    emit changed();
}

void TimelineViewState::finishTrim() {
    if (!trim_) return;
    // Drops the original clip, the bubble and the key; the trim itself is already in the session.
    trim_.reset();
    emit changed();
}

// --- Carrying a clip to another track -------------------------------------------------

bool TimelineViewState::startTrackDrag(const QString& trackId, const QString& clipId, bool inOverview) {
    if (!ready() || !timeline_drop_rules::canStartTrackDrag(trackId, clipId, inOverview)) return false;
    const auto c = clip(trackId, clipId);
    if (!c || !c->isEditable()) return false;
    trackDrag_ = TrackDrag{trackId, clipId, {}};
    trimHandlesVisible_ = false;
    // Ends a running move in time so that two gestures do not act on one clip. The position it
    // last reached stays.
    finishClipMove();
    // Carrying to another track takes this clip alone, so a multiple selection is given up here,
    // which startClipMove avoids.
    session_.selectClip(clipId, trackId);
    selectedTrack_ = trackId;
    // Hidden a second time because selecting the clip may have shown the handles through
    // onSessionChanged.
    trimHandlesVisible_ = false;
    lastInputClipId_ = session_.project().timeline.selectedClipId;
    emit changed();
    return true;
}

void TimelineViewState::setDragHover(const QString& target) {
    // Pointer movement over the same target repeats this call, so an unchanged target sends no
    // signal.
    if (!trackDrag_ || trackDrag_->hoverTarget == target) return;
    trackDrag_->hoverTarget = target;
    emit changed();
}

bool TimelineViewState::acceptsDrop(const QString& target, bool detailRow) const {
    if (!trackDrag_) return false;
    // Tested before the other rules, which look the target up as a track id. The row kind makes no
    // difference to this target.
    if (target == kNewTrackTarget) return timeline_drop_rules::canDropOnNewTrack(tracks(), trackDrag_->trackId,
                                                                                 trackDrag_->clipId);
    return detailRow ? timeline_drop_rules::isCompatibleDetailDrop(tracks(), trackDrag_->trackId, target,
                                                                   trackDrag_->clipId)
                     : timeline_drop_rules::isCompatibleTrackDrop(tracks(), trackDrag_->trackId, target,
                                                                  trackDrag_->clipId);
}

bool TimelineViewState::dropTrackDrag(const QString& target, bool detailRow) {
    if (!trackDrag_) return false;
    // A copy, since cancelTrackDrag clears the drag while its ids are still needed below.
    const TrackDrag drag = *trackDrag_;
    // Must come before the cancel, because acceptsDrop answers false once the drag is gone.
    const bool accepted = acceptsDrop(target, detailRow);
    // Ends the drag for refused drops too. For accepted ones it is over before the clip leaves its
    // source track, which onSessionChanged would otherwise treat as a lost clip.
    cancelTrackDrag();
    if (!accepted) return false;
    if (target == kNewTrackTarget) {
        const bool moved = session_.moveClipToNewTrack(drag.clipId, drag.trackId);
        if (!moved) {
            // A failed new track is reported to the user; the other refusals just return false.
            emit message(QStringLiteral("No se pudo crear la nueva pista."));
            return false;
        }
        seek(playheadSeconds(), std::max(compositionSeconds(), playheadSeconds()));
        return true;
    }
    if (!session_.moveClipToTrack(drag.clipId, drag.trackId, target)) return false;
    selectedTrack_ = target;
    // Handles stay hidden after landing, and storing the selected id below keeps the next session
    // change from showing them.
    trimHandlesVisible_ = false;
    lastInputClipId_ = session_.project().timeline.selectedClipId;
    emit changed();
    return true;
}

void TimelineViewState::cancelTrackDrag() {
    stopEdgeAutoScroll();
    if (!trackDrag_) return;
    trackDrag_.reset();
    emit changed();
}

// --- Edge auto-scroll ------------------------------------------------------------------

void TimelineViewState::configureEdgeAutoScroll(double pointerX, double viewWidth, ScrollFunction scrollBy) {
    // Calculated here just to decide whether to scroll. The tick works the speed out again from
    // the stored pointer position, so scrolling goes on while the pointer rests.
    const double speed = geometry::edgeScrollDelta(pointerX, viewWidth);
    if (std::fabs(speed) < geometry::kEdgeScrollMinimum) {
        stopEdgeAutoScroll();
        return;
    }
    edgePointerX_ = pointerX;
    edgeViewWidth_ = viewWidth;
    // Replaced at each call, so the latest view does the scrolling. The function must stay
    // callable until scrolling stops.
    edgeScrollBy_ = std::move(scrollBy);
    // Starting a running QTimer restarts its interval, so doing it for each pointer event could
    // hold the tick back while the pointer keeps moving.
    if (!edgeTimer_.isActive()) edgeTimer_.start();
}

void TimelineViewState::stopEdgeAutoScroll() {
    edgeTimer_.stop();
    // Releases whatever the function captured.
    edgeScrollBy_ = nullptr;
}

void TimelineViewState::tickEdgeAutoScroll() {
    const double speed = geometry::edgeScrollDelta(edgePointerX_, edgeViewWidth_);
    if (std::fabs(speed) < geometry::kEdgeScrollMinimum || !edgeScrollBy_) {
        stopEdgeAutoScroll();
        return;
    }
    const double moved = edgeScrollBy_(speed);
    // The pointer is still while the content slides beneath it, so the scrolled distance counts as
    // pointer travel and the clip stays under it. Using the answered distance matters at the end
    // of the range: if 26 pixels are asked for and 10 are left, the clip moves by 10.
    if (std::fabs(moved) >= 0.1 && clipMove_) updateClipMove(moved);
}

// --- Context menu -------------------------------------------------------------------------

QList<ClipMenuEntry> TimelineViewState::openClipMenu(const QString& trackId, const QString& clipId) {
    const auto c = clip(trackId, clipId);
    if (!ready() || !c) return {};
    const EditorTimelineState& t = session_.project().timeline;
    // Opening the menu on a selected clip keeps the whole selection, so actions on several clips
    // stay possible. On any other clip, that clip alone is selected.
    const bool inSelection = t.selectedTrackId == trackId && t.selectedClipIds.contains(clipId);
    if (!inSelection) session_.selectClip(clipId, trackId);
    selectedTrack_ = trackId;
    emit changed();
    // Read after the selection may have changed, so the count and the grouping flag describe what
    // the menu will act on.
    const EditorTimelineState& now = session_.project().timeline;
    return clipContextMenuEntries(*c, {.playheadSeconds = playheadSeconds(),
                                       .hasClipboardClip = now.hasClipboardClip(),
                                       .selectedClipCount = int(now.selectedClipIds.size()),
                                       .hasGroupedSelection = now.hasGroupedSelection()});
}

void TimelineViewState::runClipMenuAction(const QString& value, const QString& trackId, const QString& clipId) {
    const auto c = clip(trackId, clipId);
    // The clip may have gone while the menu was open; the choice then does nothing, as does an
    // unknown value.
    if (!c) return;
    const double playhead = playheadSeconds();
    // Includes the clip's own end, so that "go_end" can reach it even beyond the composition.
    const double maxSeconds = std::max(compositionSeconds(), c->endSeconds());
    if (value == QLatin1String("edit_audio")) {
        // The tool call below takes no clip id, so the clip must be selected first. The same holds
        // for separating the audio.
        session_.selectClip(clipId, trackId);
        session_.handleBottomToolTap(QStringLiteral("audio"));
    } else if (value == QLatin1String("separate_audio")) {
        session_.selectClip(clipId, trackId);
        auto separating = session_.separateOriginalAudioFromSelectedVideo();
        Q_UNUSED(separating);
    } else if (value == QLatin1String("copy")) {
        session_.copyClip(clipId, trackId);
    } else if (value == QLatin1String("cut")) {
        session_.cutClips(clipId, trackId);
    } else if (value == QLatin1String("paste")) {
        // Pastes at the playhead on the clicked track; the clicked clip's position has no
        // influence. Splitting also cuts at the playhead.
        session_.pasteClip(trackId, playhead);
    } else if (value == QLatin1String("duplicate")) {
        session_.duplicateClip(clipId, trackId);
    } else if (value == QLatin1String("split")) {
        session_.splitClip(clipId, trackId, playhead);
    } else if (value == QLatin1String("delete")) {
        session_.deleteClips(clipId, trackId);
    } else if (value == QLatin1String("group")) {
        session_.groupClips(clipId, trackId);
    } else if (value == QLatin1String("ungroup")) {
        session_.ungroupClips(clipId, trackId);
    } else if (value == QLatin1String("go_start")) {
        seek(c->startSeconds(), maxSeconds);
    } else if (value == QLatin1String("go_end")) {
        seek(c->endSeconds(), maxSeconds);
    }
}

// --- Zoom ---------------------------------------------------------------------------------

void TimelineViewState::setDetailViewport(double scrollOffset, double width) {
    // The view has to report its offset and width as they change, because changeZoom builds its
    // default anchor from these stored values. No signal is sent, as nothing drawn here depends on
    // them.
    detailScrollOffset_ = scrollOffset;
    detailViewportWidth_ = width;
}

void TimelineViewState::changeZoom(double zoom, std::optional<double> anchorSeconds, std::optional<double> anchorX) {
    if (!ready()) return;
    const double target = geometry::clampZoom(zoom);
    const double current = this->zoom();
    if (std::fabs(target - current) < 0.0001) return;
    // Must run before setTimelineZoom: the stored offset belongs to the old scale, and so does the
    // span that limits the anchor's time.
    const geometry::ZoomAnchor anchor = geometry::zoomAnchor(current, detailScrollOffset_, detailViewportWidth_,
                                                             spanSeconds(detailViewportWidth_), anchorSeconds,
                                                             anchorX);
    session_.setTimelineZoom(target);
    // The scroll offset is not changed here. A receiver gets the anchor after the new zoom is set
    // and can pass it to anchoredScrollOffset with its own scroll range.
    emit zoomAnchored(anchor);
}

}  // namespace vorela
