#pragma once

#include "ui/kit/backdrop.h"
#include "ui/navigation/screen.h"

namespace vorela {

class ChoiceCard;

// "Dados": the choice between one die and two; each card opens the play
// screen with that many dice.
class DiceModeScreen : public Screen {
    Q_OBJECT
public:
    explicit DiceModeScreen(QWidget* parent = nullptr);

    ChoiceCard* card(int count) const { return count == 1 ? one_ : two_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Backdrop backdrop_;
    ChoiceCard* one_ = nullptr;
    ChoiceCard* two_ = nullptr;
};

}  // namespace vorela
