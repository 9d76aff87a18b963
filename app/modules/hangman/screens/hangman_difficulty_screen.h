#pragma once

#include "modules/hangman/hangman_difficulty.h"
#include "ui/kit/backdrop.h"
#include "ui/navigation/screen.h"

namespace vorela {

class ChoiceCard;

// "Ahorcado": the choice of level; each card opens a game of that level
// above this screen, so leaving the game comes back here.
class HangmanDifficultyScreen : public Screen {
    Q_OBJECT
public:
    explicit HangmanDifficultyScreen(QWidget* parent = nullptr);

    ChoiceCard* card(HangmanDifficulty difficulty) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Backdrop backdrop_;
    QList<ChoiceCard*> cards_;
};

}  // namespace vorela
