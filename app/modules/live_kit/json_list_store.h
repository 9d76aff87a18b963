#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace vorela {
class PreferenceStore;
}

namespace vorela::live {

using Json = nlohmann::ordered_json;

// What a storage call of a live tool did. Saves that fail are reported, never
// passed off as done.
enum class StoreStatus {
    ok,
    writeFailed,  // the preference store refused the text (nothing changed)
    notFound,     // the record to update or delete is not stored (any more)
};

// The raw elements of one stored list.
struct StoredElements {
    std::vector<Json> elements;
    // The stored text is not a JSON array. The list reads as empty; the text
    // is copied under a backup key before anything overwrites it.
    bool damaged = false;
};

// One JSON array kept as text under one preference key: the one store
// behind the storage services of the live tools. Reading never throws: an
// absent or blank value is an empty list, a text that is not a JSON array
// reads as an empty, damaged list. Writing is compact JSON with the keys in
// the order the records give them (ordered_json), and a damaged text is first
// copied to "<key>_backup_<yyyyMMdd-HHmmss>" (the write is refused when that
// copy cannot be made).
class JsonListStore {
public:
    // prefs defaults to the registered preference store.
    explicit JsonListStore(QString key, PreferenceStore* prefs = nullptr);

    const QString& key() const { return key_; }
    StoredElements read() const;
    bool write(const std::vector<Json>& elements) const;

    // The compact text written for these elements.
    static QString encode(const std::vector<Json>& elements);
    // The backup key a damaged text was (or will be) copied to.
    QString backupKeyAt(const QDateTime& now) const;

private:
    PreferenceStore& prefs() const;

    QString key_;
    PreferenceStore* prefs_;
};

// `given`, else the registered preference store, else a store that keeps
// nothing (reads are empty, writes fail) when none is registered.
PreferenceStore& preferencesOr(PreferenceStore* given);

// The text of a JSON string value, or nothing for any other type.
std::optional<QString> jsonText(const Json& object, const char* key);

}  // namespace vorela::live
