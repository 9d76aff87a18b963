// The playback record of the editor session, written by the preview's
// transport (PlaybackController).

#include "modules/video_editor/session/editor_session.h"

namespace vorela {

void EditorSession::updatePlayback(const std::function<void(EditorPlaybackState&)>& edit) {
    edit(state_.playback);
    state_.playback.previewPlayheadSeconds = std::max(0.0, state_.playback.previewPlayheadSeconds);
    emit changed();
}

}  // namespace vorela
