#pragma once

#include <QPointer>
#include <QRandomGenerator>
#include <memory>

#include "modules/hangman/hangman_difficulty.h"
#include "modules/hangman/hangman_game.h"
#include "modules/hangman/screens/hangman_hint_dialog.h"
#include "ui/kit/backdrop.h"
#include "ui/navigation/screen.h"

class QPushButton;

namespace vorela {


class HangmanKeyboard;
class HangmanStagePanel;
class HangmanWordDisplay;
class HangmanCounterPill;

// One hangman game after another at a level: the word as boxes, the
// animated figure on its stage, the wildcard and "Nueva" buttons and the
// 27-key keyboard. Letters can also be typed on the physical keyboard
// (lower case, Ñ and accented vowels count as their key).
class HangmanScreen : public Screen {
    Q_OBJECT
public:
    // random draws words and hints (the platform seeded generator when
    // null; not owned).
    explicit HangmanScreen(HangmanDifficulty difficulty, QRandomGenerator* random = nullptr, QWidget* parent = nullptr);
    ~HangmanScreen() override;

    const HangmanGame& game() const { return game_; }
    HangmanDifficulty difficulty() const { return difficulty_; }

    void startNewGame();
    // Starts a game with a given word (pictures and tests).
    void startWithWord(const QString& word);
    void guessLetter(QChar letter);
    // Opens the wildcard's dialog; nothing when the game is over.
    void openHintDialog();
    void revealTwoLetters();
    void removeTwoWrongLetters();

    HangmanStagePanel* stage() const { return stage_; }
    HangmanKeyboard* keyboard() const { return keyboard_; }
    HangmanWordDisplay* wordDisplay() const { return word_; }
    HangmanHintDialog* hintDialog() const { return dialog_; }
    QPushButton* wildcardButton() const { return wildcard_; }
    QPushButton* newGameButton() const { return newGame_; }
    int shownWrongGuesses() const;
    // Ends the short fades of the counter, the word and the keys at once
    // (pictures and benchmarks).
    void finishFades();

signals:
    // A game ended: won, and the word.
    void gameEnded(bool won, const QString& word);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveStack() override;

private:
    void refresh();
    void afterHint(const QString& acted, const QString& nothingLeft);

    HangmanDifficulty difficulty_;
    std::unique_ptr<QRandomGenerator> ownRandom_;
    HangmanGame game_;
    Backdrop backdrop_;
    HangmanCounterPill* counter_ = nullptr;
    HangmanWordDisplay* word_ = nullptr;
    HangmanStagePanel* stage_ = nullptr;
    HangmanKeyboard* keyboard_ = nullptr;
    QPushButton* wildcard_ = nullptr;
    QPushButton* newGame_ = nullptr;
    QPointer<HangmanHintDialog> dialog_;
    bool reportedEnd_ = false;
};

}  // namespace vorela
