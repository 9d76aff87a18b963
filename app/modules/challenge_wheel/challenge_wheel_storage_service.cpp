/*
 * Passes the wheel operations on to one record store opened on the "challenge_wheels" key, and
 * hands back its status unchanged for the caller to check.
 */
#include "modules/challenge_wheel/challenge_wheel_storage_service.h"

#include "core/platform/services.h"

namespace vorela {

ChallengeWheelStorageService::ChallengeWheelStorageService(PreferenceStore* prefs) : store_(preferenceKey(), prefs) {}

live::ListLoad<ChallengeWheelModel> ChallengeWheelStorageService::getWheels() const { return store_.load(); }

live::StoreStatus ChallengeWheelStorageService::saveWheels(const QList<ChallengeWheelModel>& wheels) const {
    return store_.saveAll(wheels);
}

live::StoreStatus ChallengeWheelStorageService::createWheel(const ChallengeWheelModel& wheel) const {
    return store_.create(wheel);
}

// The time of the change is read here, at the moment of the write.
live::StoreStatus ChallengeWheelStorageService::updateWheel(const ChallengeWheelModel& wheel) const {
    return store_.update(wheel, services().clock->now());
}

// The position reported through removedAt is the index restoreWheel needs to undo the deletion.
live::StoreStatus ChallengeWheelStorageService::deleteWheel(const QString& id, int* removedAt) const {
    return store_.remove(id, removedAt);
}

live::StoreStatus ChallengeWheelStorageService::restoreWheel(const ChallengeWheelModel& wheel, int index) const {
    return store_.restore(wheel, index);
}

}  // namespace vorela
