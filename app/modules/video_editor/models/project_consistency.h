#pragma once

#include <QString>

#include "modules/video_editor/models/editor_project.h"

namespace vorela {

// What is wrong with a project, or an empty text when it is sound:
// - track ids are unique, clip ids unique within their track, every clip is
//   normalised and of a kind its track accepts;
// - the selected clips lie on the selected track, the primary clip is one of
//   them, and without a selected track nothing is selected;
// - the canonical tracks are in step with the main video and music fields
//   (syncing them again changes nothing).
QString projectProblems(const EditorProject& project);

}  // namespace vorela
