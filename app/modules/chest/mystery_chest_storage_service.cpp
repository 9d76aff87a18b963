/*
 * Keeps the chest collections in one preference entry. Each change is a full cycle: read and sort
 * the whole list, alter it in memory, write all of it back. Nothing is cached or locked between
 * the read and the write, so the last writer's list is the one that stays.
 */
#include "modules/chest/mystery_chest_storage_service.h"

namespace vorela {

MysteryChestStorageService::MysteryChestStorageService(PreferenceStore* prefs) : store_(preferenceKey(), prefs) {}

live::StoredRecords<MysteryChestModel> MysteryChestStorageService::read() const {
    live::StoredRecords<MysteryChestModel> stored(store_.read());
    stored.sortRecords([](const MysteryChestModel& a, const MysteryChestModel& b) { return a.updatedAt > b.updatedAt; });
    return stored;
}

live::StoreStatus MysteryChestStorageService::write(const live::StoredRecords<MysteryChestModel>& stored) const {
    return store_.write(stored.elements()) ? live::StoreStatus::ok : live::StoreStatus::writeFailed;
}

live::ListLoad<MysteryChestModel> MysteryChestStorageService::loadChests() const { return live::loadOf(read()); }

live::StoreStatus MysteryChestStorageService::saveChest(const MysteryChestModel& chest) const {
    live::StoredRecords<MysteryChestModel> stored = read();
    // A replace count of 0 means the id is new.
    if (stored.replace(chest.id, [&](const MysteryChestModel&) { return chest; }) == 0) stored.prepend(chest);
    return write(stored);
}

live::StoreStatus MysteryChestStorageService::deleteChest(const QString& id, int* removedAt) const {
    live::StoredRecords<MysteryChestModel> stored = read();
    // The position must be taken before the removal; it is the index restoreChest expects.
    if (removedAt) *removedAt = stored.indexOf(id);
    if (stored.remove(id) == 0) return live::StoreStatus::notFound;
    return write(stored);
}

live::StoreStatus MysteryChestStorageService::restoreChest(const MysteryChestModel& chest, int index) const {
    live::StoredRecords<MysteryChestModel> stored = read();
    // A collection already back in the list is left alone, so undoing twice adds no duplicate and
    // writes nothing.
    if (stored.indexOf(chest.id) >= 0) return live::StoreStatus::ok;
    stored.insertAt(index, chest);
    return write(stored);
}

}  // namespace vorela
