// What the export reports into the editor session.

#include "modules/video_editor/session/editor_session.h"

namespace vorela {

// Copies the export's progress and output file into the session state. Both setters return early
// when the compared values are unchanged, so a repeated report does not emit changed() and cause a
// needless refresh.
void EditorSession::setExportState(const EditorExportState& exportState) {
    EditorExportState& current = state_.exportState;
    if (current.exportPreset == exportState.exportPreset && current.exportProgress == exportState.exportProgress &&
        current.exportPhase == exportState.exportPhase && current.exportProcessed == exportState.exportProcessed) {
        return;
    }
    current = exportState;
    emit changed();
}

void EditorSession::setOutputVideo(std::optional<QString> file) {
    if (state_.media.outputVideo == file) return;
    state_.media.outputVideo = std::move(file);
    emit changed();
}

}  // namespace vorela
