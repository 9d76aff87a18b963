/*
 * Builds a scroll area in which neither the frame, the viewport nor the content paints a
 * background of its own.
 */
#include "ui/kit/scroll_area.h"

#include <QScrollArea>

namespace vorela {

QScrollArea* makeTransparentScrollArea(QWidget* content, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    // The area takes ownership of content here and deletes it along with itself.
    area->setWidget(content);
    // setWidget() turns background filling on; the screen shows through.
    content->setAutoFillBackground(false);
    return area;
}

}  // namespace vorela
