#include "vision/face_model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>
#include <algorithm>
#include <opencv2/dnn.hpp>

#include "core/platform/services.h"
#include "media/jobs/job_runner.h"
#include "media/photo_error.h"
#include "media/photo_files.h"
#include "vision/yunet_face_detector.h"

namespace vorela {
namespace {

PhotoError downloadFailure(int status) {
    return PhotoError(
        QStringLiteral("No se pudo descargar el modelo facial de Windows (HTTP %1).").arg(status));
}

// Without an answer there is no status to show: the network's own reason
// is what helps the user.
PhotoError downloadFailure(const HttpResponse& response) {
    if (response.statusCode != 0) return downloadFailure(response.statusCode);
    const QString reason = response.timedOut            ? QStringLiteral("se agotó el tiempo de espera")
                           : response.errorText.isEmpty() ? QStringLiteral("sin conexión")
                                                          : response.errorText;
    return PhotoError(
        QStringLiteral("No se pudo descargar el modelo facial de Windows (sin respuesta del servidor: %1).").arg(reason));
}

// The shipped model (a resource or a file), bounded like a download.
QByteArray readBundledModel(const QString& source) {
    constexpr qint64 kMaximumBytes = 64 * 1024 * 1024;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= kYunetModelMinimumBytes || file.size() > kMaximumBytes)
        return {};
    return file.readAll();
}

// Written beside the target and renamed into place, so an interrupted write
// never leaves a file that looks like a model.
bool storeModel(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

QString yunetModelPath() {
    return QDir(faceModelFolder()).filePath(QString::fromLatin1(kYunetModelFileName));
}

bool isUsableYunetModel(const QByteArray& bytes) {
    try {
        cv::dnn::Net net = cv::dnn::readNetFromONNX(bytes.constData(), static_cast<size_t>(bytes.size()));
        if (net.empty()) return false;
        const std::vector<std::string> outputs = net.getUnconnectedOutLayersNames();
        return std::all_of(yunetOutputNames().begin(), yunetOutputNames().end(), [&](const std::string& n) {
            return std::find(outputs.begin(), outputs.end(), n) != outputs.end();
        });
    } catch (const std::exception&) {
        return false;
    }
}

QCoro::Task<QString> ensureYunetModel(PhotoEditorSettings settings,
                                      std::function<void(const QString&)> busyMessage) {
    ensureFolder(faceModelFolder());
    const QString path = yunetModelPath();
    if (QFileInfo(path).isFile() && QFileInfo(path).size() > kYunetModelMinimumBytes) co_return path;

    // The copy shipped with the program comes first, so a machine without
    // network detects faces on first use.
    if (!settings.bundledModel.isEmpty()) {
        const QByteArray bundled = readBundledModel(settings.bundledModel);
        bool installed = false;
        if (!bundled.isEmpty()) {
            const bool usable = co_await QtConcurrent::run(jobRunner().threads(), &isUsableYunetModel, bundled);
            installed = usable && storeModel(path, bundled);
        }
        if (installed) co_return path;
        debugLog(QStringLiteral("Face model: the bundled copy could not be installed"));
    }

    if (busyMessage) busyMessage(QStringLiteral("Preparando detector facial de Windows..."));
    const std::shared_ptr<HttpClient> http = services().http;
    if (!http) throw downloadFailure(HttpResponse{0, {}, false, QStringLiteral("sin cliente de red")});
    const QUrl url(settings.modelHost + QString::fromLatin1(kYunetModelUrlPath));
    const HttpResponse response = co_await http->get(url, settings.modelDownloadTimeoutMs);
    if (response.statusCode != 200 || response.body.size() < kYunetModelMinimumBytes)
        throw downloadFailure(response);
    // The body is checked before anything is stored: only a model that loads
    // and has the detector's outputs is kept.
    const QByteArray body = response.body;
    const bool usable = co_await QtConcurrent::run(jobRunner().threads(), &isUsableYunetModel, body);
    if (!usable || !storeModel(path, body)) throw downloadFailure(response.statusCode);
    co_return path;
}

QCoro::Task<QString> replaceUnusableYunetModel(PhotoEditorSettings settings,
                                               std::function<void(const QString&)> busyMessage) {
    debugLog(QStringLiteral("Face model: the stored copy does not load; it is replaced"));
    QFile::remove(yunetModelPath());
    co_return co_await ensureYunetModel(std::move(settings), std::move(busyMessage));
}

}  // namespace vorela
