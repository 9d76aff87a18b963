#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace vorela::test {

// The read-only shared folder (face model, photo fixtures): VORELA_SHARED_DIR
// when set, otherwise ../shared beside the checkout.
inline QString sharedDir() {
    const QString fromEnv = qEnvironmentVariable("VORELA_SHARED_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(VORELA_DEFAULT_SHARED_DIR) : fromEnv;
}

inline QString sharedFile(const QString& relative) {
    return QDir(sharedDir()).filePath(relative);
}

inline QString yunetModelPath() {
    return sharedFile(QStringLiteral("models/face_detection_yunet_2023mar.onnx"));
}

}  // namespace vorela::test

// Skips the current test, saying why, when a shared file is absent.
#define VORELA_REQUIRE_SHARED_FILE(path)                                               \
    do {                                                                               \
        if (!QFileInfo::exists(path))                                                  \
            GTEST_SKIP() << "shared file not found: " << (path).toStdString()          \
                         << " (set VORELA_SHARED_DIR to the shared folder)";           \
    } while (0)
