#include "core/platform/impl/desktop_folders.h"

#include <QDir>
#include <QStandardPaths>

namespace vorela {

DesktopFolders::DesktopFolders(QString applicationName)
    : applicationName_(std::move(applicationName)) {}

QString DesktopFolders::temporaryDir() { return QDir::tempPath(); }

QString DesktopFolders::documentsDir() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return dir.isEmpty() ? QDir(userProfileDir()).filePath(QStringLiteral("Documents")) : dir;
}

QString DesktopFolders::applicationSupportDir() {
    // The generic data folder (AppData/Local on Windows, ~/.local/share
    // elsewhere) does not depend on the organisation or application names
    // set on the application object, so the folder never moves.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(applicationName_);
}

QString DesktopFolders::userProfileDir() {
#ifdef Q_OS_WIN
    const QString profile = qEnvironmentVariable("USERPROFILE");
    if (!profile.isEmpty()) return QDir::fromNativeSeparators(profile);
#endif
    return QDir::homePath();
}

QString DesktopFolders::videosDir() { return QDir(userProfileDir()).filePath(QStringLiteral("Videos")); }

QString DesktopFolders::picturesDir() {
    return QDir(userProfileDir()).filePath(QStringLiteral("Pictures"));
}

}  // namespace vorela
