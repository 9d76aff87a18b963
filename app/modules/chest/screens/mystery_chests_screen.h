#pragma once

#include "modules/chest/mystery_chest_model.h"
#include "modules/chest/mystery_chest_storage_service.h"
#include "modules/live_kit/widgets/live_list_screen.h"

namespace vorela {

// "Baúl Misterioso": the stored collections, newest change first; each card
// plays, edits or deletes (at once, with "Deshacer").
class MysteryChestsScreen : public live::LiveListScreen {
    Q_OBJECT
public:
    explicit MysteryChestsScreen(QWidget* parent = nullptr);

    void reload() override;
    void createNew() override { openEditor(std::nullopt); }
    void openEditor(const std::optional<MysteryChestModel>& chest);
    void playChest(const MysteryChestModel& chest);
    void deleteChest(const MysteryChestModel& chest);
    const QList<MysteryChestModel>& chests() const { return chests_; }

private:
    MysteryChestStorageService storage_;
    QList<MysteryChestModel> chests_;
};

}  // namespace vorela
