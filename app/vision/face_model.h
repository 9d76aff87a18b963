#pragma once

#include <QByteArray>
#include <QString>
#include <QCoro/QCoroTask>
#include <functional>

#include "vision/face_model_settings.h"

namespace vorela {

// The face model's place: application support + "/models/<file name>".
QString yunetModelPath();

// True when the bytes are a model cv::dnn loads and that exposes YuNet's
// twelve outputs.
bool isUsableYunetModel(const QByteArray& bytes);

// The face model file. When the stored copy is missing or too small, the copy
// shipped with the program is installed (when it loads); only without one is
// the model downloaded. Throws PhotoError with the download failure text.
// busyMessage receives the text to show while downloading.
QCoro::Task<QString> ensureYunetModel(PhotoEditorSettings settings = {},
                                      std::function<void(const QString&)> busyMessage = {});

// The stored model did not load: it is removed and installed again (the
// shipped copy, else a download), as ensureYunetModel does.
QCoro::Task<QString> replaceUnusableYunetModel(PhotoEditorSettings settings = {},
                                               std::function<void(const QString&)> busyMessage = {});

}  // namespace vorela
