/*
 * Builds the form for one chest collection and turns its fields back into a record. The
 * constructor fixes the id and creation date and fills two cards from the given model, or from
 * defaults when there is none. Clicks on the chips go through setChestCount(), while the name and
 * rewards stay in their widgets until persist() reads them, checks them and hands one complete
 * model to storage.
 */
#include "modules/chest/screens/mystery_chest_editor_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/platform/services.h"
#include "core/theme/palette.h"
#include "modules/chest/mystery_chest_storage_service.h"
#include "modules/live_kit/named_list_json.h"
#include "modules/live_kit/widgets/capped_fields.h"
#include "modules/live_kit/widgets/live_cards.h"

namespace vorela {

namespace {
QString fieldStyle() {
    return QStringLiteral(
        "QLineEdit, QPlainTextEdit { background-color: rgba(7, 7, 26, 133); border: 1px solid rgba(0, 200, 255, 64); }"
        "QLineEdit:focus, QPlainTextEdit:focus { border: 1px solid rgba(255, 47, 175, 166); }");
}
}  // namespace

MysteryChestEditorScreen::MysteryChestEditorScreen(std::optional<MysteryChestModel> chest, QWidget* parent)
    : LiveEditorScreen({chest ? QStringLiteral("Editar baúl") : QStringLiteral("Nuevo baúl"), 24, true, false, 0.76},
                       parent),
      editing_(chest.has_value()),
      id_(chest ? chest->id : live::newRecordId()),
      createdAt_(chest ? chest->createdAt : QDateTime()),
      chestCount_(chest ? chest->chestCount : MysteryChestModel::kDefaultChestCount) {
    // Set on the screen, the sheet cascades to every line edit and text box inside it, so the
    // fields need no style of their own.
    setStyleSheet(fieldStyle());
    auto* first = new live::SectionCard(this);
    addNameSection(QStringLiteral("Nombre"), 14, QStringLiteral("Ej: Baúl de retos"),
                   chest ? chest->name : QStringLiteral("Baúl de live"), first->column());
    first->column()->addWidget(live::makeSectionTitle(QStringLiteral("Cantidad de baúles"), 14, first));
    auto* chipsRow = new QHBoxLayout;
    chipsRow->setSpacing(8);
    for (int count = 1; count <= 9; ++count) {
        auto* chip = new live::ChoiceChip(QString::number(count), first);
        chip->setChecked(count == chestCount_);
        connect(chip, &QAbstractButton::clicked, this, [this, count] { setChestCount(count); });
        chips_ << chip;
        chipsRow->addWidget(chip);
    }
    chipsRow->addStretch();
    first->column()->addLayout(chipsRow);
    column()->addWidget(first);

    auto* second = new live::SectionCard(this);
    addEntriesSection({QStringLiteral("Recompensas, retos o castigos"), QStringLiteral("Ej: Canta 20 segundos"),
                       QStringLiteral("Editar recompensa"), QStringLiteral("Sin recompensas todavía."), 14, true},
                      chest ? chest->rewards : QStringList(), second->column());
    column()->addWidget(second);
    column()->addStretch();
}

// Chip i stands for i + 1 chests: a count of 12 becomes 9 and lights index 8. Setting every chip
// again leaves exactly one lit.
void MysteryChestEditorScreen::setChestCount(int count) {
    chestCount_ = std::clamp(count, 1, 9);
    for (int i = 0; i < chips_.size(); ++i) chips_[i]->setChecked(i + 1 == chestCount_);
}

std::optional<live::StoreStatus> MysteryChestEditorScreen::persist() {
    QString name = nameField()->text().trimmed();
    if (name.isEmpty()) name = MysteryChestModel::defaultName();
    const QStringList rewards = entriesEditor()->cleanedEntries();
    // Without a reward there is nothing to deal, so the form asks for one and returns nullopt
    // before storage is touched.
    if (rewards.isEmpty()) {
        showMessage(QStringLiteral("Agrega al menos una recompensa."));
        return std::nullopt;
    }
    const QDateTime now = services().clock->now();
    const MysteryChestModel chest{id_, name, chestCount_, rewards, createdAt_.isValid() ? createdAt_ : now, now};
    const live::StoreStatus status = MysteryChestStorageService().saveChest(chest);
    // Kept only after a successful save, so a second save from the same open editor retains the
    // first creation date and moves just the last one.
    if (status == live::StoreStatus::ok) createdAt_ = chest.createdAt;
    return status;
}

}  // namespace vorela
