#include "vision/face_model.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>
#include <algorithm>
#include <opencv2/dnn.hpp>

#include "core/platform/services.h"
#include "media/photo_error.h"
#include "media/photo_files.h"
#include "vision/yunet_face_detector.h"

namespace vorela {
namespace {

PhotoError downloadFailure(int status) {
    return PhotoError(
        QStringLiteral("No se pudo descargar el modelo facial de Windows (HTTP %1).").arg(status));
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

    if (busyMessage) busyMessage(QStringLiteral("Preparando detector facial de Windows..."));
    const std::shared_ptr<HttpClient> http = services().http;
    if (!http) throw downloadFailure(0);
    const QUrl url(settings.modelHost + QString::fromLatin1(kYunetModelUrlPath));
    const HttpResponse response = co_await http->get(url, settings.modelDownloadTimeoutMs);
    if (response.statusCode != 200 || response.body.size() < kYunetModelMinimumBytes)
        throw downloadFailure(response.statusCode);
    // The body is checked before anything is stored: only a model that loads
    // and has the detector's outputs is kept.
    const QByteArray body = response.body;
    const bool usable = co_await QtConcurrent::run(&isUsableYunetModel, body);
    if (!usable) throw downloadFailure(response.statusCode);
    // Written beside the target and renamed into place, so an interrupted
    // write never leaves a file that looks like a model.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit())
        throw downloadFailure(response.statusCode);
    co_return path;
}

}  // namespace vorela
