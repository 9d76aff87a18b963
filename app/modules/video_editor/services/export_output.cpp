/*
 * Names the files of an export, finds a free place for the saved copy and writes that copy whole.
 * The name builders only put text together; the folder, clock and share sheet come from
 * services(). Saving runs in a fixed order: saveExportedVideo asks for the folder, claims a name
 * by creating an empty file there, then has copyReplacing put the video in its place. The claimed
 * file holds the name between those two steps, so it must be removed when the copy fails. The
 * helpers report failure by throwing, and saveExportedVideo turns that into a log line and an
 * empty result.
 */
#include "modules/video_editor/services/export_output.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <exception>
#include <stdexcept>

#include "core/platform/services.h"

namespace vorela {
namespace {

// Clip ids come from project files; keep them from shaping the path. Every
// split lengthens a piece's id, so a long one is cut and told apart by a
// short hash of the whole id (file names stop at 255 characters).
QString safeNamePart(const QString& text) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]"));
    constexpr qsizetype kKeptCharacters = 32;
    QString part = text;
    part.replace(unsafe, QStringLiteral("_"));
    // Single dots pass the pattern above, so a pair of them has to be taken out on its own:
    // "a../b" becomes "a.._b" and then "a__b".
    part.replace(QStringLiteral(".."), QStringLiteral("_"));
    // A cut part is 32 characters, an underscore and 8 hash digits, 41 in all. Ids up to 41
    // characters therefore stay as they are, and no result is longer than that.
    if (part.size() <= kKeptCharacters + 9) return part;
    const QByteArray hash = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return part.left(kKeptCharacters) + u'_' + QString::fromLatin1(hash);
}

}  // namespace

QString exportWorkFileName(const QString& preset, qint64 millis) {
    return QStringLiteral("glimora_export_%1_%2.mp4").arg(preset.toLower()).arg(millis);
}

QString compositionWorkFileName(const QString& preset, qint64 millis) {
    return QStringLiteral("glimora_composition_%1_%2.mp4").arg(preset.toLower()).arg(millis);
}

QString projectWatermarkFileName(qint64 micros) { return QStringLiteral("glimora_project_watermark_%1.png").arg(micros); }

QString clipWatermarkFileName(const QString& clipId, qint64 micros) {
    // The cleaned id holds no percent sign, so the second arg() cannot mistake a piece of the id
    // for its own place marker.
    return QStringLiteral("glimora_clip_watermark_%1_%2.png").arg(safeNamePart(clipId)).arg(micros);
}

QString windowsExportFileName(const QDateTime& time) {
    const QDate d = time.date();
    const QTime t = time.time();
    // Pads to two digits, 5 giving "05", so that names from different times line up and sort by
    // time as text.
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("VORELA_%1-%2-%3_%4-%5-%6.mp4")
        .arg(d.year())
        .arg(two(d.month()), two(d.day()), two(t.hour()), two(t.minute()), two(t.second()));
}

// A missing folders service and a blank path both end as the empty string, which callers have to
// test before building a path from it.
QString exportSaveFolder() {
    const auto& folders = services().folders;
    const QString videos = folders ? folders->videosDir().trimmed() : QString();
    if (videos.isEmpty()) return {};
    return QDir(videos).filePath(QStringLiteral("VORELA"));
}

QString claimUnusedFileName(const QString& folder, const QString& fileName) {
    if (!QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("No se pudo crear la carpeta %1").arg(folder).toStdString());
    const QFileInfo name(fileName);
    // The stem runs to the last dot: "a.b.mp4" splits into "a.b" and ".mp4", and its second try is
    // "a.b_2.mp4".
    const QString stem = name.completeBaseName();
    const QString suffix = name.suffix().isEmpty() ? QString() : u'.' + name.suffix();
    constexpr int kMaxTries = 1000;
    // The first round tries the plain name, so numbering starts at _2 and the last name tried ends
    // in _1000.
    for (int n = 1; n <= kMaxTries; ++n) {
        const QString candidate =
            QDir(folder).filePath(n == 1 ? fileName : QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(suffix));
        // Created exclusively: another export that picked the same name in
        // the same second gets the next one.
        QFile claim(candidate);
        // The file closes empty when claim goes out of scope but stays on disk, which is what
        // keeps the name taken. From here the caller has to fill it or remove it.
        if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return candidate;
        // Opening failed although nothing has this name, so the folder itself refuses new files
        // and trying higher numbers would not help.
        if (!QFileInfo::exists(candidate))
            throw std::runtime_error(QStringLiteral("No se pudo escribir en %1").arg(folder).toStdString());
    }
    throw std::runtime_error(QStringLiteral("Demasiados archivos con el nombre %1").arg(fileName).toStdString());
}

