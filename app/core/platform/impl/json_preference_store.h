#pragma once

#include <QJsonObject>
#include <QMutex>
#include <QString>

#include "core/platform/preference_store.h"

namespace vorela {

// Preferences kept as one JSON object in a file. Every write replaces the
// file atomically, so a process killed while writing leaves the previous
// contents intact. A file that cannot be read as a JSON object is moved aside
// (kept, renamed with a time stamp), logged, and the store starts empty;
// if it can be neither read nor moved aside, the store refuses writes
// rather than overwrite it.
// Safe to use from several threads.
class JsonPreferenceStore : public PreferenceStore {
public:
    // The file name used inside the application-support folder.
    static QString defaultFileName() { return QStringLiteral("preferences.json"); }

    explicit JsonPreferenceStore(QString filePath);

    std::optional<QString> getString(const QString& key) override;
    bool setString(const QString& key, const QString& value) override;

    QString filePath() const { return filePath_; }

private:
    void load();
    bool moveAside(const QString& reason);
    bool save(const QJsonObject& values);

    QString filePath_;
    QMutex mutex_;  // guards values_ and the file
    QJsonObject values_;
    bool writable_ = true;  // false while an unreadable file would be overwritten
};

}  // namespace vorela
