/*
 * A QLayout that puts its items in equal cells of a fixed width-to-height ratio, filled row by
 * row. The width sets the cell width, from which cell height and total height follow.
 */
#include "ui/screens/info/aspect_grid_layout.h"

#include <QWidget>
#include <cmath>

namespace vorela::info {

AspectGridLayout::AspectGridLayout(int columns, int spacing, double aspectRatio, QWidget* parent)
    : QLayout(parent), columns_(qMax(1, columns)), gap_(spacing), aspectRatio_(aspectRatio) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items and deletes them here; deleting an item doesn't delete its widget.
AspectGridLayout::~AspectGridLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void AspectGridLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* AspectGridLayout::itemAt(int index) const {
    // QLayout expects null past the end, which is how loops over the items stop.
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* AspectGridLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

double AspectGridLayout::cellWidth(int width) const {
    // Never negative, even when the gaps alone are wider than the space.
    return qMax(0.0, (width - (columns_ - 1) * gap_) / double(columns_));
}

int AspectGridLayout::heightForWidth(int width) const {
    const int rows = (int(items_.size()) + columns_ - 1) / columns_;
    if (rows == 0) return 0;
    const double cellHeight = cellWidth(width) / aspectRatio_;
    // Rounded up so the last row isn't cut by a fraction of a pixel.
    return int(std::ceil(rows * cellHeight + (rows - 1) * gap_));
}

QSize AspectGridLayout::sizeHint() const {
    const int width = columns_ * 320 + (columns_ - 1) * gap_;
    return {width, heightForWidth(width)};
}

QSize AspectGridLayout::minimumSize() const {
    const int width = columns_ * 160 + (columns_ - 1) * gap_;
    return {width, heightForWidth(width)};
}

void AspectGridLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const double cellW = cellWidth(rect.width());
    const double cellH = cellW / aspectRatio_;
    for (int i = 0; i < items_.size(); ++i) {
        const int row = i / columns_;
        const int col = i % columns_;
        const double x = rect.x() + col * (cellW + gap_);
        const double y = rect.y() + row * (cellH + gap_);
        // Rounds each position on its own, so errors don't add up: three columns over 100 px
        // without gaps start at 0, 33 and 67.
        items_[i]->setGeometry(QRect(qRound(x), qRound(y), qRound(cellW), qRound(cellH)));
    }
}

}  // namespace vorela::info
