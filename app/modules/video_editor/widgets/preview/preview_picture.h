#pragma once

#include <QList>
#include <QRectF>
#include <optional>

#include "modules/video_editor/models/timeline_clip.h"
#include "modules/video_editor/widgets/preview/secondary_video_composition.h"

class QPainter;

namespace vorela {

class EditorSession;
class PlaybackController;
class VideoPlayer;

// What the preview and the fullscreen page both draw.

// The overlay layers at the playhead whose players are ready.
QList<SecondaryVideoPreviewLayer> previewLayersAtPlayhead(const EditorSession& session,
                                                          const PlaybackController& playback);
// The player's current frame in the video rectangle, turned as the clip
// says; contained, or covering when a canvas format crops it.
void paintMainPicture(QPainter& painter, VideoPlayer* player, const std::optional<TimelineClip>& clip,
                      const QRectF& videoRect, bool cover);
// The video rectangle in box: the canvas format's shape, else the player's
// (16:9 when unknown).
QRectF previewVideoRect(const EditorSession& session, const VideoPlayer* player, const QRectF& box);

}  // namespace vorela
