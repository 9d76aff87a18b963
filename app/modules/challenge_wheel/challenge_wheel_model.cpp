/*
 * Builds, copies and converts the wheel value. Both JSON directions go through the shared named
 * list helpers, which are given the same "options" key, so what one writes the other finds.
 */
#include "modules/challenge_wheel/challenge_wheel_model.h"

#include "core/platform/services.h"
#include "modules/live_kit/named_list_json.h"

namespace vorela {

ChallengeWheelModel ChallengeWheelModel::empty() {
    // One clock reading fills both dates, so a new wheel starts with createdAt equal to updatedAt.
    const QDateTime now = services().clock->now();
    return {live::newRecordId(), QString(), {}, now, now};
}

// The id and createdAt carry over. nullopt keeps a value, while an empty name or list replaces it.
ChallengeWheelModel ChallengeWheelModel::copyWith(const QDateTime& updated, std::optional<QString> newName,
                                                  std::optional<QStringList> newOptions) const {
    ChallengeWheelModel copy = *this;
    copy.updatedAt = updated;
    if (newName) copy.name = *newName;
    if (newOptions) copy.options = *newOptions;
    return copy;
}

live::Json ChallengeWheelModel::toJson() const {
    return live::namedListToJson({id, name, options, createdAt, updatedAt}, "options");
}

std::optional<ChallengeWheelModel> ChallengeWheelModel::fromJson(const live::Json& json) {
    const auto fields = live::namedListFromJson(json, "options");
    if (!fields) return std::nullopt;
    return ChallengeWheelModel{fields->id, fields->name, fields->entries, fields->createdAt, fields->updatedAt};
}

}  // namespace vorela
