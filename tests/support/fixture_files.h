#pragma once

#include <QDir>
#include <QString>

#include "support/build_paths.h"

namespace vorela::test {

// A file under tests/fixtures of this checkout (small pictures and media
// that the tests read; see tests/fixtures/README.md).
inline QString fixturePath(const QString& relative) {
    return QDir(sourceDir() + QStringLiteral("/tests/fixtures")).filePath(relative);
}

// The face model the program ships with (assets/models).
inline QString yunetModelPath() {
    return sourceDir() + QStringLiteral("/assets/models/face_detection_yunet_2023mar.onnx");
}

}  // namespace vorela::test
