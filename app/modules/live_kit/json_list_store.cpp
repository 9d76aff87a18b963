/*
 * Keeps a list of JSON elements as the text of one preference value. read() and write() share one
 * parser, so they agree on what counts as damaged, and both reach the store through prefs().
 * write() replaces the whole array, so changing one element means reading the list, editing it and
 * writing all of it back.
 */
#include "modules/live_kit/json_list_store.h"

#include <QDateTime>

#include "core/platform/services.h"

namespace vorela::live {

namespace {

// The stored text as a JSON array; nothing when it is not one.
std::optional<Json> parseArray(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // The final false turns parse exceptions off; bad text comes back as a discarded value, which
    // the next line checks.
    Json parsed = Json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
    return parsed;
}

}  // namespace

JsonListStore::JsonListStore(QString key, PreferenceStore* prefs) : key_(std::move(key)), prefs_(prefs) {}

namespace {
class NoPreferences : public PreferenceStore {
public:
    std::optional<QString> getString(const QString&) override { return std::nullopt; }
    bool setString(const QString&, const QString&) override { return false; }
};
}  // namespace

PreferenceStore& preferencesOr(PreferenceStore* given) {
    if (given) return *given;
    // Looked up on each call, not at construction, so a JsonListStore built before the store is
    // registered still finds it later.
    if (PreferenceStore* registered = services().preferences.get()) return *registered;
    static NoPreferences none;  // stateless
    return none;
}

PreferenceStore& JsonListStore::prefs() const { return preferencesOr(prefs_); }

StoredElements JsonListStore::read() const {
    StoredElements result;
    const std::optional<QString> text = prefs().getString(key_);
    if (!text || text->trimmed().isEmpty()) return result;
    std::optional<Json> array = parseArray(*text);
    if (!array) {
        result.damaged = true;
        return result;
    }
    for (Json& element : *array) result.elements.push_back(std::move(element));
    return result;
}

QString JsonListStore::backupKeyAt(const QDateTime& now) const {
    return key_ + QStringLiteral("_backup_") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

bool JsonListStore::write(const std::vector<Json>& elements) const {
    const std::optional<QString> current = prefs().getString(key_);
    // The stored text is checked again here, so damage is noticed even when the caller never
    // called read(). Absent or blank text needs no backup.
    if (current && !current->trimmed().isEmpty() && !parseArray(*current)) {
        // Keep the unreadable text before it is replaced.
        const QString backup = backupKeyAt(services().clock->now());
        // Going on without the copy would destroy the only remaining text.
        if (!prefs().setString(backup, *current)) return false;
    }
    return prefs().setString(key_, encode(elements));
}

QString JsonListStore::encode(const std::vector<Json>& elements) {
    Json array = Json::array();
    for (const Json& element : elements) array.push_back(element);
    // With the replace handler, invalid UTF-8 in a string becomes a replacement character; the
    // default handler would make dump() throw.
    return QString::fromStdString(array.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::optional<QString> jsonText(const Json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

}  // namespace vorela::live
