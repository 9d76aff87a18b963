/*
 * Answers whether a clip may be edited, picked up or dropped, from the track list handed in,
 * keeping no state and changing nothing. Checks that need the clip itself share one lookup, which
 * finds the track, then the clip, then tests that it is editable, so a missing track or clip gives
 * false. The check for starting a drag compares ids alone, so its caller has to test separately
 * that the clip exists and is editable.
 */
#include "modules/video_editor/controllers/timeline_drop_rules.h"

#include <optional>

#include "modules/video_editor/models/timeline_ids.h"

namespace vorela::timeline_drop_rules {

using namespace timeline_ids;

namespace {

// Points into the caller's list, so the result is usable just as long as that list is neither
// changed nor destroyed.
const TimelineTrack* findTrack(const QList<TimelineTrack>& tracks, const QString& id) {
    for (const TimelineTrack& t : tracks) {
        if (t.id() == id) return &t;
    }
    return nullptr;
}

std::optional<TimelineClip> editableClip(const QList<TimelineTrack>& tracks, const QString& trackId,
                                         const QString& clipId) {
    const TimelineTrack* track = findTrack(tracks, trackId);
    if (!track) return std::nullopt;
    const auto clip = track->clipById(clipId);
    if (!clip || !clip->isEditable()) return std::nullopt;
    return clip;
}

}  // namespace

bool canEditClip(const QList<TimelineTrack>& tracks, bool ready, const QString& trackId, const QString& clipId) {
    return ready && editableClip(tracks, trackId, clipId).has_value();
}

bool canStartTrackDrag(const QString& trackId, const QString& clipId, bool inOverview) {
    if (trackId == kMainVideoTrack && clipId == kMainVideoClip) return false;
    // Outside the overview a clip of this track may be picked up, yet canDropOnNewTrack still
    // refuses it.
    return !(inOverview && trackId == kOriginalAudioTrack);
}

bool isCompatibleTrackDrop(const QList<TimelineTrack>& tracks, const QString& sourceTrackId,
                           const QString& targetTrackId, const QString& clipId) {
    if (sourceTrackId == targetTrackId) return false;
    const TimelineTrack* target = findTrack(tracks, targetTrackId);
    if (!target) return false;
    const auto clip = editableClip(tracks, sourceTrackId, clipId);
    if (!clip) return false;
    // The source track's kind plays no part here; the clip's type decides.
    return clip->type() == TimelineClipType::video ? target->isVideo() : target->isAudio();
}

bool isCompatibleDetailDrop(const QList<TimelineTrack>& tracks, const QString& sourceTrackId,
                            const QString& targetTrackId, const QString& clipId) {
    if (sourceTrackId == targetTrackId) return false;
    const TimelineTrack* source = findTrack(tracks, sourceTrackId);
    const TimelineTrack* target = findTrack(tracks, targetTrackId);
    // Stricter than isCompatibleTrackDrop: a sound clip going from one audio track to another
    // passes there and is refused here.
    if (!source || !target || !source->isVideo() || !target->isVideo()) return false;
    const auto clip = editableClip(tracks, sourceTrackId, clipId);
    return clip && clip->type() == TimelineClipType::video;
}

bool canDropOnNewTrack(const QList<TimelineTrack>& tracks, const QString& sourceTrackId, const QString& clipId) {
    if (sourceTrackId == kOriginalAudioTrack) return false;
    if (sourceTrackId == kMainVideoTrack && clipId == kMainVideoClip) return false;
    return editableClip(tracks, sourceTrackId, clipId).has_value();
}

}  // namespace vorela::timeline_drop_rules
