#include "media/ffmpeg_input.h"

#include <QDir>
#include <QFileInfo>

namespace vorela {

QString localMediaFileProblem(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    if (path.isEmpty()) return QStringLiteral("no tiene archivo.");
    const QFileInfo info(path);
    // "http://…", "pipe:0", "concat:…" or "subfile,…" are not absolute paths.
    if (!info.isAbsolute()) return QStringLiteral("«%1» no es la ruta completa de un archivo del equipo.").arg(shown);
    if (!info.exists()) return QStringLiteral("no se encontró el archivo «%1».").arg(shown);
    // A folder, a FIFO or a device would never end or never start.
    if (!info.isFile()) return QStringLiteral("«%1» no es un archivo normal.").arg(shown);
    return {};
}

QStringList ffmpegFileInput(const QString& path) {
    return {QStringLiteral("-protocol_whitelist"), QStringLiteral("file"), QStringLiteral("-i"),
            QStringLiteral("file:") + path};
}

}  // namespace vorela
