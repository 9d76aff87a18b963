/*
 * Copies a photo into the user's output folder under a free name and returns the path of the copy.
 * saveImage() checks the name, the source and the Pictures folder before it creates anything, then
 * tries numbered names until a copy succeeds. Each failure leaves through fail() as an exception,
 * so a returned value always holds a path.
 */
#include "core/platform/impl/folder_gallery_channel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorela {

namespace {

[[noreturn]] void fail(const QString& message) {
    throw GalleryPlatformError(message.toStdString());
}

// "name.png", "name (2).png", "name (3).png", ...
QString candidateName(const QString& displayName, int attempt) {
    if (attempt == 1) return displayName;
    // Only the last suffix is split off, so "a.b.png" becomes "a.b (2).png"; a name without a
    // suffix gets the number at its end.
    const QFileInfo info(displayName);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? displayName : info.completeBaseName();
    const QString numbered = QStringLiteral("%1 (%2)").arg(base).arg(attempt);
    return suffix.isEmpty() ? numbered : numbered + u'.' + suffix;
}

}  // namespace

bool isSafeFileName(const QString& name) {
    // Refuses ".." anywhere in the name, so "a..b.png" is rejected too.
    if (name.trimmed().isEmpty() || name == u'.' || name.contains(QStringLiteral(".."))) return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) return false;
    }
    // Windows drops trailing dots and blanks, which could merge two names.
    return !name.endsWith(u'.') && !name.endsWith(u' ');
}

FolderGalleryChannel::FolderGalleryChannel(std::shared_ptr<Folders> folders)
    : folders_(std::move(folders)) {}

QString FolderGalleryChannel::outputDir() const {
    return QDir(folders_->picturesDir()).filePath(QStringLiteral("VORELA"));
}

std::optional<QString> FolderGalleryChannel::saveImage(const QString& path,
                                                       const QString& displayName,
                                                       const QString& mimeType) {
    Q_UNUSED(mimeType);
    if (!isSafeFileName(displayName))
        fail(QStringLiteral("El nombre «%1» no es válido para guardar la foto.").arg(displayName));
    const QFileInfo source(path);
    if (!source.isFile()) fail(QStringLiteral("No encontré la foto que querías guardar."));

    // With an empty Pictures path, outputDir() would give a relative folder and the photo would
    // land under the working directory.
    if (folders_->picturesDir().trimmed().isEmpty())
        fail(QStringLiteral("Windows no informó la carpeta de imágenes del usuario."));
    const QString dir = outputDir();
    if (!QDir().mkpath(dir))
        fail(QStringLiteral("No pude crear la carpeta de salida %1.").arg(QDir::toNativeSeparators(dir)));

    // QFile::copy never overwrites, so a name taken meanwhile just moves on
    // to the next candidate.
    for (int attempt = 1; attempt <= 10'000; ++attempt) {
        const QString target = QDir(dir).filePath(candidateName(displayName, attempt));
        if (QFileInfo::exists(target)) continue;
        if (QFile::copy(path, target)) return target;
        // No file at the target means the copy itself failed rather than lost the name to another
        // writer, so trying more names would not help.
        if (!QFileInfo::exists(target))
            fail(QStringLiteral("No pude copiar la foto a la carpeta de salida %1.")
                     .arg(QDir::toNativeSeparators(dir)));
    }
    fail(QStringLiteral("No pude elegir un nombre libre para la foto en %1.")
             .arg(QDir::toNativeSeparators(dir)));
}

}  // namespace vorela
