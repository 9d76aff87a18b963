#pragma once

#include <QWidget>

class QBoxLayout;

namespace vorela::info {

// Holds widgets side by side from a minimum width, stacked below it.
class ResponsiveRow : public QWidget {
    Q_OBJECT
public:
    ResponsiveRow(int sideBySideMinWidth, int spacing, QWidget* parent = nullptr);
    void addWidget(QWidget* widget);
    bool isSideBySide() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int minWidth_;
    QBoxLayout* layout_;
};

}  // namespace vorela::info
