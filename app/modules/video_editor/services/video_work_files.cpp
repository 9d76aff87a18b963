#include "modules/video_editor/services/video_work_files.h"

#include <QDir>
#include <QTemporaryFile>

#include "core/platform/services.h"
#include "core/platform/temporary_folder.h"

namespace vorela {

QString freshWorkFile(const QString& prefix, const QString& suffix) {
    const QDir dir(temporaryFolder());
    const QString stamp = QString::number(services().clock->millisecondsSinceEpoch());
    dir.mkpath(QStringLiteral("."));
    // QTemporaryFile creates the name exclusively (O_EXCL), so neither a
    // second request nor a planted file or link can take it.
    QTemporaryFile reserve(dir.filePath(prefix + stamp + QStringLiteral("_XXXXXX") + suffix));
    reserve.setAutoRemove(false);
    if (reserve.open()) return reserve.fileName();
    // An unwritable folder: the work that writes here reports it.
    return dir.filePath(prefix + stamp + suffix);
}

}  // namespace vorela
