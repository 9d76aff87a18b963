#pragma once

#include <QFile>
#include <QString>

namespace vorela {

// Opens path for reading only when it is a regular file, judged on the
// opened file itself: a path swapped for a FIFO, a device or a link to one
// between a check and the open can neither block the open nor be read.
// Answers whether file is open; otherwise it stays closed.
bool openRegularFileForReading(QFile& file, const QString& path);

}  // namespace vorela
