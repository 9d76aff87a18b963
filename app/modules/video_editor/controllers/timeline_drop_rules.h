#pragma once

#include <QList>
#include <QString>

#include "modules/video_editor/models/timeline_track.h"

namespace vorela::timeline_drop_rules {

// The clip exists on the track, is enabled and not locked, and the view is
// ready: it may be moved in time or trimmed.
bool canEditClip(const QList<TimelineTrack>& tracks, bool ready, const QString& trackId, const QString& clipId);

// A clip card may be carried to another track: never the main video's own
// clip, and in the overview never a clip of the original sound.
bool canStartTrackDrag(const QString& trackId, const QString& clipId, bool inOverview);

// Dropping a clip on another lane of the overview: both tracks exist, the
// clip exists and is editable, and a video clip goes to a video track or
// any other clip to an audio track.
bool isCompatibleTrackDrop(const QList<TimelineTrack>& tracks, const QString& sourceTrackId,
                           const QString& targetTrackId, const QString& clipId);

// Dropping on a row of the detailed editor: video clips between video
// tracks only.
bool isCompatibleDetailDrop(const QList<TimelineTrack>& tracks, const QString& sourceTrackId,
                            const QString& targetTrackId, const QString& clipId);

// Dropping on a new-track target: the clip is editable, is not the main
// video's own clip and does not belong to the original sound.
bool canDropOnNewTrack(const QList<TimelineTrack>& tracks, const QString& sourceTrackId, const QString& clipId);

}  // namespace vorela::timeline_drop_rules
