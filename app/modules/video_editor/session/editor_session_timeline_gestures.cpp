// Timeline gestures of the editor session: keys that make one drag one
// history step, trims by handles and the zoom.

#include <algorithm>

#include "modules/video_editor/controllers/timeline_geometry.h"
#include "modules/video_editor/controllers/timeline_trim.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

using namespace timeline_ids;

// Starts a new drag: the counter goes up on every call and is shared by all kinds, so two drags of
// the same kind never get the same key. With the counter at 4, kind "trim" gives "gesture:trim:5".
// Ask for the key once when a drag begins and pass that same key to each edit of the drag.
QString EditorSession::newGestureKey(const QString& kind) {
    return QStringLiteral("gesture:%1:%2").arg(kind).arg(++gestureCount_);
}

bool EditorSession::trimMainVideoClip(QString clipId, TimeRange window, const QString& mergeKey) {
    return timelineEdit(
        [&](EditorProject& p) {
            const auto track = p.timeline.trackById(kMainVideoTrack);
            const auto clip = track ? track->clipById(clipId) : std::nullopt;
            if (!clip || !clip->isEditable() || clip->type() != TimelineClipType::video) return false;
            // True only while the main track still holds nothing but the canonical clip and is not
            // marked as edited.
            const bool wholeVideo = clipId == kMainVideoClip && track->clips().size() == 1 &&
                                    !p.timeline.editedTrackIds.contains(kMainVideoTrack);
            if (wholeVideo) {
                // The canonical clip is rebuilt from the trim range, which the
                // trim panel and the export read as well.
                p.timeline.trimRange = window;
                return true;
            }
            // Once the track was split or edited, the window belongs to this one clip and the
            // project's trim range stays as it is.
            return p.timeline.updateClip(timeline_trim::withMainTrim(*clip, window), kMainVideoTrack);
        },
        false, mergeKey);
}

bool EditorSession::trimMusicClip(const TimelineClip& clip, const QString& mergeKey) {
    return timelineEdit(
        [&](EditorProject& p) {
            const auto track = p.timeline.trackById(kMusicTrack);
            const auto current = track ? track->clipById(clip.id()) : std::nullopt;
            if (!current || !current->isEditable() || !p.audio.musicFile) return false;
            if (!p.timeline.updateClip(clip, kMusicTrack)) return false;
            // The project's audio settings have room for one range and one offset, so they follow
            // the clip only while it is alone on the track. The values are read back from the
            // timeline after the update, not taken from the argument.
            if (track->clips().size() == 1) {
                const TimelineClip stored = *p.timeline.trackById(kMusicTrack)->clipById(clip.id());
                p.audio.musicTrimRange = {stored.trimStartSeconds(), stored.effectiveTrimEnd()};
                p.audio.musicOffsetSeconds = stored.startSeconds();
            }
            return true;
        },
        false, mergeKey);
}

void EditorSession::setTimelineZoom(double zoom) {
    // Clamping comes before the comparison, so zooming further at a limit changes nothing and
    // emits nothing.
    const double z = timeline_geometry::clampZoom(zoom);
    if (state_.ui.audioTimelineZoom == z) return;
    state_.ui.audioTimelineZoom = z;
    emit changed();
}

}  // namespace vorela
