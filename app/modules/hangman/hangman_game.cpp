#include "modules/hangman/hangman_game.h"

#include <algorithm>
#include <random>

#include "modules/hangman/hangman_alphabet.h"

namespace vorela {

HangmanGame::HangmanGame(QStringList words, QRandomGenerator& random) : words_(std::move(words)), random_(&random) {}

void HangmanGame::startNewGame() {
    const QString word =
        words_.isEmpty() ? QString() : words_.at(static_cast<qsizetype>(random_->bounded(int(words_.size()))));
    startWithWord(word);
}

void HangmanGame::startWithWord(const QString& word) {
    word_ = word.toUpper();
    guessed_.clear();
    revealed_.clear();
    blocked_.clear();
    wrongGuesses_ = 0;
    verdict_ = Verdict::none;
    ++feedbackTick_;
}

bool HangmanGame::isWon() const {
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
    std::shuffle(candidates.begin(), candidates.end(), *random_);
    return candidates.left(2);
}

QString HangmanGame::revealTwoLetters() {
    if (gameOver()) return {};
    QString candidates;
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
