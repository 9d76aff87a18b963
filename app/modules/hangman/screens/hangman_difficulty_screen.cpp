/*
 * Builds the level menu once, in the constructor: a title row and one card per level, in a column
 * of limited width inside a scroll area that fills the screen. Pressing a card pushes a new game
 * screen, and painting only draws the backdrop behind the widgets.
 */
#include "modules/hangman/screens/hangman_difficulty_screen.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "modules/hangman/screens/hangman_screen.h"
#include "ui/kit/buttons.h"
#include "ui/kit/choice_card.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/text_block.h"
#include "ui/kit/text_label.h"

namespace vorela {

namespace {
constexpr int kMaxContentWidth = 680;
}

HangmanDifficultyScreen::HangmanDifficultyScreen(QWidget* parent)
    : Screen(parent), backdrop_(QStringLiteral(":/assets/images/fondo.png"), 0.76, 0.76) {
    setObjectName(QStringLiteral("hangmanDifficultyScreen"));
    // Tells Qt not to clear the widget before painting, so paintEvent has to cover every pixel
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto* content = new QWidget;
    content->setMaximumWidth(kMaxContentWidth);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(18, 12, 18, 24);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new BackButton(content));
    header->addWidget(makeTextLabel(QStringLiteral("Ahorcado"), robotoFont(27, QFont::Black), Qt::white, content));
    header->addStretch(1);
    column->addLayout(header);
    column->addSpacing(8);
    column->addWidget(makeTextLabel(QStringLiteral("Escoge dificultad"), robotoFont(16), palette::color(palette::lavender), content));
    column->addSpacing(20);
    for (HangmanDifficulty level : kHangmanDifficulties) {
        const HangmanDifficultyInfo& info = hangmanDifficultyInfo(level);
        // level is captured by value, because the loop variable is gone by the time the card is
        // pressed.
        auto* card = new ChoiceCard(info.emoji, info.label, info.description, info.accent,
                                    [this, level] { push(new HangmanScreen(level)); }, content);
        card->setTitlePixelSize(22);
        card->setEmojiPixelSize(35);
        if (!cards_.isEmpty()) column->addSpacing(16);
        column->addWidget(card);
        cards_ << card;
    }
    column->addStretch(1);

    auto* holder = new QWidget;
    auto* centred = new QHBoxLayout(holder);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addStretch(1);
    // The 100 to 1 factors give the content nearly all of a narrow window; once it reaches its
    // maximum width, the surplus is shared by the two stretches, which centres it.
    centred->addWidget(content, 100);
    centred->addStretch(1);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(makeTransparentScrollArea(holder, this));
}

ChoiceCard* HangmanDifficultyScreen::card(HangmanDifficulty difficulty) const {
    // Relies on the cards being added in enumerator order: hard has value 2 and is the third card.
    // An index outside the list gives a null pointer.
    return cards_.value(qsizetype(difficulty));
}

void HangmanDifficultyScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    backdrop_.paint(p, size(), devicePixelRatioF());
}

}  // namespace vorela
