#pragma once

#include "modules/challenge_wheel/challenge_wheel_model.h"
#include "modules/live_kit/widgets/live_editor_screen.h"

namespace vorela {

// "Nueva Ruleta" / "Editar Ruleta": the wheel's name and options; saving
// creates or updates it, "Girar Ruleta" tries the edits on the spin screen
// without saving.
class ChallengeWheelEditorScreen : public live::LiveEditorScreen {
    Q_OBJECT
public:
    ChallengeWheelEditorScreen(ChallengeWheelModel wheel, bool isNew, QWidget* parent = nullptr);

    // The edited wheel, or nothing (with the message shown) when the name
    // is empty or fewer than 2 options remain.
    std::optional<ChallengeWheelModel> buildValidatedWheel();
    void openSpinScreen() { play(); }
    bool isNew() const { return isNew_; }

protected:
    std::optional<live::StoreStatus> persist() override;
    void play() override;
    QString missingText() const override { return QStringLiteral("esta ruleta ya no existe"); }

private:
    ChallengeWheelModel wheel_;
    bool isNew_;
};

}  // namespace vorela
