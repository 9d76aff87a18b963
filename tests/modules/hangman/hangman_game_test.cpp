/*
 * Checks the rules of the word game without any screen: which presses count, when a game is won or
 * lost, and what the two hints may touch. Most tests fix the word with startWithWord, which needs
 * no word bank, and then press letters and compare outcomes and counters. The last two draw words
 * from the real banks through startNewGame. Sources are seeded, so each run repeats the same
 * choices.
 */
#include "modules/hangman/hangman_game.h"

#include <gtest/gtest.h>

#include "modules/hangman/hangman_alphabet.h"
#include "modules/hangman/hangman_word_banks.h"

namespace vorela {
namespace {

using Guess = HangmanGame::Guess;
using KeyState = HangmanGame::KeyState;

// Presses each letter of `keys` in turn; returns the outcomes as text
// ("c" correct, "w" wrong, "-" ignored).
QString press(HangmanGame& game, const QString& keys) {
    QString outcomes;
    for (QChar key : keys) {
        // Without a default branch, a compiler that checks enum switches can point here when an
        // outcome is added.
        switch (game.guessLetter(key)) {
        case Guess::correct: outcomes += u'c'; break;
        case Guess::wrong: outcomes += u'w'; break;
        case Guess::ignored: outcomes += u'-'; break;
        }
    }
    return outcomes;
}

// One row: the word, the keys pressed in order and one outcome letter for each key. Word and keys
// are UTF-16 so that Ñ stays a single character.
struct GuessCase {
    const char* name;
    const char16_t* word;
    const char16_t* keys;
    const char* outcomes;
    int wrong;
    bool won;
    bool lost;
};

class HangmanGuessTable : public ::testing::TestWithParam<GuessCase> {};

TEST_P(HangmanGuessTable, Presses) {
    const GuessCase& c = GetParam();
    live::RandomSource random(1);
    HangmanGame game({}, random);
    game.startWithWord(QString::fromUtf16(c.word));
    EXPECT_EQ(press(game, QString::fromUtf16(c.keys)), QString::fromLatin1(c.outcomes));
    EXPECT_EQ(game.wrongGuesses(), c.wrong);
    EXPECT_EQ(game.isWon(), c.won);
    EXPECT_EQ(game.isLost(), c.lost);
    EXPECT_EQ(game.gameOver(), c.won || c.lost);
}

// In ninthMissLoses the keys B to K without C are nine misses, so C and S are ignored although the
// word has them. In enyeIsItsOwnLetter N is a miss and Ñ a hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, HangmanGuessTable,
    ::testing::Values(
        // One press shows every position of a letter.
        GuessCase{"casaWonByThreeLetters", u"CASA", u"CAS", "ccc", 0, true, false},
        GuessCase{"repeatedLetterIgnored", u"CASA", u"AAZZ", "c-w-", 1, false, false},
        GuessCase{"lowerCaseCountsAsKey", u"CASA", u"cas", "ccc", 0, true, false},
        // Eight misses still play; the ninth loses and then nothing counts.
        GuessCase{"eighthMissStillPlays", u"CASA", u"BDEFGHIJ", "wwwwwwww", 8, false, false},
        GuessCase{"ninthMissLoses", u"CASA", u"BDEFGHIJKCS", "wwwwwwwww--", 9, false, true},
        GuessCase{"noPressAfterWin", u"TE", u"TEX", "cc-", 0, true, false},
        GuessCase{"enyeIsItsOwnLetter", u"AÑO", u"NÑAO", "wccc", 1, true, false},
        GuessCase{"notAKey", u"CASA", u"1?", "--", 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HangmanGame, BlockedLettersRefusePresses) {
    live::RandomSource random(11);
    HangmanGame game({}, random);
    game.startWithWord(QStringLiteral("CASA"));
    const QString blocked = game.removeTwoWrongLetters();
    ASSERT_EQ(blocked.size(), 2);
    for (QChar letter : blocked) {
        EXPECT_EQ(game.keyState(letter), KeyState::blocked);
        EXPECT_EQ(game.guessLetter(letter), Guess::ignored);
    }
    EXPECT_EQ(game.wrongGuesses(), 0);
}

TEST(HangmanGame, HintsNeverTouchWordLettersOrPressedOnes) {
    // Many seeds: removal never blocks a letter of the word or one already
    // pressed; reveal only uncovers hidden letters of the word.
    for (quint32 seed = 0; seed < 200; ++seed) {
        live::RandomSource random(seed);
        HangmanGame game({}, random);
        game.startWithWord(QStringLiteral("MONTAÑA"));
        press(game, QStringLiteral("MXZ"));
        // 27 letters less the six different ones in the word and the missed X and Z leave 19, so
        // two removals can always block four.
        const QString blocked = game.removeTwoWrongLetters() + game.removeTwoWrongLetters();
        EXPECT_EQ(blocked.size(), 4);
        for (QChar letter : blocked) {
            EXPECT_FALSE(game.word().contains(letter));
            EXPECT_NE(letter, u'X');
            EXPECT_NE(letter, u'Z');
        }
        const QString revealed = game.revealTwoLetters();
        ASSERT_EQ(revealed.size(), 2);
        for (QChar letter : revealed) {
            EXPECT_TRUE(game.word().contains(letter));
            EXPECT_NE(letter, u'M');
        }
        // The two misses are X and Z; neither hint adds one.
        EXPECT_EQ(game.wrongGuesses(), 2);
    }
}

TEST(HangmanGame, RevealOfTheLastHiddenLetterWinsAndPressingRevealedIsCorrect) {
    live::RandomSource random(5);
    HangmanGame game({}, random);
    game.startWithWord(QStringLiteral("CASA"));
    press(game, QStringLiteral("CA"));
    // S is the only letter still hidden, so the hint returns one letter instead of two, and
    // uncovering it wins just as a press would.
    EXPECT_EQ(game.revealTwoLetters(), QStringLiteral("S"));
    EXPECT_TRUE(game.isWon());
    // Over: the wildcard acts on nothing.
    EXPECT_TRUE(game.revealTwoLetters().isEmpty());
    EXPECT_TRUE(game.removeTwoWrongLetters().isEmpty());

    game.startWithWord(QStringLiteral("PERRO"));
    const QString revealed = game.revealTwoLetters();
    ASSERT_EQ(revealed.size(), 2);
    // A revealed letter differs from a pressed one: its key still accepts a press, which counts as
    // correct, where a second press of a guessed letter is ignored.
    EXPECT_EQ(game.guessLetter(revealed.at(0)), Guess::correct);
    EXPECT_EQ(game.wrongGuesses(), 0);
}

TEST(HangmanGame, HintWithNothingLeftChangesNoVerdict) {
    live::RandomSource random(2);
    HangmanGame game({}, random);
    game.startWithWord(QStringLiteral("CASA"));
    EXPECT_EQ(game.guessLetter(u'Z'), Guess::wrong);
    // Block every other letter that is not in the word (27 - C, A, S, Z = 23).
    QString blocked;
    // Eleven calls block 22 letters and the twelfth finds only one left, which makes 23. The call
    // after the loop is the first with nothing to remove.
    for (int i = 0; i < 12; ++i) blocked += game.removeTwoWrongLetters();
    EXPECT_EQ(blocked.size(), 23);
    const int tick = game.feedbackTick();
    EXPECT_TRUE(game.removeTwoWrongLetters().isEmpty());
    EXPECT_EQ(game.feedbackTick(), tick);
    // The only guess was wrong, so this verdict comes from the removals that did block letters.
    // The empty one leaves both it and the tick alone.
    EXPECT_EQ(game.verdict(), HangmanGame::Verdict::correct);
    EXPECT_EQ(press(game, QStringLiteral("Z")), QStringLiteral("-"));
}

TEST(HangmanGame, NewGameClearsEverythingAndShowsNoOldVerdict) {
    live::RandomSource random(9);
    HangmanGame game(hangmanWordBank(HangmanDifficulty::easy), random);
    game.startNewGame();
    EXPECT_EQ(game.verdict(), HangmanGame::Verdict::none);
    const int firstTick = game.feedbackTick();
    EXPECT_TRUE(hangmanWordBank(HangmanDifficulty::easy).contains(game.word()));
    // Pressing the whole alphabet ends any game: either nine misses come first, or every letter of
    // the word gets pressed.
    for (QChar letter : hangmanAlphabet()) game.guessLetter(letter);
    EXPECT_TRUE(game.gameOver());
    EXPECT_EQ(game.keyState(u'A'), KeyState::used);
    game.startNewGame();
    // The tick keeps growing from game to game while the rest is cleared; it is not set back to
    // its first value.
    EXPECT_GT(game.feedbackTick(), firstTick);
    EXPECT_EQ(game.verdict(), HangmanGame::Verdict::none);
    EXPECT_EQ(game.wrongGuesses(), 0);
    EXPECT_TRUE(game.guessedLetters().isEmpty());
    EXPECT_TRUE(game.revealedLetters().isEmpty());
    EXPECT_TRUE(game.blockedLetters().isEmpty());
    EXPECT_FALSE(game.gameOver());
    for (QChar letter : hangmanAlphabet()) EXPECT_EQ(game.keyState(letter), KeyState::available);
}

TEST(HangmanGame, WordsComeOnlyFromTheGivenBank) {
    for (HangmanDifficulty level : kHangmanDifficulties) {
        // Each level gets its own seed, and the same source serves all 300 draws. A source made
        // anew inside the loop would repeat one word.
        live::RandomSource random(quint64(level) + 40);
        HangmanGame game(hangmanWordBank(level), random);
        QSet<QString> seen;
        for (int i = 0; i < 300; ++i) {
            game.startNewGame();
            ASSERT_TRUE(hangmanWordBank(level).contains(game.word()));
            seen.insert(game.word());
        }
        EXPECT_GT(seen.size(), 100);  // drawn across the bank, not a few words
    }
}

}  // namespace
}  // namespace vorela
