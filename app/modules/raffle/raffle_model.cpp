/*
 * Creates, copies and converts raffle records. The JSON work is left to the shared named-list
 * helpers, with this type supplying the key of its entries.
 */
#include "modules/raffle/raffle_model.h"

#include "core/platform/services.h"
#include "modules/live_kit/named_list_json.h"

namespace vorela {

RaffleModel RaffleModel::empty() {
    // The clock is read once so that createdAt and updatedAt start out equal.
    const QDateTime now = services().clock->now();
    return {live::newRecordId(), QString(), {}, now, now};
}

RaffleModel RaffleModel::copyWith(const QDateTime& updated, std::optional<QString> newName,
                                  std::optional<QStringList> newParticipants) const {
    RaffleModel copy = *this;
    copy.updatedAt = updated;
    // An absent optional keeps the old value, while a present but empty one does overwrite it.
    if (newName) copy.name = *newName;
    if (newParticipants) copy.participants = *newParticipants;
    return copy;
}

live::Json RaffleModel::toJson() const {
    // The entries key must match the one in fromJson, or saved raffles could not be read back.
    return live::namedListToJson({id, name, participants, createdAt, updatedAt}, "participants");
}

std::optional<RaffleModel> RaffleModel::fromJson(const live::Json& json) {
    const auto fields = live::namedListFromJson(json, "participants");
    if (!fields) return std::nullopt;
    return RaffleModel{fields->id, fields->name, fields->entries, fields->createdAt, fields->updatedAt};
}

}  // namespace vorela
