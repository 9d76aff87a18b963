#pragma once

#include <QList>
#include <QWidget>

#include "ui/paint/glow_cache.h"

namespace vorela {

class CategoryCard;

// Lays category cards out in rows with 16 px gaps. In adaptive mode the
// number of columns follows the width (workspaceCardColumns); otherwise it
// is one column. The margins leave room for the cards' hover glow.
class CategoryCardWrap : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGlowRoom = 16;

    explicit CategoryCardWrap(bool adaptiveColumns, QWidget* parent = nullptr);

    void addCard(CategoryCard* card);
    QList<CategoryCard*> cards() const { return cards_; }
    // Width the cards share (the widget's width less the glow room).
    int cardsWidth() const;
    int columns() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int columnsFor(int cardsWidth) const;
    // Places the cards for a total width; returns the height used.
    int arrange(int width, bool apply) const;

    bool adaptive_;
    QList<CategoryCard*> cards_;
    paint::GlowCache glows_;
};

}  // namespace vorela
