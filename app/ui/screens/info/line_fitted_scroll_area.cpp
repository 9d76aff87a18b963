/*
 * Rounds the scroll area's height down to whole lines on each resize.
 */
#include "ui/screens/info/line_fitted_scroll_area.h"

#include <QResizeEvent>
#include <QScrollArea>

namespace vorela::info {

// At least 1, because resizeEvent divides by it.
LineFittedScrollArea::LineFittedScrollArea(int lineHeight, QWidget* parent)
    : QWidget(parent), scroll_(new QScrollArea(this)), lineHeight_(qMax(1, lineHeight)) {}

void LineFittedScrollArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int height = event->size().height();
    // With 20 px lines, 110 becomes 100.
    scroll_->setGeometry(0, 0, event->size().width(), height - height % lineHeight_);
}

}  // namespace vorela::info
