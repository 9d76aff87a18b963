#pragma once

#include <QString>

class QWidget;

namespace vorela {

class EditorSession;
class PlaybackController;

// What every region of the video editor works on: the session (project,
// drafts, commands) and the playback of the preview.
struct VideoEditorContext {
    EditorSession& session;
    PlaybackController& playback;
};

// The regions the editor screen is assembled from. Each observes the
// session and calls its commands.
// The preview with its playback bar.
QWidget* createPreviewArea(const VideoEditorContext& context, QWidget* parent);
// The track overview with its toolbar and the detailed track editor.
// The widget may offer `Q_INVOKABLE QString trackIdAt(QPoint)` (the lane
// under a point of the widget, empty when none): a video file dropped on a
// lane then goes onto that lane.
QWidget* createTimelineArea(const VideoEditorContext& context, QWidget* parent);
// The panel of an editing tool ("trim", "censor", "watermark", "audio",
// "rotate", "social"); null for the tools the screen shows itself
// ("export", "share").
QWidget* createToolPanel(const QString& tool, const VideoEditorContext& context, QWidget* parent);

}  // namespace vorela
