#pragma once

#include <QString>

namespace vorela {

// The photo editor's few settings, with their defaults. There is no
// configuration file; callers (and tests) pass a modified copy.
struct PhotoEditorSettings {
    // Host of the public model-hosting service that serves the face model.
    QString modelHost = QStringLiteral("https://huggingface.co");
    int modelDownloadTimeoutMs = 45000;
    // The copy of the face model shipped with the program, installed before
    // any download; empty for none.
    QString bundledModel = QStringLiteral(":/models/face_detection_yunet_2023mar.onnx");
};

// Fixed facts of the face model.
inline constexpr const char* kYunetModelFileName = "face_detection_yunet_2023mar.onnx";
inline constexpr const char* kYunetModelUrlPath =
    "/opencv/face_detection_yunet/resolve/main/face_detection_yunet_2023mar.onnx";
// A stored model counts only when larger than this; a download must have at
// least this many bytes.
inline constexpr qint64 kYunetModelMinimumBytes = 200000;

}  // namespace vorela
