#include "modules/photo_editor/face_censor_worker.h"

#include <QDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>
#include <optional>

#include "media/photo_error.h"
#include "media/photo_files.h"
#include "media/photo_image_io.h"
#include "modules/photo_editor/photo_processor.h"

namespace vorela {
namespace {

std::optional<QString> runCatching(const QList<FaceBox>& boxes, const QString& outputPath,
                                   const QString& sourcePath, int styleIndex) {
    try {
        FaceCensorWorker::run(boxes, outputPath, sourcePath, styleIndex);
        return std::nullopt;
    } catch (const std::exception& e) {
        return exceptionText(e);
    }
}

QString censorOutput(const QString& prefix) {
    const QString folder = censorOutputFolder();
    ensureFolder(folder);
    return QDir(folder).filePath(prefix + QString::number(nowMilliseconds()) + QStringLiteral(".png"));
}

}  // namespace

void FaceCensorWorker::run(const QList<FaceBox>& boxes, const QString& outputPath,
                           const QString& sourcePath, int styleIndex) {
    const cv::Mat source = decodePhotoFile(sourcePath);
    if (source.empty()) throw PhotoError(QStringLiteral("No se pudo leer la imagen"));
    const cv::Mat censored =
        PhotoProcessor::censorFacesRaw(source, boxes, faceCensorStyleFromIndex(styleIndex));
    const QByteArray png = encodePng(censored);
    if (png.isEmpty() || !writeFileBytes(outputPath, png)) {
        removeQuietly(outputPath);
        throw PhotoError(QStringLiteral("No se pudo guardar la foto censurada."));
    }
}

QCoro::Task<void> FaceCensorWorker::runAsync(QList<FaceBox> boxes, QString outputPath,
                                             QString sourcePath, int styleIndex) {
    const std::optional<QString> error =
        co_await QtConcurrent::run(&runCatching, boxes, outputPath, sourcePath, styleIndex);
    if (error) throw PhotoError(*error);
}

FaceBox manualCensorBox(double centerX, double centerY, double areaSize, int imageWidth,
                        int imageHeight) {
    const double r = std::max(imageWidth, imageHeight) * areaSize / 2;
    const double cx = centerX * imageWidth, cy = centerY * imageHeight;
    return {cx - r, cy - r, cx + r, cy + r};
}

QString automaticCensorOutputPath() { return censorOutput(QStringLiteral("GL_censura_")); }
QString manualCensorOutputPath() { return censorOutput(QStringLiteral("GL_censura_manual_")); }

}  // namespace vorela
