/*
 * Plays hangman through the real screen inside a shown navigator, with fake services around it. A
 * test opens a screen, fixes the word, then types, clicks keys or asks for hints, and compares the
 * game's state with what the counter, banner and keyboard show. Fixing the word comes first
 * because the hits and misses counted afterwards depend on its letters. The last test goes in
 * through the difficulty cards instead and lets the screen pick the word.
 */
#include "modules/hangman/screens/hangman_screen.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "modules/hangman/hangman_word_banks.h"
#include "modules/hangman/screens/hangman_difficulty_screen.h"
#include "modules/hangman/screens/hangman_hint_dialog.h"
#include "modules/hangman/screens/hangman_keyboard.h"
#include "modules/hangman/screens/hangman_stage_panel.h"
#include "support/fakes/fake_services.h"
#include "support/input_events.h"
#include "ui/kit/choice_card.h"
#include "ui/navigation/navigator.h"

namespace vorela {
namespace {

class HangmanScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        navigator.setAnimationsEnabled(false);
        navigator.resize(1280, 720);
        // isVisible() is true only when the parents are shown as well, and the check on the
        // new-word button needs that.
        navigator.show();
        navigator.push(new Screen);
    }
    HangmanScreen* open(const QString& word) {
        auto* screen = new HangmanScreen(HangmanDifficulty::easy, 17);
        navigator.push(screen);
        // Replaces the word the screen dealt itself, so each test knows which letters miss.
        screen->startWithWord(word);
        screen->setFocus();
        return screen;
    }
    // Declared before the navigator, so the fakes exist first and are destroyed last, after the
    // navigator.
    test::ScopedFakeServices fakes;
    Navigator navigator;
};

TEST_F(HangmanScreenTest, TypedLettersPlayIncludingEnyeAndAccents) {
    HangmanScreen* screen = open(QStringLiteral("AÑO"));
    // Collects every emission, so the size check below also catches a signal sent twice.
    QList<std::pair<bool, QString>> ended;
    QObject::connect(screen, &HangmanScreen::gameEnded, [&](bool won, const QString& word) { ended.append({won, word}); });
    // "á" counts as A, "ñ" as Ñ; digits and repeated letters do nothing.
    test::typeText(screen, QStringLiteral("á7ñz"));
    EXPECT_EQ(screen->game().wrongGuesses(), 1);
    EXPECT_TRUE(screen->game().guessedLetters().contains(QChar(0x00D1)));
    // The A is a repeat and costs nothing; O is the last open letter and wins.
    test::typeText(screen, QStringLiteral("aO"));
    EXPECT_TRUE(screen->game().isWon());
    ASSERT_EQ(ended.size(), 1);
    EXPECT_TRUE(ended.at(0).first);
    EXPECT_EQ(ended.at(0).second, QStringLiteral("AÑO"));
    EXPECT_TRUE(screen->stage()->isBannerShown());
    EXPECT_FALSE(screen->wildcardButton()->isEnabled());
}

TEST_F(HangmanScreenTest, NinthMissLosesCounterRedKeyboardInactive) {
    HangmanScreen* screen = open(QStringLiteral("CASA"));
    // Eight letters, none of them in CASA: one miss short of losing.
    test::typeText(screen, QStringLiteral("bdefghij"));
    EXPECT_EQ(screen->shownWrongGuesses(), 8);
    EXPECT_FALSE(screen->stage()->isBannerShown());
    test::typeText(screen, QStringLiteral("k"));
    EXPECT_EQ(screen->shownWrongGuesses(), 9);
    EXPECT_TRUE(screen->game().isLost());
    EXPECT_TRUE(screen->stage()->isBannerShown());
    EXPECT_TRUE(screen->stage()->newWordButton()->isVisible());
    // C was never guessed, yet its key counts as used once the game is lost.
    EXPECT_EQ(screen->game().keyState(u'C'), HangmanGame::KeyState::used);
    // A click on a key after the end does nothing.
    HangmanKeyboard* keys = screen->keyboard();
    test::click(keys, keys->keyRect(u'C').center());
    EXPECT_FALSE(screen->game().guessedLetters().contains(u'C'));

    // "Nueva palabra" starts again at 0/9 with no banner.
    screen->stage()->newWordButton()->click();
    EXPECT_EQ(screen->shownWrongGuesses(), 0);
    EXPECT_FALSE(screen->stage()->isBannerShown());
    // The new word is not fixed by the test, so only its bank can be checked.
    EXPECT_TRUE(hangmanWordBank(HangmanDifficulty::easy).contains(screen->game().word()));
}

