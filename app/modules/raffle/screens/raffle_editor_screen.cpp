/*
 * Edits a raffle's name and participants, and saves them or starts a draw with them. Both paths go
 * through buildValidatedRaffle(), which reads the fields, shows a message for the first problem
 * found and returns nothing in that case. The stored copy in raffle_ changes only after a
 * successful save.
 */
#include "modules/raffle/screens/raffle_editor_screen.h"

#include "core/platform/services.h"
#include "modules/live_kit/widgets/capped_fields.h"
#include "modules/raffle/raffle_storage_service.h"
#include "modules/raffle/screens/raffle_draw_screen.h"

namespace vorela {

RaffleEditorScreen::RaffleEditorScreen(RaffleModel raffle, bool isNew, QWidget* parent)
    : LiveEditorScreen({isNew ? QStringLiteral("Nueva Rifa") : QStringLiteral("Editar Rifa"), 18, false, true, 0.74},
                       parent),
      raffle_(std::move(raffle)),
      isNew_(isNew) {
    addNameSection(QStringLiteral("Nombre de la rifa"), 16, QStringLiteral("Ejemplo: Rifa sala pública"), raffle_.name);
    addEntriesSection({QStringLiteral("Participantes"), QStringLiteral("Nombre del participante"),
                       QStringLiteral("Editar participante"), QStringLiteral("Sin participantes todavía."), 16, false},
                      raffle_.participants);
    addPlayButton(QStringLiteral("Iniciar Rifa"), QStringLiteral(":/assets/icons/rifa.png"));
}

std::optional<RaffleModel> RaffleEditorScreen::buildValidatedRaffle() {
    const QString name = nameField()->text().trimmed();
    const QStringList participants = entriesEditor()->cleanedEntries();
    if (name.isEmpty()) {
        showMessage(QStringLiteral("Escribe un nombre para la rifa."));
        return std::nullopt;
    }
    if (participants.size() < 2) {
        showMessage(QStringLiteral("Agrega al menos 2 participantes."));
        return std::nullopt;
    }
    // Builds on raffle_ but leaves it untouched, so a failed save or a draw without saving does
    // not alter it.
    return raffle_.copyWith(services().clock->now(), name, participants);
}

std::optional<live::StoreStatus> RaffleEditorScreen::persist() {
    const std::optional<RaffleModel> raffle = buildValidatedRaffle();
    // An empty result means validation stopped the save and has already shown its message; storage
    // was not called.
    if (!raffle) return std::nullopt;
    const RaffleStorageService storage;
    const live::StoreStatus status = isNew_ ? storage.createRaffle(*raffle) : storage.updateRaffle(*raffle);
    // Clearing isNew_ makes the next save update this raffle instead of creating a second one.
    if (status == live::StoreStatus::ok) {
        raffle_ = *raffle;
        isNew_ = false;
    }
    return status;
}

void RaffleEditorScreen::play() {
    const std::optional<RaffleModel> raffle = buildValidatedRaffle();
    if (raffle) push(new RaffleDrawScreen(*raffle));
}

}  // namespace vorela
