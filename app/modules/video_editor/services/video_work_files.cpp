#include "modules/video_editor/services/video_work_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/platform/services.h"
#include "core/platform/temporary_folder.h"

namespace vorela {

QString freshWorkFile(const QString& prefix, const QString& suffix) {
    const QDir dir(temporaryFolder());
    const QString stamp = QString::number(services().clock->millisecondsSinceEpoch());
    dir.mkpath(QStringLiteral("."));
    // The name is reserved by creating the (empty) file, so that a second
    // request cannot pick it before the first one's work has written it.
    for (int n = 1;; ++n) {
        const QString path =
            dir.filePath(prefix + stamp + (n == 1 ? QString() : u'_' + QString::number(n)) + suffix);
        QFile reserve(path);
        if (reserve.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return path;
        if (!QFileInfo::exists(path) || n > 1000) return path;  // an unwritable folder: the work reports it
    }
}

}  // namespace vorela
