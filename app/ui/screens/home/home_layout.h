#pragma once

namespace vorela {

// Layout decisions of the home screen, by available width in pixels.
inline constexpr int kDesktopHomeMinWidth = 960;
inline constexpr int kDesktopHomeMaxWidth = 1480;
inline constexpr int kMobileHomeMaxWidth = 720;
inline constexpr int kDesktopSidebarWidth = 310;
inline constexpr int kTwoColumnWorkspaceMinWidth = 850;
inline constexpr int kCategoryCardGap = 16;

bool useDesktopHomeLayout(int width);
// Columns of category cards in a workspace of this width.
int workspaceCardColumns(int workspaceWidth);
// Width of one category card in a workspace of this width.
int categoryCardWidth(int workspaceWidth);

}  // namespace vorela
