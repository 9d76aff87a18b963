/*
 * Lists the stored chest collections as cards and leads from each to playing, editing or deleting
 * it. Everything passes through reload(), which reads storage and rebuilds all the cards; it runs
 * at construction, after an editor closes and after a delete attempt. The cards' buttons carry
 * their own copy of the record, so the play and editor screens start from what the list last
 * loaded.
 */
#include "modules/chest/screens/mystery_chests_screen.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

#include "core/theme/palette.h"
#include "modules/chest/screens/mystery_chest_editor_screen.h"
#include "modules/chest/screens/mystery_chest_play_screen.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"

namespace vorela {

namespace {
live::LiveListScreen::Config chestListConfig() {
    live::LiveListScreen::Config c;
    c.headerTitle = QStringLiteral("Baúl Misterioso");
    c.headerTitlePixelSize = 25;
    c.headerSubtitle = QStringLiteral("Listas guardadas para lives");
    c.empty = {QStringLiteral(":/assets/images/mystery_chest_closed.png"), 130, QStringLiteral("Crea tu primer baúl"),
               22, QStringLiteral("Agrega recompensas, retos o castigos para abrirlos durante el live."),
               QStringLiteral("Crear baúl"), QStringLiteral("add")};
    c.floatingLabel = QStringLiteral("Nuevo baúl");
    c.floatingAlways = true;
    c.cardSpacing = 12;
    c.overlayOpacity = 0.76;
    c.toolName = QStringLiteral("Baúl");
    c.pluralNoun = QStringLiteral("colecciones");
    return c;
}
}  // namespace

// The configuration comes from a free function because the base class needs it before this class's
// members exist. The first reload() waits for the body, when storage_ is ready.
MysteryChestsScreen::MysteryChestsScreen(QWidget* parent) : LiveListScreen(chestListConfig(), parent) { reload(); }

void MysteryChestsScreen::reload() {
    const live::ListLoad<MysteryChestModel> load = storage_.loadChests();
    chests_ = load.records;
    QList<QWidget*> cards;
    for (const MysteryChestModel& chest : chests_) {
        auto* card = new live::LiveListCard(QStringLiteral(":/assets/images/mystery_chest_closed.png"), 78);
        // The card itself takes no clicks; its actions belong to the three buttons in the bottom
        // row.
        card->setClickable(false);
        card->setTitle(chest.name, 17, 900);
        // A collection of 5 chests and 12 rewards reads "5 baúles • 12 recompensas". The two
        // numbers are independent: there may be fewer rewards than chests.
        card->setSubtitle(QStringLiteral("%1 baúles • %2 recompensas").arg(chest.chestCount).arg(chest.rewards.size()));
        auto* row = new QWidget(card);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 4, 0, 0);
        rowLayout->setSpacing(6);
        auto* play = new FilledButton(QStringLiteral("Jugar"), row);
        play->setIcon(materialIcon(QStringLiteral("play_arrow"), Qt::white, 20));
        play->setMinimumHeight(42);
        // Only the play button stretches, so it takes the width the two icon buttons leave.
        rowLayout->addWidget(play, 1);
        auto* edit = new IconButton(QStringLiteral("edit"), QStringLiteral("Editar baúl"), row);
        edit->setIconColor(palette::color(palette::cyan));
        auto* remove = new IconButton(QStringLiteral("delete_outline"), QStringLiteral("Eliminar baúl"), row);
        remove->setIconColor(QColor(0xFF, 0x52, 0x52));
        rowLayout->addWidget(edit);
        rowLayout->addWidget(remove);
        card->setBottomRow(row);
        // The record is captured by value: a reference into chests_ would dangle once the next
        // reload() replaces the list.
        connect(play, &QPushButton::clicked, this, [this, chest] { playChest(chest); });
        connect(edit, &QAbstractButton::clicked, this, [this, chest] { openEditor(chest); });
        connect(remove, &QAbstractButton::clicked, this, [this, chest] { deleteChest(chest); });
        cards << card;
    }
    // The damaged and skipped results go along with the cards, so the base screen learns of
    // records that could not be listed.
    showCards(cards, load.damaged, load.skipped);
}

// An empty value opens the editor for a new collection, which gets its id there; a filled one
// edits that record under its existing id.
void MysteryChestsScreen::openEditor(const std::optional<MysteryChestModel>& chest) {
    auto* editor = new MysteryChestEditorScreen(chest);
    // The list reloads whenever the editor closes, saved or not.
    QPointer<MysteryChestsScreen> self(this);
    connect(editor, &Screen::unmounted, this, [self] {
        if (self) self->reload();
    });
    push(editor);
}

void MysteryChestsScreen::playChest(const MysteryChestModel& chest) { push(new MysteryChestPlayScreen(chest)); }

void MysteryChestsScreen::deleteChest(const MysteryChestModel& chest) {
    int removedAt = -1;
    const live::StoreStatus status = storage_.deleteChest(chest.id, &removedAt);
    // Reloads before looking at the status, so after a failure too the cards show what storage
    // really holds.
    reload();
    if (status != live::StoreStatus::ok) {
        reportFailure(status, QStringLiteral("eliminar el baúl"));
        return;
    }
    // The undo works on copies of the storage service, the record and its old position, not on
    // this screen, so it does not depend on the list still being open. removedAt is filled in by
    // the delete and handed back to restoreChest().
    const MysteryChestStorageService storage = storage_;
    offerUndo(QStringLiteral("Baúl eliminado."),
              [storage, chest, removedAt] { return storage.restoreChest(chest, removedAt); });
}

}  // namespace vorela
