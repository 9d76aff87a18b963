/*
 * Forwards raffle loading and changes to an ordered record store bound to the raffles key, and
 * returns that store's status to the caller.
 */
#include "modules/raffle/raffle_storage_service.h"

#include "core/platform/services.h"

namespace vorela {

// preferenceKey is static, so it can be used here before the object is fully built.
RaffleStorageService::RaffleStorageService(PreferenceStore* prefs) : store_(preferenceKey(), prefs) {}

live::ListLoad<RaffleModel> RaffleStorageService::getRaffles() const { return store_.load(); }

live::StoreStatus RaffleStorageService::saveRaffles(const QList<RaffleModel>& raffles) const {
    return store_.saveAll(raffles);
}

live::StoreStatus RaffleStorageService::createRaffle(const RaffleModel& raffle) const {
    return store_.create(raffle);
}

live::StoreStatus RaffleStorageService::updateRaffle(const RaffleModel& raffle) const {
    // The time of the change comes from the service clock, not from the raffle passed in.
    return store_.update(raffle, services().clock->now());
}

live::StoreStatus RaffleStorageService::deleteRaffle(const QString& id, int* removedAt) const {
    return store_.remove(id, removedAt);
}

live::StoreStatus RaffleStorageService::restoreRaffle(const RaffleModel& raffle, int index) const {
    return store_.restore(raffle, index);
}

}  // namespace vorela
