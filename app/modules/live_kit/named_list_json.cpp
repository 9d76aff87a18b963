/*
 * Converts the shared list fields to a JSON object and back, using the stored-date text for both
 * dates. Both directions must be given the same entriesKey, since a record written under one key
 * reads as nothing under another.
 */
#include "modules/live_kit/named_list_json.h"

#include "core/platform/services.h"
#include "modules/live_kit/stored_date.h"

namespace vorela::live {

Json namedListToJson(const NamedListFields& fields, const char* entriesKey) {
    Json json = Json::object();
    // ordered_json keeps insertion order, so the order of these assignments is the key order in
    // the stored text.
    json["id"] = fields.id.toStdString();
    json["name"] = fields.name.toStdString();
    Json list = Json::array();
    for (const QString& entry : fields.entries) list.push_back(entry.toStdString());
    json[entriesKey] = list;
    json["createdAt"] = formatStoredDate(fields.createdAt).toStdString();
    json["updatedAt"] = formatStoredDate(fields.updatedAt).toStdString();
    return json;
}

std::optional<QStringList> jsonTextList(const Json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return std::nullopt;
    QStringList list;
    for (const Json& item : *it) {
        // One wrong item rejects the whole list, so ["a", 3] gives nothing rather than a list
        // silently shortened to "a".
        if (!item.is_string()) return std::nullopt;
        list << QString::fromStdString(item.get<std::string>());
    }
    return list;
}

std::optional<NamedListFields> namedListFromJson(const Json& json, const char* entriesKey) {
    const auto id = jsonText(json, "id");
    const auto name = jsonText(json, "name");
    const auto entries = jsonTextList(json, entriesKey);
    const auto created = jsonText(json, "createdAt");
    const auto updated = jsonText(json, "updatedAt");
    // Only the id has to be non-empty; an empty name or an empty entry list is accepted.
    if (!id || id->isEmpty() || !name || !entries || !created || !updated) return std::nullopt;
    const auto createdAt = parseStoredDate(*created);
    const auto updatedAt = parseStoredDate(*updated);
    if (!createdAt || !updatedAt) return std::nullopt;
    return NamedListFields{*id, *name, *entries, *createdAt, *updatedAt};
}

QString newRecordId() { return QString::number(services().clock->microsecondsSinceEpoch()); }

}  // namespace vorela::live
