/*
 * Shows the stored wheels as cards and routes clicks to the editor or to deletion. Storage is the
 * source of truth: a save in the editor and a deletion both lead back to a reload, which reads the
 * list again and builds new cards. Creating and opening share one path that differs only in the
 * wheel passed and the new flag.
 */
#include "modules/challenge_wheel/screens/challenge_wheels_screen.h"

#include "core/theme/palette.h"
#include "modules/challenge_wheel/screens/challenge_wheel_editor_screen.h"
#include "ui/kit/buttons.h"

namespace vorela {

namespace {
// A free function, because the base constructor needs the configuration before this screen's own
// members exist.
live::LiveListScreen::Config wheelListConfig() {
    live::LiveListScreen::Config c;
    c.headerTitle = QStringLiteral("Ruleta de Retos");
    c.heading = QStringLiteral("Mis Ruletas");
    c.subheading = QStringLiteral("Crea ruletas distintas para cada tipo de live.");
    c.empty = {QStringLiteral(":/assets/icons/ruleta.png"), 90, QStringLiteral("Aún no tienes ruletas"), 18,
               QStringLiteral("Crea tu primera ruleta personalizada para tus transmisiones en vivo."),
               QStringLiteral("Crear mi primera ruleta"), QStringLiteral("add")};
    c.floatingLabel = QStringLiteral("Nueva");
    c.cardSpacing = 14;
    c.overlayOpacity = 0.72;
    c.toolName = QStringLiteral("Ruleta");
    c.pluralNoun = QStringLiteral("ruletas");
    return c;
}
}  // namespace

ChallengeWheelsScreen::ChallengeWheelsScreen(QWidget* parent) : LiveListScreen(wheelListConfig(), parent) {
    reload();
}

void ChallengeWheelsScreen::reload() {
    const live::ListLoad<ChallengeWheelModel> load = storage_.getWheels();
    wheels_ = load.records;
    QList<QWidget*> cards;
    for (const ChallengeWheelModel& wheel : wheels_) {
        auto* card = new live::LiveListCard(QStringLiteral(":/assets/icons/ruleta.png"), 58);
        card->setTitle(wheel.name, 16, 900);
        card->setSubtitle(QStringLiteral("%1 opciones").arg(wheel.options.size()));
        auto* remove = new IconButton(QStringLiteral("delete_outline"), QStringLiteral("Eliminar ruleta"), card);
        remove->setIconColor(QColor(0xFF, 0x52, 0x52));
        card->addAction(remove);
        // Both lambdas capture the wheel by value: the loop's reference points into a list that
        // the next reload replaces.
        connect(remove, &QAbstractButton::clicked, this, [this, wheel] { deleteWheel(wheel); });
        connect(card, &live::LiveListCard::clicked, this, [this, wheel] { openWheel(wheel); });
        cards << card;
    }
    showCards(cards, load.damaged, load.skipped);
}

void ChallengeWheelsScreen::createWheel() { openEditor(ChallengeWheelModel::empty(), true); }

void ChallengeWheelsScreen::openWheel(const ChallengeWheelModel& wheel) { openEditor(wheel, false); }

void ChallengeWheelsScreen::openEditor(const ChallengeWheelModel& wheel, bool isNew) {
    auto* editor = new ChallengeWheelEditorScreen(wheel, isNew);
    connect(editor, &live::LiveEditorScreen::saved, this, &ChallengeWheelsScreen::reload);
    push(editor);
}

void ChallengeWheelsScreen::deleteWheel(const ChallengeWheelModel& wheel) {
    int removedAt = -1;
    const live::StoreStatus status = storage_.deleteWheel(wheel.id, &removedAt);
    // Reloading comes before the status check, so the cards match storage after a failed deletion
    // too.
    reload();
    if (status != live::StoreStatus::ok) {
        reportFailure(status, QStringLiteral("eliminar la ruleta"));
        return;
    }
    // The undo closure holds its own copies of the storage service, the wheel and its former
    // position, so it does not depend on this screen or on the list just reloaded.
    const ChallengeWheelStorageService storage = storage_;
    offerUndo(QStringLiteral("Ruleta eliminada."),
              [storage, wheel, removedAt] { return storage.restoreWheel(wheel, removedAt); });
}

}  // namespace vorela
