/*
 * Converts a chest collection to and from its stored JSON. Reading goes field by field: a field of
 * the wrong type rejects the whole element, while an absent or null one falls back to a default,
 * except the id, which has none. Dates are the lenient part and never cause a rejection. Reading
 * needs the clock from services(), since the current moment stands in for a date that cannot be
 * read.
 */
#include "modules/chest/mystery_chest_model.h"

#include <cmath>

#include "core/platform/services.h"
#include "modules/live_kit/stored_date.h"

namespace vorela {

int clampChestCount(double stored) {
    // NaN would pass through std::clamp unchanged, and converting it to int is undefined.
    // Infinities take the default of 3 too, not 1 or 9.
    if (!std::isfinite(stored)) return MysteryChestModel::kDefaultChestCount;
    // 0.4 is raised to 1 before truncation and 2.9 becomes 2.
    return int(std::trunc(std::clamp(stored, 1.0, 9.0)));
}

live::Json MysteryChestModel::toJson() const {
    live::Json json = live::Json::object();
    json["id"] = id.toStdString();
    json["name"] = name.toStdString();
    json["chestCount"] = chestCount;
    live::Json list = live::Json::array();
    for (const QString& reward : rewards) list.push_back(reward.toStdString());
    json["rewards"] = list;
    json["createdAt"] = live::formatStoredDate(createdAt).toStdString();
    json["updatedAt"] = live::formatStoredDate(updatedAt).toStdString();
    return json;
}

namespace {

// The value under key, or nothing when it is missing or null.
const live::Json* present(const live::Json& json, const char* key) {
    const auto it = json.find(key);
    return it == json.end() || it->is_null() ? nullptr : &*it;
}

QString textForm(const live::Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    // Other values keep their JSON spelling: 5 becomes "5", and a null element becomes the text
    // "null" rather than being dropped. The replace handler substitutes invalid UTF-8, where the
    // default one throws.
    return QString::fromStdString(value.dump(-1, ' ', false, live::Json::error_handler_t::replace));
}

QDateTime lenientDate(const live::Json& json, const char* key, const QDateTime& now) {
    const live::Json* value = present(json, key);
    if (!value || !value->is_string()) return now;
    return live::parseStoredDate(QString::fromStdString(value->get<std::string>())).value_or(now);
}

}  // namespace

std::optional<MysteryChestModel> MysteryChestModel::fromJson(const live::Json& json) {
    if (!json.is_object()) return std::nullopt;
    MysteryChestModel chest;
    const live::Json* id = present(json, "id");
    if (!id || !id->is_string()) return std::nullopt;
    chest.id = QString::fromStdString(id->get<std::string>());
    if (chest.id.isEmpty()) return std::nullopt;
    chest.name = defaultName();
    if (const live::Json* name = present(json, "name")) {
        if (!name->is_string()) return std::nullopt;
        // A stored empty name stays empty; the default is only for a missing or null one.
        chest.name = QString::fromStdString(name->get<std::string>());
    }
    if (const live::Json* count = present(json, "chestCount")) {
        if (!count->is_number()) return std::nullopt;
        chest.chestCount = clampChestCount(count->get<double>());
    }
    if (const live::Json* rewards = present(json, "rewards")) {
        if (!rewards->is_array()) return std::nullopt;
        for (const live::Json& reward : *rewards) {
            const QString text = textForm(reward);
            if (!text.trimmed().isEmpty()) chest.rewards << text;
        }
    }
    // Read once, so that two missing dates come out equal.
    const QDateTime now = services().clock->now();
    chest.createdAt = lenientDate(json, "createdAt", now);
    chest.updatedAt = lenientDate(json, "updatedAt", now);
    return chest;
}

}  // namespace vorela
