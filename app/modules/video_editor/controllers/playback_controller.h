#pragma once

#include <QObject>

namespace vorela {

class EditorSession;

// Plays the project in the preview: one wall-clock playhead, the main,
// overlay and music players kept in step with it. The editor screen owns one
// next to its session; the timeline, the preview and the panels seek and
// start playback through it.
class PlaybackController : public QObject {
    Q_OBJECT
public:
    explicit PlaybackController(EditorSession& session, QObject* parent = nullptr);
    ~PlaybackController() override;

    EditorSession& session() const { return session_; }

    // Moves the playhead (not below 0) and brings every player to it.
    void previewAt(double seconds);
    // Starts or stops live playback of the whole project.
    void toggleEditorPlayback();
    // Stops any playback and leaves the preview paused at the playhead.
    void stopAudioPreview();
    // The audio panel's listen button: the selected music fragment where it
    // enters the video.
    void toggleAudioPreview();
    bool isPlaying() const;

signals:
    // Playback started, stopped or the playhead moved.
    void changed();

private:
    EditorSession& session_;
};

}  // namespace vorela
