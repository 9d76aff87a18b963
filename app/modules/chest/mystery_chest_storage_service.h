#pragma once

#include "modules/chest/mystery_chest_model.h"
#include "modules/live_kit/stored_records.h"

namespace vorela {

// The stored chest collections under "glimora_mystery_chests_v1". Holds no
// state; every call reads the store afresh. Reads are lenient and sorted by
// updatedAt, newest first; a save replaces the collection with the same id in
// place or puts a new one at the front, then writes the whole list in that
// order. Elements that cannot be read are kept, after the others.
class MysteryChestStorageService {
public:
    static QString preferenceKey() { return QStringLiteral("glimora_mystery_chests_v1"); }

    explicit MysteryChestStorageService(PreferenceStore* prefs = nullptr);

    live::ListLoad<MysteryChestModel> loadChests() const;
    live::StoreStatus saveChest(const MysteryChestModel& chest) const;
    live::StoreStatus deleteChest(const QString& id, int* removedAt = nullptr) const;
    // Puts a deleted collection back ("Deshacer").
    live::StoreStatus restoreChest(const MysteryChestModel& chest, int index) const;

private:
    live::StoredRecords<MysteryChestModel> read() const;
    live::StoreStatus write(const live::StoredRecords<MysteryChestModel>& stored) const;

    live::JsonListStore store_;
};

}  // namespace vorela
