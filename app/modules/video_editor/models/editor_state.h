#pragma once

#include "modules/video_editor/models/editor_project.h"
#include "modules/video_editor/models/editor_workspace_state.h"

namespace vorela {

// The whole state of the video editor screen: the project plus the
// workspace records. A default-built EditorState is a new, empty project.
// (`export` is a C++ keyword, hence `exportState`.)
struct EditorState : EditorProject {
    EditorMediaState media;
    EditorPlaybackState playback;
    EditorUiState ui;
    EditorExportState exportState;
};

}  // namespace vorela
