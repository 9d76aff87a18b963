#pragma once

#include <QPointer>
#include <optional>

#include "modules/hangman/hangman_difficulty.h"
#include "modules/hangman/hangman_game.h"
#include "modules/hangman/screens/hangman_hint_dialog.h"
#include "modules/live_kit/widgets/live_play_screen.h"

class QPushButton;

namespace vorela {


class HangmanKeyboard;
class HangmanStagePanel;
class HangmanWordDisplay;
class HangmanCounterPill;

// One hangman game after another at a level: the word as boxes, the
// animated figure on its stage, the wildcard and "Nueva" buttons and the
// 27-key keyboard. Letters can also be typed on the physical keyboard
// (lower case, Ñ and accented vowels count as their key). Space starts a
// new word once a game is over; every finished game goes into the draw log
// with the seed its word was drawn from.
class HangmanScreen : public live::LivePlayScreen {
    Q_OBJECT
public:
    // The screen's random source draws words and hints; a seed makes them
    // reproducible.
    explicit HangmanScreen(HangmanDifficulty difficulty, std::optional<quint64> seed = std::nullopt,
                           QWidget* parent = nullptr);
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

    QString toolName() const override { return QStringLiteral("Ahorcado"); }

signals:
    // A game ended: won, and the word.
    void gameEnded(bool won, const QString& word);

protected:
    void primaryAction() override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveStack() override;

private:
    void refresh();
    void afterHint(const QString& acted, const QString& nothingLeft);

    HangmanDifficulty difficulty_;
    HangmanGame game_;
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
