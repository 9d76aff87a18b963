/*
 * Shows the stored raffles as a list of cards and passes edits and deletions on to the storage
 * service. reload() is the centre: the constructor, a deletion and the editor's saved signal lead
 * to it, and it builds the cards anew from a fresh read. The cards' handlers carry their own copy
 * of a raffle, so they do not depend on raffles_, which the next reload replaces.
 */
#include "modules/raffle/screens/raffles_screen.h"

#include "core/theme/palette.h"
#include "modules/raffle/screens/raffle_editor_screen.h"
#include "ui/kit/buttons.h"

namespace vorela {

namespace {
live::LiveListScreen::Config raffleListConfig() {
    live::LiveListScreen::Config c;
    c.headerTitle = QStringLiteral("Rifas");
    c.headerTitlePixelSize = 22;
    c.heading = QStringLiteral("Mis Rifas");
    c.subheading = QStringLiteral("Crea rifas para tus espectadores.");
    c.empty = {QStringLiteral(":/assets/icons/rifa.png"), 92, QStringLiteral("Aún no tienes rifas"), 18,
               QStringLiteral("Crea una rifa personalizada para tus espectadores."),
               QStringLiteral("Crear mi primera rifa"), QStringLiteral("add")};
    c.floatingLabel = QStringLiteral("Nueva");
    c.cardSpacing = 14;
    c.neonScenery = true;
    c.toolName = QStringLiteral("Rifa");
    c.pluralNoun = QStringLiteral("rifas");
    return c;
}
}  // namespace

RafflesScreen::RafflesScreen(QWidget* parent) : LiveListScreen(raffleListConfig(), parent) { reload(); }

void RafflesScreen::reload() {
    const live::ListLoad<RaffleModel> load = storage_.getRaffles();
    raffles_ = load.records;
    QList<QWidget*> cards;
    for (const RaffleModel& raffle : raffles_) {
        auto* card = new live::LiveListCard(QStringLiteral(":/assets/icons/rifa.png"), 52);
        card->setTitle(raffle.name, 16, 800);
        // The name may be empty, and the fallback title is set beside it for that case.
        card->setTitleFallback(QStringLiteral("Nueva Rifa"));
        card->setSubtitle(QStringLiteral("%1 participantes").arg(raffle.participants.size()));
        auto* edit = new IconButton(QStringLiteral("edit"), QStringLiteral("Editar rifa"), card);
        edit->setIconColor(palette::color(palette::cyan));
        auto* remove = new IconButton(QStringLiteral("delete_outline"), QStringLiteral("Eliminar rifa"), card);
        remove->setIconColor(QColor(0xFF, 0x52, 0x52));
        card->addAction(edit);
        card->addAction(remove);
        // The raffle is captured by value because the loop variable is a reference into raffles_,
        // and a later reload() would leave it dangling.
        connect(edit, &QAbstractButton::clicked, this, [this, raffle] { openRaffle(raffle); });
        connect(remove, &QAbstractButton::clicked, this, [this, raffle] { deleteRaffle(raffle); });
        connect(card, &live::LiveListCard::clicked, this, [this, raffle] { openRaffle(raffle); });
        cards << card;
    }
    showCards(cards, load.damaged, load.skipped);
}

void RafflesScreen::createRaffle() { openEditor(RaffleModel::empty(), true); }

void RafflesScreen::openRaffle(const RaffleModel& raffle) { openEditor(raffle, false); }

void RafflesScreen::openEditor(const RaffleModel& raffle, bool isNew) {
    auto* editor = new RaffleEditorScreen(raffle, isNew);
    connect(editor, &live::LiveEditorScreen::saved, this, &RafflesScreen::reload);
    push(editor);
}

void RafflesScreen::deleteRaffle(const RaffleModel& raffle) {
    int removedAt = -1;
    const live::StoreStatus status = storage_.deleteRaffle(raffle.id, &removedAt);
    // The list is read again before the status is checked, so after a failed deletion too the
    // cards show what the storage really holds.
    reload();
    if (status != live::StoreStatus::ok) {
        reportFailure(status, QStringLiteral("eliminar la rifa"));
        return;
    }
    // The undo action keeps copies of the service, the raffle and its old position. It can then
    // run later without touching this screen or the parameter, and put the raffle back where it
    // was.
    const RaffleStorageService storage = storage_;
    offerUndo(QStringLiteral("Rifa eliminada."),
              [storage, raffle, removedAt] { return storage.restoreRaffle(raffle, removedAt); });
}

}  // namespace vorela
