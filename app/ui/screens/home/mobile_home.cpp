/*
 * Builds the compact home: a header, a scrolling list of category cards and a row of two action
 * buttons at the foot. A click on a card or a button ends in the same openRequested signal of
 * MobileHome, carrying a destination; the buttons reach it through HomeBottomActions, the cards
 * through a callback. The buttons paint themselves from their hover, press and focus state, so a
 * change of hover has to ask for a repaint.
 */
#include "ui/screens/home/mobile_home.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "ui/decor/category_card.h"
#include "ui/decor/home_header.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/text_block.h"
#include "ui/screens/home/category_card_wrap.h"

namespace vorela {

BottomActionButton::BottomActionButton(const QString& icon, const QString& label, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
    // Only the shown text is upper-cased; the accessible name keeps the label as written.
    setText(label.toUpper());
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(50);
}

QSize BottomActionButton::sizeHint() const { return {180, 50}; }

void BottomActionButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inside the widget, so the 1 px outline falls on whole pixels and is not cut at
    // the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Keyboard focus lights the button just as hover does; the fill goes from 0 to 0.08 when lit
    // and to 0.14 while pressed.
    const bool lit = hovered_ || isDown() || hasFocus();
    p.setPen(QPen(palette::color(palette::gold, lit ? 0.6 : 0.36), 1));
    p.setBrush(palette::color(palette::gold, isDown() ? 0.14 : lit ? 0.08 : 0.0));
    p.drawRoundedRect(box, 16, 16);
    QFont f = robotoFont(14, QFont::Black);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    const double textWidth = QFontMetricsF(f).horizontalAdvance(text());
    // Icon, gap and text are centred as one group: in a 180 px button with 72 px of text, total is
    // 100, left is 40 and the text starts at 68.
    const double total = 20 + 8 + textWidth;
    const double left = (width() - total) / 2.0;
    paintMaterialIcon(p, QRectF(left, (height() - 20) / 2.0, 20, 20), icon_, palette::color(palette::gold));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(left + 28, 0, textWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

void BottomActionButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void BottomActionButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

HomeBottomActions::HomeBottomActions(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* help = new BottomActionButton(QStringLiteral("help_outline"), QStringLiteral("Ayuda"), this);
    auto* about = new BottomActionButton(QStringLiteral("info"), QStringLiteral("Acerca de"), this);
    connect(help, &QAbstractButton::clicked, this, [this] { emit openRequested(HomeDestination::Instructions); });
    connect(about, &QAbstractButton::clicked, this, [this] { emit openRequested(HomeDestination::About); });
    layout->addWidget(help);
    layout->addWidget(about);
}

MobileHome::MobileHome(QWidget* parent)
    : QWidget(parent), header_(new HomeHeader(this)), cards_(new CategoryCardWrap(false)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 4, 16, 18);
    layout->setSpacing(6);
    layout->addWidget(header_);

    struct Entry {
        const char* icon;
        QString title;
        QString description;
        HomeDestination destination;
    };
    const Entry entries[] = {
        {"photo_library", QStringLiteral("Editor de Fotos"),
         QStringLiteral("Mejora, recorta, censura y protege imágenes antes de publicar."), HomeDestination::PhotoEditor},
        {"movie_filter", QStringLiteral("Editor de Video"),
         QStringLiteral("Timeline, capas, audio, censura, marcas y exportación."), HomeDestination::VideoEditor},
        {"live_tv", QStringLiteral("Herramientas Live"),
         QStringLiteral("Ruleta, rifas, dados, ahorcado, temporizador y baúl."), HomeDestination::LiveTools},
    };
    for (const Entry& entry : entries) {
        // Copied into the callback by value, because entries ends with the constructor while the
        // cards call back later.
        const HomeDestination destination = entry.destination;
        cards_->addCard(new CategoryCard(QString::fromLatin1(entry.icon), entry.title, entry.description,
                                         [this, destination] { emit openRequested(destination); }));
    }
    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    // cards_ was made without a parent; adding it here hands it to list.
    listLayout->addWidget(cards_);
    // Takes the spare height, so a short list stays at the top.
    listLayout->addStretch(1);
    // The list gets the height left over by the header and the actions, and scrolls when it needs
    // more.
    layout->addWidget(makeTransparentScrollArea(list, this), 1);
    layout->addSpacing(10);

    auto* actions = new HomeBottomActions(this);
    connect(actions, &HomeBottomActions::openRequested, this, &MobileHome::openRequested);
    auto* actionsRow = new QHBoxLayout;
    actionsRow->setContentsMargins(CategoryCardWrap::kGlowRoom, 0, CategoryCardWrap::kGlowRoom, 0);
    actionsRow->addWidget(actions);
    layout->addLayout(actionsRow);
}

}  // namespace vorela