// Answers with the first problem found. The checks run from the name, through an existing target,
// to the folder that would hold it.
QString saveTargetProblem(const QString& target) {
    const QString shown = QDir::toNativeSeparators(target);
    const QFileInfo info(target);
    // A path that ends in a slash has an empty file name and is refused here too.
    if (target.isEmpty() || info.fileName().isEmpty()) return QStringLiteral("falta el nombre del archivo.");
    if (info.exists() && !info.isFile()) return QStringLiteral("«%1» no es un archivo que se pueda reemplazar.").arg(shown);
    if (info.exists() && !info.isWritable()) return QStringLiteral("«%1» es de solo lectura.").arg(shown);
    // The nearest folder that exists must take a new file (the missing
    // ones are made when saving).
    QFileInfo folder(info.absolutePath());
    // Climbs one parent at a time. For /v/a/b/c.mp4 with only /v present it looks at /v/a/b, then
    // /v/a, and stops at /v. The last condition ends the loop when a path is its own parent.
    while (!folder.exists() && !folder.isRoot() && folder.absoluteFilePath() != folder.absolutePath())
        folder.setFile(folder.absolutePath());
    // The nearest existing entry can be a plain file, and no folders can be made below one.
    if (!folder.isDir()) return QStringLiteral("«%1» no es una carpeta.").arg(QDir::toNativeSeparators(folder.filePath()));
    // Really creates a file, because that is the direct test of whether the folder takes one.
    // QTemporaryFile deletes it again when probe goes out of scope.
    QTemporaryFile probe(QDir(folder.absoluteFilePath()).filePath(QStringLiteral(".vorela-write-XXXXXX")));
    if (!probe.open()) {
        return QStringLiteral("no se puede escribir en la carpeta «%1».")
            .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    }
    return {};
}

void copyReplacing(const QString& file, const QString& target) {
    const QFileInfo info(target);
    if (info.exists() && !info.isFile())
        throw std::runtime_error(QStringLiteral("%1 no es un archivo que se pueda reemplazar").arg(target).toStdString());
    if (!QDir().mkpath(info.absolutePath()))
        throw std::runtime_error(QStringLiteral("No se pudo crear la carpeta %1").arg(info.absolutePath()).toStdString());
    QFile source(file);
    // The source is opened before the save file, so an unreadable source fails with the target
    // untouched.
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("No se pudo leer %1").arg(file).toStdString());
    // Written beside the target under a private name and renamed over it
    // whole: a failure never leaves half a video, nor removes the old one.
    QSaveFile copy(target);
    if (!copy.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("No se pudo copiar %1 a %2").arg(file, target).toStdString());
    QByteArray chunk;
    // Reads 1 MiB at a time to keep memory use flat for long videos. An empty chunk means either
    // the end or a read error, which the check after the loop tells apart.
    while (!(chunk = source.read(1 << 20)).isEmpty()) {
        if (copy.write(chunk) != chunk.size()) {
            // After cancelWriting() commit() returns false, so short writes and read errors both
            // reach the one throw below and the old target stays.
            copy.cancelWriting();
            break;
        }
    }
    if (source.error() != QFileDevice::NoError) copy.cancelWriting();
    if (!copy.commit())
        throw std::runtime_error(QStringLiteral("No se pudo guardar %1").arg(target).toStdString());
}

std::optional<QString> shareOutput(const std::optional<QString>& outputVideo) {
    const auto& sheet = services().shareSheet;
    // A returned string is a message for the user; nullopt means that the file was handed to the
    // share sheet.
    if (!outputVideo || outputVideo->isEmpty() || !sheet) return QStringLiteral("Primero exporta el proyecto.");
    sheet->shareFile(*outputVideo, QStringLiteral("Editado con VORELA"));
    return std::nullopt;
}

std::optional<QString> saveExportedVideo(const QString& file) {
    try {
        const QString folder = exportSaveFolder();
        if (folder.isEmpty()) throw std::runtime_error("Windows no informó la carpeta del perfil del usuario.");
        const QString target = claimUnusedFileName(folder, windowsExportFileName(services().clock->now()));
        // The inner try exists only to free the claimed name; it rethrows so that the outer
        // handler still logs the cause.
        try {
            copyReplacing(file, target);
        } catch (...) {
            QFile::remove(target);  // the empty file that held the name
            throw;
        }
        return target;
    } catch (const std::exception& error) {
        // The messages were made with toStdString(), which gives UTF-8, so they are read back as
        // UTF-8 to keep the accents.
        debugLog(QStringLiteral("Windows video save error: ") + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

}  // namespace vorela
