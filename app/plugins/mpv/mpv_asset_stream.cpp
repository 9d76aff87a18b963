#include "plugins/mpv/mpv_asset_stream.h"

#include <QDir>
#include <QFile>
#include <mpv/stream_cb.h>

namespace vorela {

namespace {

constexpr char kProtocol[] = "asset";
constexpr char kPrefix[] = "asset://";

// Each callback runs on mpv's reading thread; a stream's QFile is only ever
// used from there.
int64_t readAsset(void* cookie, char* buffer, uint64_t bytes) {
    // QFile::read() gives 0 at the end and -1 on failure, the same values mpv expects.
    return static_cast<QFile*>(cookie)->read(buffer, static_cast<qint64>(bytes));
}

int64_t seekAsset(void* cookie, int64_t offset) {
    auto* file = static_cast<QFile*>(cookie);
    return file->seek(offset) ? offset : int64_t(MPV_ERROR_GENERIC);
}

int64_t assetSize(void* cookie) { return static_cast<QFile*>(cookie)->size(); }

void closeAsset(void* cookie) { delete static_cast<QFile*>(cookie); }

int openAsset(void* userData, char* uri, mpv_stream_cb_info* info) {
    const QString root = *static_cast<const QString*>(userData);
    const QString relative = QString::fromUtf8(uri).mid(int(sizeof(kPrefix)) - 1);
    // Assets are named by relative paths; nothing outside the root is served.
    if (relative.isEmpty() || relative.startsWith(u'/') || relative.contains(QStringLiteral("..")))
        return MPV_ERROR_LOADING_FAILED;
    auto* file = new QFile(QDir(root).filePath(relative));
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        return MPV_ERROR_LOADING_FAILED;
    }
    // From here the stream owns the file, and closeAsset() deletes it.
    info->cookie = file;
    info->read_fn = readAsset;
    info->seek_fn = seekAsset;
    info->size_fn = assetSize;
    info->close_fn = closeAsset;
    return 0;
}

}  // namespace

void registerAssetStream(mpv_handle* mpv, const QString* assetRoot) {
    if (mpv) mpv_stream_cb_add_ro(mpv, kProtocol, const_cast<QString*>(assetRoot), openAsset);
}

QByteArray assetStreamUrl(const QString& assetPath) { return kPrefix + assetPath.toUtf8(); }

}  // namespace vorela
