#include "ui/screens/home/category_card_wrap.h"

#include <QPainter>

#include "ui/decor/category_card.h"
#include "ui/screens/home/home_layout.h"

namespace vorela {

CategoryCardWrap::CategoryCardWrap(bool adaptiveColumns, QWidget* parent) : QWidget(parent), adaptive_(adaptiveColumns) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CategoryCardWrap::addCard(CategoryCard* card) {
    card->setParent(this);
    cards_ << card;
    connect(card, &CategoryCard::hoverProgressChanged, this, qOverload<>(&QWidget::update));
    card->show();
    updateGeometry();
    arrange(width(), true);
}

int CategoryCardWrap::cardsWidth() const { return qMax(0, width() - 2 * kGlowRoom); }

int CategoryCardWrap::columnsFor(int cardsWidth) const { return adaptive_ ? workspaceCardColumns(cardsWidth) : 1; }

int CategoryCardWrap::columns() const { return columnsFor(cardsWidth()); }

int CategoryCardWrap::arrange(int width, bool apply) const {
    const int available = qMax(0, width - 2 * kGlowRoom);
    const int columns = columnsFor(available);
    const int cardWidth = (available - (columns - 1) * kCategoryCardGap) / columns;
    int y = kGlowRoom;
    for (int first = 0; first < cards_.size(); first += columns) {
        int rowHeight = 0;
        for (int i = first; i < qMin(first + columns, int(cards_.size())); ++i)
            rowHeight = qMax(rowHeight, cards_[i]->heightForWidth(cardWidth));
        for (int i = first; i < qMin(first + columns, int(cards_.size())); ++i) {
            if (apply) {
                const int x = kGlowRoom + (i - first) * (cardWidth + kCategoryCardGap);
                cards_[i]->setGeometry(x, y, cardWidth, rowHeight);
            }
        }
        y += rowHeight + kCategoryCardGap;
    }
    if (!cards_.isEmpty()) y -= kCategoryCardGap;
    return y + kGlowRoom;
}

int CategoryCardWrap::heightForWidth(int width) const { return arrange(width, false); }

QSize CategoryCardWrap::sizeHint() const { return {600, heightForWidth(600)}; }

void CategoryCardWrap::resizeEvent(QResizeEvent*) {
    arrange(width(), true);
}

void CategoryCardWrap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintCategoryCardGlows(p, this, glows_);
}

}  // namespace vorela
