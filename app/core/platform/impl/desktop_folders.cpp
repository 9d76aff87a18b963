#include "core/platform/impl/desktop_folders.h"

#include <QDir>
#include <QStandardPaths>

namespace vorela {

namespace {

// A folder of the user's profile; none when the profile is not known.
QString profileFolder(const QString& profile, const QString& name) {
    return profile.isEmpty() ? QString() : QDir(profile).filePath(name);
}

}  // namespace

DesktopFolders::DesktopFolders(QString applicationName)
    : applicationName_(std::move(applicationName)) {}

QString DesktopFolders::temporaryDir() { return QDir::tempPath(); }

QString DesktopFolders::documentsDir() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return dir.isEmpty() ? profileFolder(userProfileDir(), QStringLiteral("Documents")) : dir;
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
    // No guessing when Windows does not tell the profile: saving then fails
    // with its message rather than writing into some other folder.
    return QDir::fromNativeSeparators(qEnvironmentVariable("USERPROFILE").trimmed());
#else
    return QDir::homePath();
#endif
}

QString DesktopFolders::videosDir() { return profileFolder(userProfileDir(), QStringLiteral("Videos")); }

QString DesktopFolders::picturesDir() { return profileFolder(userProfileDir(), QStringLiteral("Pictures")); }

}  // namespace vorela
