/*
 * Checks the hub grid's rules for columns, cell shape and spacing, then that a real grid places
 * its cards by them. The expected positions are worked out again from the width, so a change to
 * spacing or aspect ratio must be made here too.
 */
#include <gtest/gtest.h>

#include "ui/screens/hub/tools_grid.h"
#include "ui/screens/hub/tool_card.h"
#include "ui/screens/hub/tools_grid_layout.h"

using namespace vorela;

TEST(ToolsGridLayoutTest, ColumnsAndAspectByWidth) {
    struct Case {
        int width;
        int columns;
        double aspect;
    };
    // Pairs on both sides of 1180, 900 and 620; the aspect ratio changes only at 900.
    const Case cases[] = {{1420, 5, 1.05}, {1180, 5, 1.05}, {1179, 4, 1.05}, {900, 4, 1.05},
                          {899, 3, 0.9},   {620, 3, 0.9},   {619, 2, 0.9},   {320, 2, 0.9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const ToolsGridLayout layout = toolsGridLayout(c.width);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_DOUBLE_EQ(layout.aspectRatio, c.aspect);
        EXPECT_EQ(layout.rowSpacing, 18);
        EXPECT_EQ(layout.columnSpacing, 16);
    }
    EXPECT_TRUE(useDesktopHubLayout(900));
    EXPECT_FALSE(useDesktopHubLayout(899));
}

TEST(ToolsGridLayoutTest, GridPlacesTheCatalogueInOrder) {
    ToolsGrid grid;
    grid.resize(899, grid.heightForWidth(899));
    grid.show();
    const auto cards = grid.cards();
    ASSERT_EQ(cards.size(), 6);
    // Three columns have two gaps: (899 - 32) / 3 = 289, so the third card starts at 2 * (289 +
    // 16) = 610.
    const int cellWidth = (899 - 2 * 16) / 3;
    EXPECT_EQ(cards[0]->width(), cellWidth);
    EXPECT_EQ(cards[0]->height(), qRound(cellWidth / 0.9));
    EXPECT_EQ(cards[2]->x(), 2 * (cellWidth + 16));
    EXPECT_EQ(cards[3]->y(), cards[0]->height() + 18);
    EXPECT_EQ(cards[5]->item().name, QStringLiteral("Baúl"));
    // Six cards in three columns make two rows: 289 / 0.9 rounds to 321, and 2 * 321 + 18 = 660.
    EXPECT_EQ(grid.heightForWidth(899), 2 * qRound(cellWidth / 0.9) + 18);
}
