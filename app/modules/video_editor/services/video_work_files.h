#pragma once

#include <QString>

namespace vorela {

// A new, empty file in the temporary folder named prefix + the current
// milliseconds + "_" + six random characters + suffix (e.g.
// "glimora_clip_1700000000000_a8Xk2Q.mp4"). It is created only for this
// caller (never an existing file or a link planted under a guessable name,
// which FFmpeg's "-y" would follow), readable by this user only.
QString freshWorkFile(const QString& prefix, const QString& suffix);

}  // namespace vorela
