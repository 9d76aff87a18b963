#pragma once

#include "modules/challenge_wheel/challenge_wheel_model.h"
#include "modules/live_kit/stored_records.h"

namespace vorela {

// The stored wheels under "challenge_wheels": one JSON array in list order.
// Holds no state; every call reads the store afresh and each change is one
// read-change-write. Elements that cannot be read are left out of the list
// but kept in the stored text; a stored text that is not an array reads as
// an empty, damaged list and is backed up before the next write.
class ChallengeWheelStorageService {
public:
    static QString preferenceKey() { return QStringLiteral("challenge_wheels"); }

    explicit ChallengeWheelStorageService(PreferenceStore* prefs = nullptr);

    live::ListLoad<ChallengeWheelModel> getWheels() const;
    live::StoreStatus saveWheels(const QList<ChallengeWheelModel>& wheels) const;
    // Appends the wheel at the end.
    live::StoreStatus createWheel(const ChallengeWheelModel& wheel) const;
    // Replaces the stored wheel with the same id, in place, with updatedAt
    // now; notFound when it is not stored.
    live::StoreStatus updateWheel(const ChallengeWheelModel& wheel) const;
    live::StoreStatus deleteWheel(const QString& id, int* removedAt = nullptr) const;
    // Puts a deleted wheel back where it was ("Deshacer").
    live::StoreStatus restoreWheel(const ChallengeWheelModel& wheel, int index) const;

private:
    live::OrderedRecordStore<ChallengeWheelModel> store_;
};

}  // namespace vorela
