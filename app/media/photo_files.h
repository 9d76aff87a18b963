#pragma once

#include <QString>

namespace vorela {

// Folders and names of the photo editor's files. Folders come from the
// registered platform folders and are created (with parents) on demand.

// The lower-case extension of a file name; "jpg" when there is none and for
// "jpeg". The file name is what follows the last path separator.
QString extensionFromPath(const QString& path);

// Creates the folder (with parents); false when it cannot be made.
bool ensureFolder(const QString& path);

QString renderCacheFolder();        // temporary + "/vorela_photo_render_cache"
QString aiWorkFolder();             // temporary + "/vorela_photo_ai_work"
QString originalCopyFolder(bool forShare);  // temporary or documents + "/glimora_original_hd"
QString censorOutputFolder();       // documents + "/glimora_photo_editor"
QString faceModelFolder();          // application support + "/models"

// Deletes a file if it exists, ignoring failures.
void removeQuietly(const QString& path);

// Size in bytes, 0 when the file is missing or cannot be measured.
qint64 fileSizeOrZero(const QString& path);
bool isNonEmptyFile(const QString& path);

qint64 nowMilliseconds();
qint64 nowMicroseconds();

}  // namespace vorela