TEST_F(HangmanScreenTest, KeysOnScreenGuessAndBlockedKeysRefuse) {
    HangmanScreen* screen = open(QStringLiteral("PERRO"));
    HangmanKeyboard* keys = screen->keyboard();
    test::click(keys, keys->keyRect(u'R').center());
    EXPECT_TRUE(screen->game().guessedLetters().contains(u'R'));
    screen->removeTwoWrongLetters();
    // Which blocked letter comes first does not matter: none is in PERRO, so an accepted click
    // would have raised the wrong count from 0.
    const QChar blocked = *screen->game().blockedLetters().begin();
    test::click(keys, keys->keyRect(blocked).center());
    EXPECT_FALSE(screen->game().guessedLetters().contains(blocked));
    EXPECT_EQ(screen->game().wrongGuesses(), 0);
}

// The keyboard keeps its picture between frames; it must still show every
// change of the game: the pressed key changes, the others stay as they were.
TEST_F(HangmanScreenTest, KeyboardPictureFollowsTheGame) {
    HangmanScreen* screen = open(QStringLiteral("CASA"));
    HangmanKeyboard* keys = screen->keyboard();
    const QImage before = keys->grab().toImage();
    screen->guessLetter(u'Z');
    // Ends the fades at once; otherwise the grab could catch a key halfway between two looks.
    screen->finishFades();
    const QImage after = keys->grab().toImage();
    const auto area = [&](const QImage& image, QChar letter) { return image.copy(keys->keyRect(letter).toAlignedRect()); };
    EXPECT_NE(area(before, u'Z'), area(after, u'Z'));
    EXPECT_EQ(area(before, u'B'), area(after, u'B'));
    screen->guessLetter(u'B');
    screen->finishFades();
    EXPECT_NE(area(after, u'B'), area(keys->grab().toImage(), u'B'));
}

TEST_F(HangmanScreenTest, HintDialogAppliesItsChoiceAndEscapeChoosesNothing) {
    HangmanScreen* screen = open(QStringLiteral("MONTAÑA"));
    screen->openHintDialog();
    ASSERT_TRUE(screen->hintDialog());
    test::pressKey(screen->hintDialog(), Qt::Key_Escape);
    // Lets events queued by the closing dialog run before the game is inspected.
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->game().revealedLetters().isEmpty());
    EXPECT_TRUE(screen->game().blockedLetters().isEmpty());

    // Escape must leave the hint available, so the dialog has to open a second time.
    screen->openHintDialog();
    ASSERT_TRUE(screen->hintDialog());
    screen->hintDialog()->choose(HangmanHintDialog::Choice::reveal);
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->game().revealedLetters().size(), 2);
}

TEST_F(HangmanScreenTest, AHintWithNothingLeftSaysSo) {
    HangmanScreen* screen = open(QStringLiteral("CASA"));
    // CASA uses three of the 27 letters, which leaves 24 wrong ones; twelve calls removing two
    // each use them up.
    for (int i = 0; i < 12; ++i) screen->removeTwoWrongLetters();
    const int tick = screen->game().feedbackTick();
    screen->removeTwoWrongLetters();
    // An unchanged tick shows that the thirteenth call did not count as a move.
    EXPECT_EQ(screen->game().feedbackTick(), tick);
    EXPECT_EQ(navigator.currentMessage(), QStringLiteral("No quedan letras por eliminar."));
}

TEST_F(HangmanScreenTest, DifficultyCardsOpenGamesFromTheirOwnBank) {
    for (HangmanDifficulty level : kHangmanDifficulties) {
        auto* choice = new HangmanDifficultyScreen;
        navigator.push(choice);
        choice->card(level)->tap();
        auto* game = qobject_cast<HangmanScreen*>(navigator.top());
        ASSERT_TRUE(game);
        EXPECT_EQ(game->difficulty(), level);
        EXPECT_TRUE(hangmanWordBank(level).contains(game->game().word()));
        // The first pop returns to the difficulty screen, the second removes that too, so each
        // level starts from the same stack.
        navigator.pop();
        EXPECT_EQ(navigator.top(), choice);
        navigator.pop();
    }
}

}  // namespace
}  // namespace vorela
