#pragma once

#include "modules/live_kit/widgets/live_editor_screen.h"
#include "modules/raffle/raffle_model.h"

namespace vorela {

// "Nueva Rifa" / "Editar Rifa": the raffle's name and participants; saving
// creates or updates it, "Iniciar Rifa" starts a draw with the edits
// without saving.
class RaffleEditorScreen : public live::LiveEditorScreen {
    Q_OBJECT
public:
    RaffleEditorScreen(RaffleModel raffle, bool isNew, QWidget* parent = nullptr);

    std::optional<RaffleModel> buildValidatedRaffle();
    void openDrawScreen() { play(); }
    bool isNew() const { return isNew_; }

protected:
    std::optional<live::StoreStatus> persist() override;
    void play() override;
    QString missingText() const override { return QStringLiteral("esta rifa ya no existe"); }

private:
    RaffleModel raffle_;
    bool isNew_;
};

}  // namespace vorela
