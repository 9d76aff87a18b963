#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "modules/live_kit/json_list_store.h"

namespace vorela {

// A mystery chest collection: rewards (or challenges, penalties) dealt at
// random into 1 to 9 chests on the play screen.
struct MysteryChestModel {
    static constexpr int kDefaultChestCount = 3;
    static QString defaultName() { return QStringLiteral("Baúl misterioso"); }

    QString id;
    QString name;
    int chestCount = kDefaultChestCount;  // 1..9
    QStringList rewards;
    QDateTime createdAt;
    QDateTime updatedAt;

    // {"id","name","chestCount","rewards","createdAt","updatedAt"} in this order.
    live::Json toJson() const;
    // Lenient reading: a missing or null "name" is "Baúl misterioso", a
    // missing "chestCount" 3 (any number is clamped to 1..9 and truncated),
    // rewards in their text form without blank ones, missing or unreadable
    // dates the current moment. Nothing (an unreadable element) when the
    // value is not an object, the id is missing or empty, or "id", "name",
    // "chestCount" or "rewards" has the wrong type.
    static std::optional<MysteryChestModel> fromJson(const live::Json& json);

    friend bool operator==(const MysteryChestModel&, const MysteryChestModel&) = default;
};

// A stored chest count as a number of chests: clamped to 1..9 as a double
// before it becomes an integer (so 1e300 is 9), truncated; 3 when it is not
// a finite number.
int clampChestCount(double stored);

}  // namespace vorela
