#include "modules/video_editor/services/export_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <exception>
#include <stdexcept>

#include "core/platform/services.h"

namespace vorela {
namespace {

// Clip ids come from project files; keep them from shaping the path.
QString safeNamePart(const QString& text) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]"));
    QString part = text;
    part.replace(unsafe, QStringLiteral("_"));
    part.replace(QStringLiteral(".."), QStringLiteral("_"));
    return part;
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
    return QStringLiteral("glimora_clip_watermark_%1_%2.png").arg(safeNamePart(clipId)).arg(micros);
}

QString windowsExportFileName(const QDateTime& time) {
    const QDate d = time.date();
    const QTime t = time.time();
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("VORELA_%1-%2-%3_%4-%5-%6.mp4")
        .arg(d.year())
        .arg(two(d.month()), two(d.day()), two(t.hour()), two(t.minute()), two(t.second()));
}

QString exportSaveFolder() {
    const auto& folders = services().folders;
    const QString videos = folders ? folders->videosDir().trimmed() : QString();
    if (videos.isEmpty()) return {};
    return QDir(videos).filePath(QStringLiteral("VORELA"));
}

void copyReplacing(const QString& file, const QString& target) {
    const QFileInfo info(target);
    if (!QDir().mkpath(info.absolutePath()))
        throw std::runtime_error(QStringLiteral("No se pudo crear la carpeta %1").arg(info.absolutePath()).toStdString());
    // Copy beside the target first, so a failure never leaves half a video
    // under the final name.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(file, partial)) {
        QFile::remove(partial);
        throw std::runtime_error(QStringLiteral("No se pudo copiar %1 a %2").arg(file, target).toStdString());
    }
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        QFile::remove(partial);
        throw std::runtime_error(QStringLiteral("No se pudo reemplazar %1").arg(target).toStdString());
    }
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        throw std::runtime_error(QStringLiteral("No se pudo guardar %1").arg(target).toStdString());
    }
}

std::optional<QString> shareOutput(const std::optional<QString>& outputVideo) {
    const auto& sheet = services().shareSheet;
    if (!outputVideo || outputVideo->isEmpty() || !sheet) return QStringLiteral("Primero exporta el proyecto.");
    sheet->shareFile(*outputVideo, QStringLiteral("Editado con VORELA"));
    return std::nullopt;
}

std::optional<QString> saveExportedVideo(const QString& file) {
    try {
        const QString folder = exportSaveFolder();
        if (folder.isEmpty()) throw std::runtime_error("Windows no informó la carpeta del perfil del usuario.");
        const QString target = QDir(folder).filePath(windowsExportFileName(services().clock->now()));
        copyReplacing(file, target);
        return target;
    } catch (const std::exception& error) {
        debugLog(QStringLiteral("Windows video save error: ") + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

}  // namespace vorela
