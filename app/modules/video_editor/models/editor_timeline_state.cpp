/*
 * Answers questions about the timeline's tracks and selection, changes the selection, and issues
 * the stamps for new ids. The selection is three fields that have to move together: a track id, a
 * set of clip ids on that track, and one primary id out of the set. Lookups go from the track id
 * to a copy of the track and then to its clips, so an id that no longer exists gives an empty
 * answer. Because the selection holds ids and not clips, restoreValidSelection must run after
 * clips or tracks were replaced from outside.
 */
#include "modules/video_editor/models/editor_timeline_state.h"

#include <algorithm>

#include "core/platform/services.h"
#include "modules/video_editor/models/timeline_ids.h"

namespace vorela {

// Selection, clipboard and sync marks count as content, so selecting another clip already makes
// two timelines differ.
bool EditorTimelineState::sameContent(const EditorTimelineState& other) const {
    return trimRange == other.trimRange && tracks == other.tracks && selectedTrackId == other.selectedTrackId &&
           selectedClipId == other.selectedClipId && selectedClipIds == other.selectedClipIds &&
           syncedVideoPath == other.syncedVideoPath && syncedMusicPath == other.syncedMusicPath &&
           editedTrackIds == other.editedTrackIds && clipboardClips == other.clipboardClips;
}

void EditorTimelineState::adoptStampsOf(const EditorTimelineState& other) {
    // Taking the later stamp keeps ids made after a restore clear of ids handed out before it.
    lastMicrosStamp_ = std::max(lastMicrosStamp_, other.lastMicrosStamp_);
    lastMillisStamp_ = std::max(lastMillisStamp_, other.lastMillisStamp_);
}

// --- Lookups ---------------------------------------------------------------

std::optional<TimelineTrack> EditorTimelineState::trackById(const std::optional<QString>& id) const {
    if (!id) return std::nullopt;
    const qsizetype i = indexOfTrack(*id);
    if (i < 0) return std::nullopt;
    return tracks.at(i);
}

qsizetype EditorTimelineState::indexOfTrack(const QString& id) const {
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        if (tracks.at(i).id() == id) return i;
    }
    return -1;
}

std::optional<TimelineTrack> EditorTimelineState::selectedTrack() const { return trackById(selectedTrackId); }

std::optional<TimelineClip> EditorTimelineState::selectedClip() const {
    const auto track = selectedTrack();
    if (!track) return std::nullopt;
    return track->clipById(selectedClipId);
}

QList<TimelineClip> EditorTimelineState::selectedClips() const {
    QList<TimelineClip> result;
    const auto track = selectedTrack();
    if (!track) return result;
    // Walks the track rather than the set, which gives track order whatever order the clips were
    // selected in.
    for (const TimelineClip& clip : track->clips()) {
        if (selectedClipIds.contains(clip.id())) result.append(clip);
    }
    return result;
}

bool EditorTimelineState::hasGroupedSelection() const {
    const QList<TimelineClip> clips = selectedClips();
    return std::any_of(clips.begin(), clips.end(), [](const TimelineClip& c) { return c.groupId().has_value(); });
}

bool EditorTimelineState::originalAudioRemoved() const {
    const auto track = trackById(timeline_ids::kOriginalAudioTrack);
    // The edited mark tells a deliberate removal from a track that is empty because no video is
    // loaded.
    return track && editedTrackIds.contains(track->id()) && track->clips().isEmpty();
}

IdSet EditorTimelineState::effectiveClipSet(const QString& clipId, const QString& trackId) const {
    // A selection of several clips wins over the group: with A and B selected, acting on A covers
    // both, even if A is grouped with C.
    if (selectedTrackId == trackId && selectedClipIds.contains(clipId) && selectedClipIds.size() > 1) {
        return selectedClipIds;
    }
    const auto track = trackById(trackId);
    if (!track) return {};
    const auto clip = track->clipById(clipId);
    if (!clip) return {};
    // Must come before the loop: two clips without a group compare equal there, and the loop would
    // gather the ungrouped clips as one group.
    if (!clip->groupId()) return {clipId};
    IdSet group;
    for (const TimelineClip& other : track->clips()) {
        if (other.groupId() == clip->groupId()) group.insert(other.id());
    }
    return group;
}

// --- Selection -------------------------------------------------------------

void EditorTimelineState::selectOnly(const QString& clipId, const QString& trackId) {
    selectedTrackId = trackId;
    selectedClipId = clipId;
    selectedClipIds = {clipId};
}

