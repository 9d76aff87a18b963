/*
 * Keeps string preferences in memory and writes the whole set to a JSON file on each change. The
 * constructor loads the file once; afterwards reads are answered from memory, and the mutex covers
 * a change together with its write. Loading also decides whether writes are allowed, since a file
 * that could not be read must not be replaced.
 */
#include "core/platform/impl/json_preference_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMutexLocker>
#include <QSaveFile>

#include "core/platform/debug_log.h"

namespace vorela {

JsonPreferenceStore::JsonPreferenceStore(QString filePath) : filePath_(std::move(filePath)) {
    load();
}

std::optional<QString> JsonPreferenceStore::getString(const QString& key) {
    QMutexLocker lock(&mutex_);
    // A missing key yields an undefined value, so it returns nothing, just like a value of another
    // JSON type.
    const QJsonValue value = values_.value(key);
    if (!value.isString()) return std::nullopt;
    return value.toString();
}

bool JsonPreferenceStore::setString(const QString& key, const QString& value) {
    QMutexLocker lock(&mutex_);
    if (!writable_) return false;
    // The change is made on a copy and adopted only after save() succeeds, so a failed write
    // leaves memory matching the file.
    QJsonObject next = values_;
    next.insert(key, value);
    if (!save(next)) return false;
    values_ = std::move(next);
    return true;
}

void JsonPreferenceStore::load() {
    QFile file(filePath_);
    // No file yet is the normal first run: the store starts empty and writable.
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly)) {
        // Present but unreadable (permissions, a lock): start empty and
        // leave the file alone.
        debugLog(QStringLiteral("Preference store error: %1: %2").arg(filePath_, file.errorString()));
        writable_ = false;
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        writable_ = moveAside(error.errorString());
        return;
    }
    if (!document.isObject()) {
        writable_ = moveAside(QStringLiteral("the file does not hold a JSON object"));
        return;
    }
    values_ = document.object();
}

bool JsonPreferenceStore::moveAside(const QString& reason) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = QStringLiteral("%1.corrupt-%2").arg(filePath_, stamp);
    // Two files moved aside within the same second would share a stamp, so "-2", "-3" and so on
    // are added until the name is free.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QStringLiteral("%1.corrupt-%2-%3").arg(filePath_, stamp).arg(n);
    if (QFile::rename(filePath_, target)) {
        debugLog(QStringLiteral("Preference store error: %1 could not be read (%2); kept as %3")
                     .arg(filePath_, reason, target));
        return true;
    }
    debugLog(QStringLiteral("Preference store error: %1 could not be read (%2) nor moved aside; "
                            "preferences will not be saved")
                 .arg(filePath_, reason));
    return false;
}

bool JsonPreferenceStore::save(const QJsonObject& values) {
    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly)) {
        debugLog(QStringLiteral("Preference store error: %1: %2").arg(filePath_, file.errorString()));
        return false;
    }
    const QByteArray bytes = QJsonDocument(values).toJson(QJsonDocument::Compact);
    // A short write returns before commit(), and the unfinished QSaveFile is then discarded,
    // leaving the old file in place.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        debugLog(QStringLiteral("Preference store error: %1: %2").arg(filePath_, file.errorString()));
        return false;
    }
    return true;
}

}  // namespace vorela
