/*
 * Hides boxes of a photo and writes the result as a PNG. The blocking path runs in a fixed order
 * of path check, decoding, box checks, censoring, encoding and writing, and each refusal leaves it
 * as a PhotoError. The asynchronous path puts that same call in a heavy job and turns the job's
 * outcome back into exceptions for the awaiting caller. The small helpers prepare its input: a
 * pixel box for a hand-placed marker and a time-stamped output path.
 */
#include "modules/photo_editor/face_censor_worker.h"

#include <QDir>
#include <optional>

#include "media/photo_error.h"
#include "media/photo_files.h"
#include "media/photo_image_io.h"
#include "modules/photo_editor/photo_job.h"
#include "modules/photo_editor/photo_processor.h"

namespace vorela {
namespace {

QString censorOutput(const QString& prefix) {
    const QString folder = censorOutputFolder();
    ensureFolder(folder);
    return QDir(folder).filePath(prefix + QString::number(nowMilliseconds()) + QStringLiteral(".png"));
}

}  // namespace

void FaceCensorWorker::run(const QList<FaceBox>& boxes, const QString& outputPath,
                           const QString& sourcePath, int styleIndex) {
    // Checked first, so a refused destination costs no decoding.
    if (const auto refusal = outputPathRefusal(outputPath)) throw PhotoError(*refusal);
    const cv::Mat source = decodePhotoFileChecked(sourcePath);
    if (source.empty()) throw PhotoError(QStringLiteral("No se pudo leer la imagen"));
    if (boxes.isEmpty()) throw PhotoError(QStringLiteral("No hay ningún área que censurar."));
    // A box that hides nothing must not end in a "censored" copy identical
    // to the photo.
    const FaceCensorStyle style = faceCensorStyleFromIndex(styleIndex);
    // All boxes are tested before any is drawn: one refused box rejects the whole request.
    for (const FaceBox& box : boxes)
        if (const auto refusal = PhotoProcessor::censorBoxRefusal(box, source.size(), style))
            throw PhotoError(*refusal);
    const cv::Mat censored = PhotoProcessor::censorFacesRaw(source, boxes, style);
    const QByteArray png = encodePng(censored);
    // Written atomically: a failed write leaves whatever was at the path.
    if (png.isEmpty() || !writeFileBytes(outputPath, png))
        throw PhotoError(QStringLiteral("No se pudo guardar la foto censurada."));
}

QCoro::Task<void> FaceCensorWorker::runAsync(QList<FaceBox> boxes, QString outputPath,
                                             QString sourcePath, int styleIndex) {
    // The arguments are captured by value because the job uses them on its own, apart from this
    // coroutine's frame.
    std::function<bool(PhotoJobControl&)> work = [=](PhotoJobControl&) {
        FaceCensorWorker::run(boxes, outputPath, sourcePath, styleIndex);
        return true;
    };
    auto running = runPhotoJob<bool>({.title = QStringLiteral("Censurar rostros"), .heavy = true}, std::move(work));
    const PhotoJobOutcome<bool> outcome = co_await running;
    // The error goes first: a job that ends with neither an error nor a value is reported as
    // cancelled.
    if (!outcome.error.isEmpty()) throw PhotoError(outcome.error);
    if (!outcome.value) throw PhotoError(QStringLiteral("La censura se canceló."));
}

FaceBox manualCensorBox(double centerX, double centerY, double areaSize, int imageWidth,
                        int imageHeight) {
    // The longer side sets the radius, so the box is square in pixels. For 4000 × 3000, centre
    // (0.5, 0.42) and size 0.24, r is 480 and the box runs from (1520, 780) to (2480, 1740).
    // Nothing is clamped here, so a marker near an edge gives coordinates outside the image.
    const double r = std::max(imageWidth, imageHeight) * areaSize / 2;
    const double cx = centerX * imageWidth, cy = centerY * imageHeight;
    return {cx - r, cy - r, cx + r, cy + r};
}

QString automaticCensorOutputPath() { return censorOutput(QStringLiteral("GL_censura_")); }
QString manualCensorOutputPath() { return censorOutput(QStringLiteral("GL_censura_manual_")); }

}  // namespace vorela
