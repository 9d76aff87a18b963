/*
 * Keeps the secret word and the sets of pressed, uncovered and blocked letters of one hangman
 * game. Starting a game empties the sets; guesses and hints then add to them until the word is
 * fully shown or the wrong guesses run out. Win, loss and key states are worked out from this
 * state on each call, not stored.
 */
#include "modules/hangman/hangman_game.h"

#include <algorithm>

#include "modules/hangman/hangman_alphabet.h"

namespace vorela {

HangmanGame::HangmanGame(QStringList words, live::RandomSource& random) : words_(std::move(words)), random_(&random) {}

void HangmanGame::startNewGame() {
    const quint64 seed = random_->nextU64();
    const QString word = words_.isEmpty() ? QString() : words_.at(live::fairIndex(seed, int(words_.size())));
    startWithWord(word);
    // Set after startWithWord, which zeroes the seed; the other order would lose it.
    wordSeed_ = seed;
}

void HangmanGame::startWithWord(const QString& word) {
    wordSeed_ = 0;
    word_ = word.toUpper();
    guessed_.clear();
    revealed_.clear();
    blocked_.clear();
    wrongGuesses_ = 0;
    verdict_ = Verdict::none;
    ++feedbackTick_;
}

bool HangmanGame::isWon() const {
    // all_of is true for an empty range, so without this test an empty word would count as won.
    if (word_.isEmpty()) return false;
    return std::all_of(word_.cbegin(), word_.cend(), [this](QChar c) { return isShown(c); });
}

HangmanGame::Guess HangmanGame::guessLetter(QChar letter) {
    letter = letter.toUpper();
    if (gameOver() || guessed_.contains(letter) || blocked_.contains(letter)) return Guess::ignored;
    if (!hangmanAlphabet().contains(letter)) return Guess::ignored;
    const bool correct = word_.contains(letter);
    guessed_.insert(letter);
    verdict_ = correct ? Verdict::correct : Verdict::wrong;
    ++feedbackTick_;
    if (!correct) ++wrongGuesses_;
    return correct ? Guess::correct : Guess::wrong;
}

QString HangmanGame::takeTwo(QString candidates) {
    QList<QChar> letters(candidates.cbegin(), candidates.cend());
    random_->shuffle(letters);
    // min keeps the count within the list: one candidate gives one letter, none gives an empty
    // string.
    return QString(letters.constData(), std::min<qsizetype>(2, letters.size()));
}

QString HangmanGame::revealTwoLetters() {
    if (gameOver()) return {};
    QString candidates;
    // A repeated letter is taken once: with nothing of ANANAS shown, the candidates are A, N and
    // S, so the two chosen letters differ.
    for (QChar c : word_)
        if (!isShown(c) && !candidates.contains(c)) candidates += c;
    const QString chosen = takeTwo(candidates);
    if (chosen.isEmpty()) return {};
    for (QChar c : chosen) revealed_.insert(c);
    verdict_ = Verdict::correct;
    ++feedbackTick_;
    return chosen;
}

QString HangmanGame::removeTwoWrongLetters() {
    if (gameOver()) return {};
    QString candidates;
    for (QChar c : hangmanAlphabet())
        if (!word_.contains(c) && !guessed_.contains(c) && !blocked_.contains(c)) candidates += c;
    const QString chosen = takeTwo(candidates);
    if (chosen.isEmpty()) return {};
    for (QChar c : chosen) blocked_.insert(c);
    verdict_ = Verdict::correct;
    ++feedbackTick_;
    return chosen;
}

HangmanGame::KeyState HangmanGame::keyState(QChar letter) const {
    if (blocked_.contains(letter)) return KeyState::blocked;
    if (gameOver() || guessed_.contains(letter)) return KeyState::used;
    return KeyState::available;
}

}  // namespace vorela
