#pragma once

#include <QWidget>

class QScrollArea;

namespace vorela::info {

// Holds a vertical scroll area for a text that may be longer than the room
// it gets, and gives the area a height of whole text lines, so the last
// visible line is never cut through the middle. The spare pixels stay empty
// below it.
class LineFittedScrollArea : public QWidget {
    Q_OBJECT
public:
    // lineHeight: the distance between two lines of the text shown.
    explicit LineFittedScrollArea(int lineHeight, QWidget* parent = nullptr);

    QScrollArea* scrollArea() const { return scroll_; }
    int lineHeight() const { return lineHeight_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollArea* scroll_;
    int lineHeight_;
};

}  // namespace vorela::info
