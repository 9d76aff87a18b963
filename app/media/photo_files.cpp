/*
 * Composes the photo editor's folder paths and answers small questions about files. The folder
 * functions join a fixed name to a base folder without creating the result, so ensureFolder must
 * run before anything is written there. The platform folders and the clock come from services(),
 * which must be set up first.
 */
#include "media/photo_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "core/platform/services.h"
#include "core/platform/temporary_folder.h"

namespace vorela {
namespace {

Folders& folders() {
    if (!services().folders) throw std::runtime_error("no folders service is registered");
    return *services().folders;
}

}  // namespace

QString extensionFromPath(const QString& path) {
    // Either separator ends a folder name, so a dot in a folder never counts.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    // Without a separator slash is -1, so the whole path is the name. "C:\a.b\photo" gives
    // "photo", which has no dot and answers "jpg".
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A trailing dot, as in "photo.", counts as no extension, while ".png" answers "png".
    if (dot < 0 || dot == name.size() - 1) return QStringLiteral("jpg");
    const QString ext = name.mid(dot + 1).toLower();
    return ext == QLatin1String("jpeg") ? QStringLiteral("jpg") : ext;
}

bool ensureFolder(const QString& path) { return QDir().mkpath(path); }

QString renderCacheFolder() {
    return QDir(temporaryFolder()).filePath(QStringLiteral("vorela_photo_render_cache"));
}

QString aiWorkFolder() {
    return QDir(temporaryFolder()).filePath(QStringLiteral("vorela_photo_ai_work"));
}

QString originalCopyFolder(bool forShare) {
    const QString base = forShare ? temporaryFolder() : folders().documentsDir();
    return QDir(base).filePath(QStringLiteral("glimora_original_hd"));
}

QString censorOutputFolder() {
    return QDir(folders().documentsDir()).filePath(QStringLiteral("glimora_photo_editor"));
}

QString faceModelFolder() {
    return QDir(folders().applicationSupportDir()).filePath(QStringLiteral("models"));
}

// The result of the removal is dropped, so a file that cannot be deleted stays without notice.
void removeQuietly(const QString& path) {
    if (!path.isEmpty() && QFileInfo::exists(path)) QFile::remove(path);
}

// The isFile test makes a folder answer 0 whatever size the system reports for it, so
// isNonEmptyFile is false for folders too.
qint64 fileSizeOrZero(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

bool isNonEmptyFile(const QString& path) { return fileSizeOrZero(path) > 0; }

qint64 nowMilliseconds() { return services().clock->millisecondsSinceEpoch(); }
qint64 nowMicroseconds() { return services().clock->microsecondsSinceEpoch(); }

}  // namespace vorela
