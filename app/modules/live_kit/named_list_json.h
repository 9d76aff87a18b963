#pragma once

#include <QDateTime>
#include <QStringList>
#include <optional>

#include "modules/live_kit/json_list_store.h"

namespace vorela::live {

// The fields the wheel and raffle records share; `entries` is stored under
// the record's own key ("options", "participants").
struct NamedListFields {
    QString id;
    QString name;
    QStringList entries;
    QDateTime createdAt;
    QDateTime updatedAt;
};

// {"id","name",<entriesKey>,"createdAt","updatedAt"} in this order.
Json namedListToJson(const NamedListFields& fields, const char* entriesKey);
// Strict reading: nothing when a key is missing or of the wrong type, an
// entry is not a text, the id is empty or a date does not parse.
std::optional<NamedListFields> namedListFromJson(const Json& json, const char* entriesKey);

// The texts of a JSON array of strings under key; nothing when it is not one.
std::optional<QStringList> jsonTextList(const Json& object, const char* key);

// A new record's id: the clock's time in microseconds since the epoch.
QString newRecordId();

}  // namespace vorela::live
