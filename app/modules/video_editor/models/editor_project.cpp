#include "modules/video_editor/models/editor_project.h"

#include "modules/video_editor/models/timeline_ids.h"

namespace vorela {

bool dragTimelineClip(EditorProject& project, const QString& clipId, const QString& trackId, double x) {
    EditorTimelineState& t = project.timeline;
    if (!t.moveClipByDrag(clipId, trackId, x)) return false;
    if (trackId == timeline_ids::kMusicTrack) {
        const auto selected = t.selectedClip();
        project.audio.musicOffsetSeconds = selected ? selected->startSeconds() : x;
    }
    return true;
}

LegacyTimelineInputs legacyTimelineInputs(const EditorProject& project, const std::optional<QString>& sourceVideo,
                                          double videoDurationSeconds) {
    const EditorAudioState& a = project.audio;
    LegacyTimelineInputs in;
    in.musicFile = a.musicFile;
    in.musicTrimRange = a.musicTrimRange;
    in.sourceVideo = sourceVideo;
    in.videoTrimRange = project.timeline.trimRange;
    in.musicOffsetSeconds = a.musicOffsetSeconds;
    in.musicDurationSeconds = a.musicDurationSeconds;
    in.musicVolume = a.musicVolume;
    in.videoDurationSeconds = videoDurationSeconds;
    in.videoVolume = a.videoVolume;
    return in;
}

}  // namespace vorela
