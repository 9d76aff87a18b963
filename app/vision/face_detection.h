#pragma once

#include <QList>
#include <QString>
#include <QCoro/QCoroTask>
#include <functional>
#include <opencv2/core.hpp>

#include "vision/face_censor_types.h"
#include "vision/face_model_settings.h"
#include "vision/face_search.h"

namespace vorela {

inline constexpr float kFaceScoreThreshold = 0.55f;
inline constexpr float kFaceNmsThreshold = 0.3f;
inline constexpr int kFaceTopK = 5000;

// The photo as an 8-bit BGR OpenCV matrix, decoded once from the file (JPEG
// orientation applied). Throws PhotoError with a Spanish text. Safe off the
// UI thread.
cv::Mat loadImageForOpenCv(const QString& path);

// The enlarged boxes of the faces YuNet finds in the image, at every size
// (see detectFacesAtAllSizes); a face cut by the edge keeps its whole box.
// Throws on detector failures.
QList<FaceBox> detectFaceBoxesInImage(const cv::Mat& image, const QString& modelPath,
                                      const DetectionStep& step = {});

using FaceBusyMessage = std::function<void(const QString&)>;

// Makes sure the model is there, loads the photo and detects its faces off
// the UI thread. Throws PhotoError (or another exception) on failure.
QCoro::Task<QList<FaceBox>> detectFaceBoxesWithYunet(QString path, PhotoEditorSettings settings = {},
                                                     FaceBusyMessage busyMessage = {});
QCoro::Task<QList<FaceBox>> detectFaceBoxesForCensor(QString path, PhotoEditorSettings settings = {},
                                                     FaceBusyMessage busyMessage = {});

// Same, with a model file given directly (no download).
QCoro::Task<QList<FaceBox>> detectFaceBoxesWithModel(QString path, QString modelPath);

}  // namespace vorela
