#pragma once

#include <QList>
#include <optional>

#include "modules/video_editor/models/editor_timeline_state.h"
#include "modules/video_editor/models/timeline_clip.h"
#include "modules/video_editor/models/timeline_track.h"

namespace vorela {

// The canonical clips and tracks built from the editor's loaded media and
// audio fields, as long as the user has not edited them.

// "video-main-clip": the loaded video within its trim range; none without a video.
std::optional<TimelineClip> buildMainVideoClip(const LegacyTimelineInputs& in);
// "audio-original-clip": the main clip's sound at the video volume.
std::optional<TimelineClip> buildOriginalAudioClip(const LegacyTimelineInputs& in);
// "audio-music-clip": the chosen music within its trim range; none without music.
std::optional<TimelineClip> buildMusicClip(const LegacyTimelineInputs& in);
// "video-main", "audio-original" and "audio-music", each with its clip or empty.
QList<TimelineTrack> buildCanonicalTracks(const LegacyTimelineInputs& in);

}  // namespace vorela
