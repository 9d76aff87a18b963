/*
 * Chooses the tools grid's columns and cell shape from the available width, with more columns as
 * it grows.
 */
#include "ui/screens/hub/tools_grid_layout.h"

#include <cmath>

namespace vorela {

// A 213 px wide cell at ratio 1.05 becomes 203 high.
int ToolsGridLayout::cellHeight(int width) const { return int(std::lround(cellWidth(width) / aspectRatio)); }

ToolsGridLayout toolsGridLayout(int width) {
    ToolsGridLayout layout;
    layout.columns = width >= 1180 ? 5 : width >= 900 ? 4 : width >= 620 ? 3 : 2;
    layout.aspectRatio = width >= 900 ? 1.05 : 0.9;
    return layout;
}

bool useDesktopHubLayout(int width) { return width >= kDesktopHubMinWidth; }

}  // namespace vorela
