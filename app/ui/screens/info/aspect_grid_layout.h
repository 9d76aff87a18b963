#pragma once

#include <QLayout>
#include <QList>

namespace vorela::info {

// Lays its items in a fixed number of equal columns; every cell has the
// same width-to-height ratio, so the height follows the width.
class AspectGridLayout : public QLayout {
public:
    AspectGridLayout(int columns, int spacing, double aspectRatio, QWidget* parent = nullptr);
    ~AspectGridLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    double cellWidth(int width) const;

    QList<QLayoutItem*> items_;
    int columns_;
    int gap_;
    double aspectRatio_;
};

}  // namespace vorela::info
