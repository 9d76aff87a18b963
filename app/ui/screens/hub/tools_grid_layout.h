#pragma once

namespace vorela {

inline constexpr int kDesktopHubMinWidth = 900;
inline constexpr int kHubMaxWidth = 1420;
inline constexpr int kHubSidebarWidth = 300;

// Layout of the hub's tools grid for an available width.
struct ToolsGridLayout {
    int columns = 2;
    double aspectRatio = 0.9;  // cell width / height
    int rowSpacing = 18;
    int columnSpacing = 16;

    int cellWidth(int width) const { return (width - (columns - 1) * columnSpacing) / columns; }
    int cellHeight(int width) const;
    friend bool operator==(const ToolsGridLayout&, const ToolsGridLayout&) = default;
};

ToolsGridLayout toolsGridLayout(int width);
bool useDesktopHubLayout(int width);

}  // namespace vorela
