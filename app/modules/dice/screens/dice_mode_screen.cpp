/*
 * Builds a scrolling column with a header, a hint and two choice cards over a painted backdrop.
 * The constructor does all the wiring: a card carries a callback that pushes a new play screen
 * with its number of dice. Nothing is remembered here about a choice, so coming back and choosing
 * again starts with a fresh screen.
 */
#include "modules/dice/screens/dice_mode_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "modules/dice/screens/dice_play_screen.h"
#include "ui/kit/buttons.h"
#include "ui/kit/choice_card.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/text_block.h"
#include "ui/kit/text_label.h"

namespace vorela {

namespace {

constexpr int kMaxContentWidth = 680;

}  // namespace

DiceModeScreen::DiceModeScreen(QWidget* parent)
    : Screen(parent), backdrop_(QStringLiteral(":/assets/images/fondo.png"), 0.32, 0.86) {
    setObjectName(QStringLiteral("diceModeScreen"));
    // Qt does not clear the background of a widget with this attribute, so paintEvent() has to
    // cover the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto* content = new QWidget;
    content->setMaximumWidth(kMaxContentWidth);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(18, 12, 18, 24);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new BackButton(content));
    header->addWidget(makeTextLabel(QStringLiteral("Dados"), robotoFont(28, QFont::Black), Qt::white, content));
    header->addStretch(1);
    column->addLayout(header);
    column->addSpacing(10);
    column->addWidget(makeWrappedLabel(QStringLiteral("Elige si deseas usar uno o dos dados. Luego toca el dado para girar."),
                                       robotoFont(15), palette::color(palette::lavender), content));
    column->addSpacing(22);

    // The outer lambda makes one callback per card and copies count into it; the play screen is
    // created only when the callback runs, not while this screen is built.
    auto open = [this](int count) { return [this, count] { push(new DicePlayScreen(count)); }; };
    one_ = new ChoiceCard(QStringLiteral("🎲"), QStringLiteral("Un dado"), QStringLiteral("Ideal para retos rápidos del 1 al 6."),
                          palette::cyan, open(1), content);
    two_ = new ChoiceCard(QStringLiteral("🎲🎲"), QStringLiteral("Dos dados"),
                          QStringLiteral("Resultado combinado para dinámicas de live."), palette::brandPink, open(2), content);
    two_->setEmojiPixelSize(20);
    column->addWidget(one_);
    column->addSpacing(16);
    column->addWidget(two_);
    column->addStretch(1);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* holder = new QWidget;
    auto* centred = new QHBoxLayout(holder);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addStretch(1);
    // The stretch of 100 against 1 and 1 gives the content nearly all the width until it reaches
    // its maximum; in a holder 1000 wide it takes 680 and the sides get 160 each.
    centred->addWidget(content, 100);
    centred->addStretch(1);
    outer->addWidget(makeTransparentScrollArea(holder, this));
}

void DiceModeScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    backdrop_.paint(p, size(), devicePixelRatioF());
}

}  // namespace vorela
