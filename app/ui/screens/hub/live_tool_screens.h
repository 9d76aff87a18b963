#pragma once

#include "core/models/tool_item.h"

namespace vorela {

class Screen;

// The first screen of a live tool; title is the catalogue name shown.
Screen* makeLiveToolScreen(LiveTool tool, const QString& title);

}  // namespace vorela
