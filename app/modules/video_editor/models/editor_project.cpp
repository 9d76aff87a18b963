/*
 * Connects the project's separate records with its timeline: gathers the fields the canonical
 * tracks are built from, writes a dragged music position back to the audio record, and compares or
 * restores content without disturbing revision and id stamps.
 */
#include "modules/video_editor/models/editor_project.h"

#include "modules/video_editor/models/timeline_ids.h"

namespace vorela {

bool dragTimelineClip(EditorProject& project, const QString& clipId, const QString& trackId, double x) {
    EditorTimelineState& t = project.timeline;
    if (!t.moveClipByDrag(clipId, trackId, x)) return false;
    if (trackId == timeline_ids::kMusicTrack) {
        const auto selected = t.selectedClip();
        // The sync builds the music clip from this offset, so an unedited music track would jump
        // back to its old place if the drag were not recorded here.
        project.audio.musicOffsetSeconds = selected ? selected->startSeconds() : x;
    }
    return true;
}

LegacyTimelineInputs legacyTimelineInputs(const EditorProject& project) {
    const EditorAudioState& a = project.audio;
    LegacyTimelineInputs in;
    in.musicFile = a.musicFile;
    in.musicTrimRange = a.musicTrimRange;
    in.sourceVideo = project.video.activeVideo();
    in.videoTrimRange = project.timeline.trimRange;
    in.musicOffsetSeconds = a.musicOffsetSeconds;
    in.musicDurationSeconds = a.musicDurationSeconds;
    in.musicVolume = a.musicVolume;
    in.videoDurationSeconds = project.video.durationSeconds;
    in.videoVolume = a.videoVolume;
    return in;
}

void syncCanonicalTracks(EditorProject& project) { project.timeline.syncLegacyTracks(legacyTimelineInputs(project)); }

bool EditorProject::sameContent(const EditorProject& other) const {
    return video == other.video && timeline.sameContent(other.timeline) && audio == other.audio &&
           watermark == other.watermark && censor == other.censor && social == other.social;
}

void EditorProject::assignContent(const EditorProject& other) {
    const int keptRevision = revision;
    // Saved before the copy below overwrites it; `other` must therefore be a different object. On
    // an EditorState the assignment replaces the project part and leaves the workspace records
    // untouched.
    EditorTimelineState keptStamps = std::move(timeline);
    *this = other;
    revision = keptRevision;
    timeline.adoptStampsOf(keptStamps);
}

}  // namespace vorela
