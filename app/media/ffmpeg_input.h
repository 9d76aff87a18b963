#pragma once

#include <QString>
#include <QStringList>

namespace vorela {

// Media handed to FFmpeg is always a file of this computer, never one of
// FFmpeg's protocols ("http://", "pipe:0", "concat:", "subfile,"...): only an
// absolute path of an existing regular file is accepted, it is named with the
// "file:" prefix and the input may open nothing but files.

// Why path cannot be handed to FFmpeg as media, as a Spanish phrase («no se
// encontró el archivo «…»»); empty when it can.
QString localMediaFileProblem(const QString& path);
inline bool isLocalMediaFile(const QString& path) { return localMediaFileProblem(path).isEmpty(); }

// The arguments that open path as one FFmpeg input:
// "-protocol_whitelist" "file" "-i" "file:<path>".
QStringList ffmpegFileInput(const QString& path);

}  // namespace vorela
