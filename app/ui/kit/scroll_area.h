#pragma once

class QScrollArea;
class QWidget;

namespace vorela {

// A frameless vertical scroll area that lets the screen's background show
// through; content is resized to the area's width.
QScrollArea* makeTransparentScrollArea(QWidget* content, QWidget* parent = nullptr);

}  // namespace vorela
