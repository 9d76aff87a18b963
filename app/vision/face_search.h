#pragma once

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <opencv2/core.hpp>
#include <optional>

#include "media/photo_error.h"
#include "vision/face_box.h"

namespace vorela {

// One face as the detector reports it, in the photo's pixels.
struct DetectedFace {
    double x = 0, y = 0, w = 0, h = 0;
    float score = 0;
    std::array<float, 10> landmarks{};  // eyes, nose tip, mouth corners (x, y)
};

// The photo's longer side above which a second, reduced pass runs, and the
// tiles of the full-resolution pass.
inline constexpr int kReducedPassSide = 1024;
inline constexpr int kDetectionTile = 1024;
inline constexpr int kDetectionTileOverlap = 160;

// The tiles (x, y, w, h) that cover an image of this size, overlapping so
// that a face up to the overlap in size lies whole inside one of them.
QList<cv::Rect> detectionTiles(cv::Size image);

// Finds faces at every size: the full-resolution image in overlapping tiles
// (small faces of group photos; memory stays bounded whatever the photo's
// size) and, for photos larger than 1024 px, a copy reduced to 1024 px
// (faces too large for the network at full resolution, which otherwise
// comes back as a partial box). Detections of the same face are merged into
// the rectangle covering them all. Throws on detector failures.
// The stored model file does not load (damaged): it is to be replaced.
class FaceModelUnusable : public PhotoError {
public:
    FaceModelUnusable() : PhotoError(QStringLiteral("El modelo facial guardado está dañado.")) {}
};

// step, when given, is called after every network pass with the passes done
// and their total (progress; it may throw to stop the search).
using DetectionStep = std::function<void(int done, int total)>;
QList<DetectedFace> detectFacesAtAllSizes(const cv::Mat& bgr, const QString& modelPath,
                                          const DetectionStep& step = {});

// Detections of one face (overlapping boxes) merged, covering all of them.
QList<DetectedFace> mergeDetections(QList<DetectedFace> faces);

// The censor box of a detection: enlarged around the face, not clamped to
// the picture (a face cut by the edge keeps its true centre); nothing when
// it lies wholly outside the picture.
std::optional<FaceBox> censorBoxForFace(const DetectedFace& face, cv::Size image);

}  // namespace vorela
