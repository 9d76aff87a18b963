/*
 * Searches one photo for faces at several scales and reduces the raw hits to one box per face. The
 * full-resolution picture goes through the detector tile by tile, and a large photo once more as a
 * reduced copy. Each pass maps its hits back to photo pixels through detectIn, so mergeDetections
 * can compare boxes from different passes directly. One detector instance serves all passes in
 * turn, with its input size set anew before each.
 */
#include "vision/face_search.h"

#include <QFile>
#include <algorithm>
#include <opencv2/imgproc.hpp>

#include "media/photo_error.h"
#include "vision/face_detection.h"
#include "vision/yunet_face_detector.h"

namespace vorela {
namespace {

constexpr qint64 kMaxFaceModelBytes = 64LL * 1024 * 1024;

// Scale and offset convert from the pixels of the pass to those of the photo. A tile passes scale
// 1 and its corner, the reduced copy its enlargement and no offset. A detector row holds the box
// in 0 to 3, five landmark points in 4 to 13 and the score in 14.
QList<DetectedFace> detectIn(YunetFaceDetector& detector, const cv::Mat& bgr, double scale, cv::Point offset) {
    detector.setInputSize(bgr.size());
    cv::Mat rows;
    detector.detect(bgr, rows);
    QList<DetectedFace> faces;
    for (int i = 0; i < rows.rows; ++i) {
        const float* f = rows.ptr<float>(i);
        DetectedFace face;
        face.x = f[0] * scale + offset.x;
        face.y = f[1] * scale + offset.y;
        face.w = f[2] * scale;
        face.h = f[3] * scale;
        face.score = f[14];
        for (int k = 0; k < 10; ++k) face.landmarks[k] = float(f[4 + k] * scale + (k % 2 == 0 ? offset.x : offset.y));
        // The size test uses the unscaled values, so it drops boxes of one pixel or less as the
        // network saw them.
        if (face.score < kFaceScoreThreshold || f[2] <= 1 || f[3] <= 1) continue;
        faces.append(face);
    }
    return faces;
}

double area(const DetectedFace& f) { return std::max(0.0, f.w) * std::max(0.0, f.h); }

double overlap(const DetectedFace& a, const DetectedFace& b) {
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0.0;
}

}  // namespace

// Tiles advance by 1024 - 160 = 864 pixels, and the last one is pulled back to end at the edge. A
// length of 2000 gives the starts 0, 864 and 976; a length up to 1024 gives only 0, with a tile
// cut to the picture.
QList<cv::Rect> detectionTiles(cv::Size image) {
    QList<cv::Rect> tiles;
    const int step = kDetectionTile - kDetectionTileOverlap;
    const auto starts = [&](int length) {
        QList<int> s{0};
        while (s.last() + kDetectionTile < length) s.append(std::min(s.last() + step, length - kDetectionTile));
        return s;
    };
    for (const int y : starts(image.height))
        for (const int x : starts(image.width))
            tiles.append(cv::Rect(x, y, std::min(kDetectionTile, image.width - x), std::min(kDetectionTile, image.height - y)));
    return tiles;
}

// Sorting by score first means that a kept entry carries the best score of its group. A face joins
// the first kept box it matches.
QList<DetectedFace> mergeDetections(QList<DetectedFace> faces) {
    std::sort(faces.begin(), faces.end(), [](const DetectedFace& a, const DetectedFace& b) { return a.score > b.score; });
    QList<DetectedFace> merged;
    for (const DetectedFace& face : faces) {
        bool absorbed = false;
        for (DetectedFace& kept : merged) {
            // The shared area is measured against the smaller box, so a partial hit inside a large
            // face still counts. A 100 x 100 box at 0,0 and a 50 x 50 box at 60,60 share 1600
            // pixels, above 0.4 * 2500 = 1000, and become one box of 110 x 110.
            const double shared = overlap(face, kept);
            // The same face seen twice: a part of it, or nearly the same box.
            if (shared <= 0 || shared < 0.4 * std::min(area(face), area(kept))) continue;
            const double left = std::min(kept.x, face.x), top = std::min(kept.y, face.y);
            const double right = std::max(kept.x + kept.w, face.x + face.w);
            const double bottom = std::max(kept.y + kept.h, face.y + face.h);
            // The landmarks of the larger detection describe the whole face.
            if (area(face) > area(kept)) kept.landmarks = face.landmarks;
            // The kept box is overwritten only after the edges and the area comparison, which
            // still need its old values.
            kept.x = left;
            kept.y = top;
            kept.w = right - left;
            kept.h = bottom - top;
            absorbed = true;
            break;
        }
        if (!absorbed) merged.append(face);
    }
    return merged;
}

QList<DetectedFace> detectFacesAtAllSizes(const cv::Mat& bgr, const QString& modelPath, const DetectionStep& step) {
    CV_Assert(bgr.type() == CV_8UC3);
    QList<DetectedFace> found;
    const int tileSide = std::min(kDetectionTile, std::max(bgr.cols, bgr.rows));
    // The model is read through Qt: OpenCV's own file reading cannot open
    // paths outside the system code page (a user folder such as "José").
    QFile file(modelPath);
    // An unreadable or oversized file throws a plain PhotoError, not FaceModelUnusable, so it does
    // not trigger a replacement of the model.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFaceModelBytes)
        throw PhotoError(QStringLiteral("No se pudo leer el modelo facial (%1).").arg(modelPath));
    const QByteArray bytes = file.readAll();
    const std::vector<uchar> model(bytes.begin(), bytes.end());
    std::unique_ptr<YunetFaceDetector> detector;
    try {
        detector = YunetFaceDetector::createFromModelBytes(model, cv::Size(tileSide, tileSide), kFaceScoreThreshold,
                                                           kFaceNmsThreshold, kFaceTopK);
    } catch (const cv::Exception&) {
        throw FaceModelUnusable();
    }
    const QList<cv::Rect> tiles = detectionTiles(bgr.size());
    const int longer = std::max(bgr.cols, bgr.rows);
    // A photo of 3000 x 2000 has 4 x 3 tiles plus the reduced pass, so progress runs to 13.
    const int passes = int(tiles.size()) + (longer > kReducedPassSide ? 1 : 0);
    int done = 0;
    for (const cv::Rect& tile : tiles) {
        // The tile is a view into the photo's pixels, not a copy.
        found += detectIn(*detector, bgr(tile), 1.0, tile.tl());
        if (step) step(++done, passes);
    }
    if (longer > kReducedPassSide) {
        const double s = double(kReducedPassSide) / longer;
        cv::Mat reduced;
        // The lower limit of 1 keeps a very narrow photo from being rounded to a side of zero.
        cv::resize(bgr, reduced, cv::Size(std::max(1, int(std::lround(bgr.cols * s))), std::max(1, int(std::lround(bgr.rows * s)))),
                   0, 0, cv::INTER_AREA);
        found += detectIn(*detector, reduced, double(bgr.cols) / reduced.cols, {0, 0});
        if (step) step(++done, passes);
    }
    return mergeDetections(found);
}

// A 100 x 100 face at 0,0 gives a box 108 wide and 113 high, centred at 50, 48.5: from -4, -8 to
// 104, 105. Very small faces get at least 24 pixels per side.
std::optional<FaceBox> censorBoxForFace(const DetectedFace& f, cv::Size image) {
    const double bw = std::max(24.0, 1.08 * f.w), bh = std::max(24.0, 1.13 * f.h);
    const double cx = f.x + f.w / 2, cy = f.y + f.h / 2 - 0.015 * f.h;
    const FaceBox box{cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2};
    if (box.right <= 0 || box.bottom <= 0 || box.left >= image.width || box.top >= image.height) return std::nullopt;
    return box;
}

}  // namespace vorela
