/*
 * Switches one box layout between a column and a row as the width changes.
 */
#include "ui/screens/info/responsive_row.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace vorela::info {

// Starts stacked until the first resize event decides.
ResponsiveRow::ResponsiveRow(int sideBySideMinWidth, int spacing, QWidget* parent)
    : QWidget(parent), minWidth_(sideBySideMinWidth), layout_(new QBoxLayout(QBoxLayout::TopToBottom, this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(spacing);
}

// Equal stretch, so widgets share the space evenly.
void ResponsiveRow::addWidget(QWidget* widget) { layout_->addWidget(widget, 1); }

bool ResponsiveRow::isSideBySide() const { return layout_->direction() == QBoxLayout::LeftToRight; }

void ResponsiveRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The minimum itself already counts as side by side.
    const auto direction = event->size().width() >= minWidth_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (layout_->direction() != direction) layout_->setDirection(direction);
}

}  // namespace vorela::info
