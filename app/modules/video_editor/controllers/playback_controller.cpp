#include "modules/video_editor/controllers/playback_controller.h"

#include "modules/video_editor/session/editor_session.h"

namespace vorela {

PlaybackController::PlaybackController(EditorSession& session, QObject* parent) : QObject(parent), session_(session) {}

PlaybackController::~PlaybackController() = default;

void PlaybackController::previewAt(double seconds) {
    session_.setPlayhead(seconds);
    emit changed();
}

void PlaybackController::toggleEditorPlayback() {}

void PlaybackController::stopAudioPreview() {}

void PlaybackController::toggleAudioPreview() {}

bool PlaybackController::isPlaying() const { return session_.state().playback.audioPreviewPlaying; }

}  // namespace vorela
