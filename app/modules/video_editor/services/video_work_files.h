#pragma once

#include <QString>

namespace vorela {

// A new, empty file in the temporary folder named prefix + the current
// milliseconds + suffix (e.g. "glimora_clip_" … ".mp4"); two requests in
// the same millisecond get different names ("_2", "_3", …).
QString freshWorkFile(const QString& prefix, const QString& suffix);

}  // namespace vorela
