#pragma once

#include "modules/raffle/raffle_model.h"
#include "modules/live_kit/stored_records.h"

namespace vorela {

// The stored raffles under "raffles": one JSON array in list order.
// Holds no state; every call reads the store afresh and each change is one
// read-change-write. Elements that cannot be read are left out of the list
// but kept in the stored text; a stored text that is not an array reads as
// an empty, damaged list and is backed up before the next write.
class RaffleStorageService {
public:
    static QString preferenceKey() { return QStringLiteral("raffles"); }

    explicit RaffleStorageService(PreferenceStore* prefs = nullptr);

    live::ListLoad<RaffleModel> getRaffles() const;
    live::StoreStatus saveRaffles(const QList<RaffleModel>& raffles) const;
    // Appends the raffle at the end.
    live::StoreStatus createRaffle(const RaffleModel& raffle) const;
    // Replaces the stored raffle with the same id, in place, with updatedAt
    // now; notFound when it is not stored.
    live::StoreStatus updateRaffle(const RaffleModel& raffle) const;
    live::StoreStatus deleteRaffle(const QString& id, int* removedAt = nullptr) const;
    // Puts a deleted raffle back where it was ("Deshacer").
    live::StoreStatus restoreRaffle(const RaffleModel& raffle, int index) const;

private:
    live::OrderedRecordStore<RaffleModel> store_;
};

}  // namespace vorela
