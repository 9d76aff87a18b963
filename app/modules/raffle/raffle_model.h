#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "modules/live_kit/json_list_store.h"

namespace vorela {

// A named list of participants drawn by elimination. Equal names may repeat
// and count as separate entries.
struct RaffleModel {
    QString id;  // creation time in microseconds since the epoch, decimal
    QString name;
    QStringList participants;
    QDateTime createdAt;
    QDateTime updatedAt;

    // A fresh raffle for the editor: id and both dates from the clock now.
    static RaffleModel empty();
    RaffleModel copyWith(const QDateTime& updatedAt, std::optional<QString> name = std::nullopt,
                         std::optional<QStringList> participants = std::nullopt) const;

    // {"id","name","participants","createdAt","updatedAt"} in this order.
    live::Json toJson() const;
    // Nothing when a key is missing or of the wrong type, a participant is not a
    // text or a date does not parse.
    static std::optional<RaffleModel> fromJson(const live::Json& json);

    friend bool operator==(const RaffleModel&, const RaffleModel&) = default;
};

}  // namespace vorela
