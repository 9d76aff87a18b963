/*
 * Turns a photo file into the list of boxes to censor. The public coroutines first settle which
 * model file to use, then run loading and detection on the job runner's threads and resume with a
 * DetectionOutcome. Failures travel inside that outcome as text and become a PhotoError again in
 * boxesOrThrow, on the awaiting side.
 */
#include "vision/face_detection.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>
#include <opencv2/imgproc.hpp>

#include "core/platform/services.h"
#include "media/jobs/job_runner.h"
#include "media/photo_error.h"
#include "media/photo_image_io.h"
#include "media/photo_input_check.h"
#include "vision/face_model.h"
#include "vision/face_search.h"
#include "vision/yunet_face_detector.h"

namespace vorela {
namespace {

// What the worker answers; exceptions do not cross threads.
struct DetectionOutcome {
    QList<FaceBox> boxes;
    std::optional<QString> error;
    bool modelUnusable = false;
};

// The handler for FaceModelUnusable has to stay ahead of the general one: it alone sets
// modelUnusable, the flag that makes detectFaceBoxesWithYunet replace the stored model instead of
// giving up.
DetectionOutcome detectInWorker(const QString& path, const QString& modelPath) {
    DetectionOutcome out;
    try {
        const cv::Mat image = loadImageForOpenCv(path);
        out.boxes = detectFaceBoxesInImage(image, modelPath);
    } catch (const FaceModelUnusable& e) {
        out.error = exceptionText(e);
        out.modelUnusable = true;
    } catch (const std::exception& e) {
        out.error = exceptionText(e);
    }
    return out;
}

// The strings are taken by value because the coroutine suspends; references could outlive the
// caller's variables.
QCoro::Task<DetectionOutcome> detectOffThread(QString path, QString modelPath) {
    co_return co_await QtConcurrent::run(jobRunner().threads(), &detectInWorker, path, modelPath);
}

// An empty list is a valid answer and means that no face was found; only a set error text throws.
QList<FaceBox> boxesOrThrow(const DetectionOutcome& outcome) {
    if (outcome.error) throw PhotoError(*outcome.error);
    debugLog(QStringLiteral("Face censor Windows YuNet: %1").arg(outcome.boxes.size()));
    return outcome.boxes;
}

}  // namespace

// The checks run from cheap to costly, and each has its own message: existence, refusal by the
// input check, an unreadable or empty file, and finally bytes that do not decode.
cv::Mat loadImageForOpenCv(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        throw PhotoError(QStringLiteral("La fotografía seleccionada ya no existe en el dispositivo."));
    if (const auto refusal = photoFileRefusal(path)) throw PhotoError(*refusal);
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

// The result can be shorter than the list of detections, since a face whose enlarged box misses
// the picture yields no box.
QList<FaceBox> detectFaceBoxesInImage(const cv::Mat& image, const QString& modelPath, const DetectionStep& step) {
    QList<FaceBox> boxes;
    for (const DetectedFace& face : detectFacesAtAllSizes(image, modelPath, step))
        if (const auto box = censorBoxForFace(face, image.size())) boxes.append(*box);
    return boxes;
}

// Tries at most twice. ensureYunetModel accepts a stored file by its size, so damage shows only
// when the worker loads it. A failure of the second run is reported like any other. The arguments
// are copied, not moved, into the first calls because the retry needs them again.
QCoro::Task<QList<FaceBox>> detectFaceBoxesWithYunet(QString path, PhotoEditorSettings settings,
                                                     FaceBusyMessage busyMessage) {
    const QString model = co_await ensureYunetModel(settings, busyMessage);
    DetectionOutcome outcome = co_await detectOffThread(path, model);
    if (outcome.modelUnusable) {
        // A stored model that does not load is replaced, not used for ever.
        const QString replaced = co_await replaceUnusableYunetModel(settings, busyMessage);
        outcome = co_await detectOffThread(path, replaced);
    }
    co_return boxesOrThrow(outcome);
}

QCoro::Task<QList<FaceBox>> detectFaceBoxesForCensor(QString path, PhotoEditorSettings settings,
                                                     FaceBusyMessage busyMessage) {
    co_return co_await detectFaceBoxesWithYunet(std::move(path), std::move(settings),
                                                std::move(busyMessage));
}

// There is no retry here: the model file belongs to the caller and is neither removed nor
// replaced.
QCoro::Task<QList<FaceBox>> detectFaceBoxesWithModel(QString path, QString modelPath) {
    const DetectionOutcome outcome = co_await detectOffThread(std::move(path), std::move(modelPath));
    co_return boxesOrThrow(outcome);
}

}  // namespace vorela
