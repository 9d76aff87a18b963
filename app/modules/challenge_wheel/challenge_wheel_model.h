#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "modules/live_kit/json_list_store.h"

namespace vorela {

// A named list of challenges spun on the wheel. The first option is
// segment 0, drawn first clockwise from 12 o'clock.
struct ChallengeWheelModel {
    QString id;  // creation time in microseconds since the epoch, decimal
    QString name;
    QStringList options;
    QDateTime createdAt;
    QDateTime updatedAt;

    // A fresh wheel for the editor: id and both dates from the clock now.
    static ChallengeWheelModel empty();
    ChallengeWheelModel copyWith(const QDateTime& updatedAt, std::optional<QString> name = std::nullopt,
                                 std::optional<QStringList> options = std::nullopt) const;

    // {"id","name","options","createdAt","updatedAt"} in this order.
    live::Json toJson() const;
    // Nothing when a key is missing or of the wrong type, an option is not a
    // text or a date does not parse.
    static std::optional<ChallengeWheelModel> fromJson(const live::Json& json);

    friend bool operator==(const ChallengeWheelModel&, const ChallengeWheelModel&) = default;
};

}  // namespace vorela
