#include "ui/platform/dialog_file_picker.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace vorela {

namespace {

const QStringList kVideoExtensions = {"mp4", "mov", "m4v", "mkv", "avi", "webm", "wmv", "3gp"};
const QStringList kImageExtensions = {"jpg", "jpeg", "png", "webp", "bmp", "tif", "tiff"};

}  // namespace

QString fileDialogFilter(const QString& label, const QStringList& extensions, bool allowAll) {
    const QString everything = QStringLiteral("Todos los archivos (*)");
    if (extensions.isEmpty()) return everything;
    QStringList patterns;
    for (const QString& ext : extensions) {
        const QString clean = ext.startsWith(u'.') ? ext.mid(1) : ext;
        patterns << QStringLiteral("*.") + clean.toLower() << QStringLiteral("*.") + clean.toUpper();
    }
    patterns.removeDuplicates();
    const QString filter = QStringLiteral("%1 (%2)").arg(label, patterns.join(u' '));
    return allowAll ? filter + QStringLiteral(";;") + everything : filter;
}

DialogFilePicker::DialogFilePicker(std::shared_ptr<Folders> folders) : folders_(std::move(folders)) {}

std::optional<QString> DialogFilePicker::pick(const QString& title, const QString& filter,
                                              const QString& startDir) {
    const QString dir = lastDir_.isEmpty() ? startDir : lastDir_;
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, dir, filter);
    if (path.isEmpty()) return std::nullopt;
    lastDir_ = QFileInfo(path).absolutePath();
    return path;
}

std::optional<QString> DialogFilePicker::pickVideo() {
    return pick(QStringLiteral("Selecciona un video"),
                fileDialogFilter(QStringLiteral("Videos"), kVideoExtensions, true),
                folders_->videosDir());
}

std::optional<QString> DialogFilePicker::pickImage() {
    return pick(QStringLiteral("Selecciona una foto"),
                fileDialogFilter(QStringLiteral("Imágenes"), kImageExtensions, true),
                folders_->picturesDir());
}

std::optional<QString> DialogFilePicker::pickFile(const QStringList& extensions) {
    auto path = pick(QStringLiteral("Selecciona un archivo"),
                     fileDialogFilter(QStringLiteral("Archivos admitidos"), extensions, false),
                     folders_->userProfileDir());
    if (!path || extensions.isEmpty()) return path;
    // A typed name can get past the filter.
    const QString suffix = QFileInfo(*path).suffix();
    for (const QString& ext : extensions) {
        const QString clean = ext.startsWith(u'.') ? ext.mid(1) : ext;
        if (suffix.compare(clean, Qt::CaseInsensitive) == 0) return path;
    }
    return std::nullopt;
}

}  // namespace vorela
