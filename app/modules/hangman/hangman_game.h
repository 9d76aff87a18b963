#pragma once

#include <QChar>
#include <QSet>
#include <QString>
#include <QStringList>

#include "modules/live_kit/random_source.h"

namespace vorela {

// The rules of one hangman game after another: the secret word, the
// letters pressed, the letters uncovered or blocked by the wildcard, and the
// wrong guesses. No drawing and no timing; the screen animates from the
// outcomes the commands return.
class HangmanGame {
public:
    static constexpr int kMaxWrongGuesses = 9;

    // What the feedback flash says about the last action. A new game has
    // no verdict, so nothing of the previous game is shown.
    enum class Verdict { none, correct, wrong };
    enum class Guess { ignored, correct, wrong };
    enum class KeyState { available, used, blocked };

    // words is the bank new words are drawn from; random gives each game
    // its seed and shuffles the hints; it is not owned and must outlive the
    // game.
    HangmanGame(QStringList words, live::RandomSource& random);

    // Draws a word uniformly from the bank (the same word may come twice
    // in a row) and clears everything of the previous game.
    void startNewGame();
    // Starts a game with this word (capitals of the alphabet); its seed is 0.
    void startWithWord(const QString& word);
    // The seed the word was drawn from: words().at(live::fairIndex(seed,
    // words().size())) is the word.
    quint64 wordSeed() const { return wordSeed_; }
    const QStringList& words() const { return words_; }

    // One key press. Ignored after the end of the game and for a letter
    // already pressed or blocked. A letter uncovered by a hint can still be
    // pressed and counts as correct.
    Guess guessLetter(QChar letter);

    // "Mostrar 2 letras": uncovers up to two letters of the word not yet
    // shown; "Eliminar 2 letras": blocks up to two letters not in the word
    // and not yet pressed. Both return the letters they acted on, empty when
    // nothing was left to act on (or the game is over); only a hint that
    // acted changes the verdict.
    QString revealTwoLetters();
    QString removeTwoWrongLetters();

    const QString& word() const { return word_; }
    const QSet<QChar>& guessedLetters() const { return guessed_; }
    const QSet<QChar>& revealedLetters() const { return revealed_; }
    const QSet<QChar>& blockedLetters() const { return blocked_; }
    int wrongGuesses() const { return wrongGuesses_; }
    // Grows with every guess, hint that acted, and new game.
    int feedbackTick() const { return feedbackTick_; }
    Verdict verdict() const { return verdict_; }

    bool isShown(QChar letter) const { return guessed_.contains(letter) || revealed_.contains(letter); }
    bool isWon() const;
    bool isLost() const { return wrongGuesses_ >= kMaxWrongGuesses; }
    bool gameOver() const { return isWon() || isLost(); }
    // How a key of the keyboard looks: every key is used once the game is over.
    KeyState keyState(QChar letter) const;

private:
    QString takeTwo(QString candidates);

    QStringList words_;
    live::RandomSource* random_;
    quint64 wordSeed_ = 0;
    QString word_;
    QSet<QChar> guessed_;
    QSet<QChar> revealed_;
    QSet<QChar> blocked_;
    int wrongGuesses_ = 0;
    int feedbackTick_ = 0;
    Verdict verdict_ = Verdict::none;
};

}  // namespace vorela
