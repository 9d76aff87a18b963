/*
 * Finds faces in a photo file with the YuNet model and answers them as enlarged boxes in image
 * pixels. The asynchronous entry points first obtain a model path, unless the caller supplies one,
 * then decode and search on a worker thread. Failures there travel back as text and are thrown
 * again as PhotoError on the awaiting side. Decoding and detection are also usable on their own by
 * code that already runs off the UI thread.
 */
#include "modules/photo_editor/face_detection.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>
#include <opencv2/imgproc.hpp>

#include "core/platform/services.h"
#include "modules/photo_editor/face_model.h"
#include "modules/photo_editor/photo_error.h"
#include "modules/photo_editor/photo_image_io.h"
#include "vision/yunet_face_detector.h"

namespace vorela {
namespace {

// What the worker answers; exceptions do not cross threads.
struct DetectionOutcome {
    QList<FaceBox> boxes;
    // When set, the search failed and boxes is empty.
    std::optional<QString> error;
};

DetectionOutcome detectInWorker(const QString& path, const QString& modelPath) {
    DetectionOutcome out;
    try {
        const cv::Mat image = loadImageForOpenCv(path);
        out.boxes = detectFaceBoxesInImage(image, modelPath);
    } catch (const std::exception& e) {
        out.error = exceptionText(e);
    }
    return out;
}

QCoro::Task<QList<FaceBox>> detectOffThread(QString path, QString modelPath) {
    // QtConcurrent copies both strings for the call, so the references detectInWorker receives do
    // not point into this coroutine.
    const DetectionOutcome outcome =
        co_await QtConcurrent::run(&detectInWorker, path, modelPath);
    if (outcome.error) throw PhotoError(*outcome.error);
    debugLog(QStringLiteral("Face censor Windows YuNet: %1").arg(outcome.boxes.size()));
    co_return outcome.boxes;
}

}  // namespace

cv::Mat loadImageForOpenCv(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        throw PhotoError(QStringLiteral("La fotografía seleccionada ya no existe en el dispositivo."));
    // A file that cannot be read and one with no bytes get the same message; a missing file was
    // already told apart above.
    const auto bytes = readFileBytes(path);
    if (!bytes || bytes->isEmpty())
        throw PhotoError(QStringLiteral("La fotografía seleccionada está vacía."));
    cv::Mat image = decodePhoto(*bytes);
    if (image.empty())
        throw PhotoError(
            QStringLiteral("No se pudo interpretar la fotografía seleccionada como JPG o PNG."));
    // The detector reads 8-bit BGR; transparency plays no part in finding faces.
    if (image.channels() == 4) cv::cvtColor(image, image, cv::COLOR_BGRA2BGR);
    return image;
}

QList<FaceBox> detectFaceBoxesInImage(const cv::Mat& image, const QString& modelPath) {
    // The detector is built for each call and sized to this image, so the boxes come back in the
    // image's own pixels.
    const cv::Size size(image.cols, image.rows);
    auto detector = YunetFaceDetector::create(modelPath.toStdString(), "", size, kFaceScoreThreshold,
                                              kFaceNmsThreshold, kFaceTopK);
    detector->setInputSize(size);
    cv::Mat faces;
    detector->detect(image, faces);
    QList<FaceBox> boxes;
    for (int i = 0; i < faces.rows; ++i) {
        // One row is one candidate: x, y, width and height come first and the score is in column
        // 14. Columns 4 to 13 hold YuNet's landmarks and are not read.
        const float* f = faces.ptr<float>(i);
        const double x = f[0], y = f[1], w = f[2], h = f[3], score = f[14];
        // Tiny candidates must go before the next step, whose 24 px minimum would blow them up
        // into plausible boxes.
        if (score < kFaceScoreThreshold || w <= 1 || h <= 1) continue;
        // The box grows a little and moves up by 1.5 % of its height. A 100 × 100 face at (200,
        // 100) becomes 108 × 113 around (250, 148.5), that is 196 to 304 across and 92 to 205
        // down.
        const double bw = std::max(24.0, 1.08 * w), bh = std::max(24.0, 1.13 * h);
        const double cx = x + w / 2, cy = y + h / 2 - 0.015 * h;
        // Clamping cuts boxes at the image border. One lying wholly outside collapses to zero
        // width or height and is dropped by the test below.
        const double left = std::clamp(cx - bw / 2, 0.0, double(image.cols));
        const double right = std::clamp(cx + bw / 2, 0.0, double(image.cols));
        const double top = std::clamp(cy - bh / 2, 0.0, double(image.rows));
        const double bottom = std::clamp(cy + bh / 2, 0.0, double(image.rows));
        if (left < right && top < bottom) boxes.append(FaceBox{left, top, right, bottom});
    }
    return boxes;
}

QCoro::Task<QList<FaceBox>> detectFaceBoxesWithYunet(QString path, PhotoEditorSettings settings,
                                                     FaceBusyMessage busyMessage) {
    // The model path must be known before the worker starts, since the worker only receives a path
    // and has no way to report busy texts.
    const QString model = co_await ensureYunetModel(settings, std::move(busyMessage));
    co_return co_await detectOffThread(path, model);
}

QCoro::Task<QList<FaceBox>> detectFaceBoxesForCensor(QString path, PhotoEditorSettings settings,
                                                     FaceBusyMessage busyMessage) {
    co_return co_await detectFaceBoxesWithYunet(std::move(path), std::move(settings),
                                                std::move(busyMessage));
}

QCoro::Task<QList<FaceBox>> detectFaceBoxesWithModel(QString path, QString modelPath) {
    co_return co_await detectOffThread(std::move(path), std::move(modelPath));
}

}  // namespace vorela
