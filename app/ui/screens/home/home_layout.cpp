/*
 * Picks the home layout and its card sizes from widths in pixels alone.
 */
#include "ui/screens/home/home_layout.h"

namespace vorela {

bool useDesktopHomeLayout(int width) { return width >= kDesktopHomeMinWidth; }

int workspaceCardColumns(int workspaceWidth) { return workspaceWidth >= kTwoColumnWorkspaceMinWidth ? 2 : 1; }

int categoryCardWidth(int workspaceWidth) {
    const int columns = workspaceCardColumns(workspaceWidth);
    // Width 1000 gives (1000 - 16) / 2 = 492; integer division drops an odd pixel.
    return (workspaceWidth - (columns - 1) * kCategoryCardGap) / columns;
}

}  // namespace vorela