void EditorTimelineState::selectMany(const QStringList& clipIds, const QString& trackId) {
    selectedTrackId = trackId;
    selectedClipIds = IdSet::fromList(clipIds);
    if (selectedClipIds.isEmpty()) {
        selectedClipId.reset();
    } else {
        // The last id in the set becomes the primary one.
        selectedClipId = selectedClipIds.last();
    }
}

void EditorTimelineState::selectClip(const QString& clipId, const QString& trackId) {
    const auto track = trackById(trackId);
    const auto clip = track ? track->clipById(clipId) : std::nullopt;
    // Selecting something that does not exist clears the old selection instead of keeping it.
    if (!clip) {
        clearSelection();
        return;
    }
    selectOnly(clipId, trackId);
    // Extends the set to the whole group while the clicked clip stays primary.
    if (clip->groupId()) {
        IdSet group;
        for (const TimelineClip& other : track->clips()) {
            if (other.groupId() == clip->groupId()) group.insert(other.id());
        }
        selectedClipIds = group;
    }
}

void EditorTimelineState::toggleClipSelection(const QString& clipId, const QString& trackId) {
    const auto track = trackById(trackId);
    if (!track || !track->hasClip(clipId)) return;
    // A selection cannot span tracks, so toggling a clip on another track starts a new selection
    // there.
    if (selectedTrackId != trackId) {
        selectOnly(clipId, trackId);
        return;
    }
    // Removes the id if present, otherwise adds it. With A and B selected and B primary, toggling
    // B leaves A, which then becomes primary; adding a clip keeps the existing primary.
    if (!selectedClipIds.remove(clipId)) selectedClipIds.insert(clipId);
    if (selectedClipIds.isEmpty()) {
        selectedClipId.reset();
    } else if (!selectedClipId || !selectedClipIds.contains(*selectedClipId)) {
        selectedClipId = selectedClipIds.last();
    }
}

void EditorTimelineState::selectTrack(const QString& trackId) {
    // An unknown track id ends in no selection at all, since the clip fields are cleared either
    // way.
    selectedTrackId = indexOfTrack(trackId) >= 0 ? std::optional<QString>(trackId) : std::nullopt;
    selectedClipId.reset();
    selectedClipIds.clear();
}

void EditorTimelineState::clearSelection() {
    selectedTrackId.reset();
    selectedClipId.reset();
    selectedClipIds.clear();
}

void EditorTimelineState::restoreValidSelection() {
    const auto track = selectedTrack();
    if (!track) {
        clearSelection();
        return;
    }
    IdSet kept;
    for (const QString& id : selectedClipIds) {
        if (track->hasClip(id)) kept.insert(id);
    }
    selectedClipIds = kept;
    // The primary clip survives if it is still on the track; otherwise a remaining selected clip
    // takes over, or none. The track stays selected even when its clips are gone.
    if (selectedClipId && !track->hasClip(*selectedClipId)) {
        if (kept.isEmpty()) {
            selectedClipId.reset();
        } else {
            selectedClipId = kept.last();
        }
    }
}

// --- Helpers ---------------------------------------------------------------

qint64 EditorTimelineState::takeMicrosStamp() {
    // Stays strictly increasing when the clock stands still or steps back: after stamp 1000, a
    // reading of 995 gives 1001 and a reading of 1200 gives 1200.
    lastMicrosStamp_ = std::max(services().clock->microsecondsSinceEpoch(), lastMicrosStamp_ + 1);
    return lastMicrosStamp_;
}

qint64 EditorTimelineState::takeMillisStamp() {
    // Counted apart from the microsecond stamps, as the two units would otherwise push each other
    // far ahead.
    lastMillisStamp_ = std::max(services().clock->millisecondsSinceEpoch(), lastMillisStamp_ + 1);
    return lastMillisStamp_;
}

void EditorTimelineState::replaceTrack(qsizetype index, const TimelineTrack& track) {
    // Changes a copy, so history snapshots that share the old list keep their tracks. The index
    // must be valid; callers check for -1 first.
    QList<TimelineTrack> next = tracks;
    next[index] = track;
    tracks = std::move(next);
}

// First in top-to-bottom order, or -1 when no track holds audio.
qsizetype EditorTimelineState::firstAudioTrackIndex() const {
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        if (tracks.at(i).isAudio()) return i;
    }
    return -1;
}

}  // namespace vorela
