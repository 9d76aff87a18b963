#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vorela {

struct AiWorkCopyResult {
    std::optional<QString> path;  // the working copy, when one was written
    QStringList logLines;         // failures to log on the caller's side
};

// Writes a PNG copy of the picture reduced to targetWidth (never enlarged),
// falling back to 2048 and 1600 px, as folder + "/ai_<micros>_<width>.png".
// Runs off the UI thread.
AiWorkCopyResult makeAiWorkingCopy(const QString& path, const QString& folder, int targetWidth,
                                   qint64 micros);

}  // namespace vorela
