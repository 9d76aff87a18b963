#pragma once

#include <QString>
#include <optional>

namespace vorela {

// Key-value store of texts that survives restarts.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    // The text stored under key, or nothing when the key was never set.
    virtual std::optional<QString> getString(const QString& key) = 0;
    // Stores value under key; false when it could not be written.
    virtual bool setString(const QString& key, const QString& value) = 0;
};

}  // namespace vorela
