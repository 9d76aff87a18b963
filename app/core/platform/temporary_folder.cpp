/*
 * Chooses the temporary folder anew on each call, so a newly registered folders service counts at
 * once.
 */
#include "core/platform/temporary_folder.h"

#include <QDir>

#include "core/platform/folders.h"
#include "core/platform/services.h"

namespace vorela {

QString temporaryFolder() {
    const auto& folders = services().folders;
    const QString dir = folders ? folders->temporaryDir() : QString();
    // Emptiness is tested first because QDir of an empty path means the current directory, which
    // would pass exists().
    return dir.isEmpty() || !QDir(dir).exists() ? QDir::tempPath() : dir;
}

}  // namespace vorela
