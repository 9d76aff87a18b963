/*
 * Creates one card per tool and places the cards row by row. Height calculation and placement both
 * take their numbers from toolsGridLayout(), so the reported height fits the rows as placed.
 */
#include "ui/screens/hub/tools_grid.h"

#include "ui/screens/hub/tool_card.h"

namespace vorela {

ToolsGrid::ToolsGrid(const QList<ToolItem>& items, QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const ToolItem& item : items) cards_ << new ToolCard(item, this);
}

int ToolsGrid::heightForWidth(int width) const {
    const ToolsGridLayout layout = toolsGridLayout(width);
    // Rounds up, so a partly filled row counts: 7 cards in 4 columns give (7 + 3) / 4 = 2 rows.
    const int rows = (int(cards_.size()) + layout.columns - 1) / layout.columns;
    // Without cards the formula below would subtract a row gap and go negative.
    if (rows == 0) return 0;
    return rows * layout.cellHeight(width) + (rows - 1) * layout.rowSpacing;
}

QSize ToolsGrid::sizeHint() const { return {900, heightForWidth(900)}; }

// Cards are placed by hand, as the grid has no QLayout; card 5 in 4 columns lands in row 1, column
// 1.
void ToolsGrid::resizeEvent(QResizeEvent*) {
    const ToolsGridLayout layout = currentLayout();
    const int cellWidth = layout.cellWidth(width());
    const int cellHeight = layout.cellHeight(width());
    for (int i = 0; i < cards_.size(); ++i) {
        const int row = i / layout.columns;
        const int column = i % layout.columns;
        cards_[i]->setGeometry(column * (cellWidth + layout.columnSpacing), row * (cellHeight + layout.rowSpacing),
                               cellWidth, cellHeight);
    }
}

}  // namespace vorela
