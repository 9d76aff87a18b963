/*
 * Edits one wheel held as a working copy and hands it either to storage or to a spin screen.
 * Saving and playing both go through the same validation, which reads the widgets afresh each
 * time. The stored copy and the new/existing flag change only after a successful save or when the
 * spin screen reports a changed wheel.
 */
#include "modules/challenge_wheel/screens/challenge_wheel_editor_screen.h"

#include "core/platform/services.h"
#include "modules/challenge_wheel/challenge_wheel_storage_service.h"
#include "modules/challenge_wheel/screens/challenge_spin_screen.h"
#include "modules/live_kit/widgets/capped_fields.h"
#include "modules/live_kit/widgets/entries_editor.h"

namespace vorela {

ChallengeWheelEditorScreen::ChallengeWheelEditorScreen(ChallengeWheelModel wheel, bool isNew, QWidget* parent)
    : LiveEditorScreen({isNew ? QStringLiteral("Nueva Ruleta") : QStringLiteral("Editar Ruleta"), 18, false, false,
                        0.76},
                       parent),
      wheel_(std::move(wheel)),
      isNew_(isNew) {
    // The fields are filled from the member, since the constructor's parameter has already been
    // moved from.
    addNameSection(QStringLiteral("Nombre de la ruleta"), 16, QStringLiteral("Ejemplo: Ruleta sala pública"),
                   wheel_.name);
    addEntriesSection({QStringLiteral("Opciones"), QStringLiteral("Escribe una opción"), QStringLiteral("Editar opción"),
                       QStringLiteral("Sin opciones todavía."), 16, false},
                      wheel_.options);
    addPlayButton(QStringLiteral("Girar Ruleta"), QStringLiteral("casino"));
}

std::optional<ChallengeWheelModel> ChallengeWheelEditorScreen::buildValidatedWheel() {
    const QString name = nameField()->text().trimmed();
    const QStringList options = entriesEditor()->cleanedEntries();
    // The name was trimmed first, so one made only of spaces counts as empty. With both inputs
    // wrong, only this message appears.
    if (name.isEmpty()) {
        showMessage(QStringLiteral("Escribe un nombre para la ruleta."));
        return std::nullopt;
    }
    if (options.size() < 2) {
        showMessage(QStringLiteral("Agrega al menos 2 opciones."));
        return std::nullopt;
    }
    return wheel_.copyWith(services().clock->now(), name, options);
}

std::optional<live::StoreStatus> ChallengeWheelEditorScreen::persist() {
    const std::optional<ChallengeWheelModel> wheel = buildValidatedWheel();
    // An empty result means nothing was sent to storage, as opposed to a status that reports a
    // failed attempt.
    if (!wheel) return std::nullopt;
    const ChallengeWheelStorageService storage;
    const live::StoreStatus status = isNew_ ? storage.createWheel(*wheel) : storage.updateWheel(*wheel);
    // After a failure both members keep their values, so a retry of a new wheel is again a create.
    if (status == live::StoreStatus::ok) {
        // A second save from this editor updates what the first one created.
        wheel_ = *wheel;
        isNew_ = false;
    }
    return status;
}

void ChallengeWheelEditorScreen::play() {
    const std::optional<ChallengeWheelModel> wheel = buildValidatedWheel();
    if (!wheel) return;
    auto* spin = new ChallengeSpinScreen(*wheel);
    // With this editor as context, Qt drops the connection when the editor is destroyed, so the
    // lambda never runs on a dead object.
    connect(spin, &ChallengeSpinScreen::wheelChanged, this, [this](const ChallengeWheelModel& changed) {
        // "Quitar de la ruleta" saved the wheel: the editor shows what is stored.
        wheel_ = changed;
        isNew_ = false;
        entriesEditor()->setEntries(changed.options);
    });
    push(spin);
}

}  // namespace vorela
