/*
 * Runs ffmpeg to make what a timeline shows of a media file: a strip of thumbnails, the bar
 * heights of a waveform and a smaller copy for preview. Each job is a coroutine that lets ffmpeg
 * write under a private name and takes the result over only once ffmpeg has succeeded. Filmstrips
 * are kept in a cache folder named after the file's path, size, modification time and duration;
 * waveforms and previews are made anew on each call. A job that fails answers an empty list or no
 * path instead of throwing ffmpeg's exception on.
 */
#include "modules/video_editor/services/timeline_media.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <exception>

#include "core/platform/services.h"
#include "core/platform/temporary_folder.h"
#include "media/ffmpeg_command.h"
#include "media/ffmpeg_input.h"
#include "media/video_editor_ffmpeg_service.h"
#include "modules/video_editor/services/video_work_files.h"

namespace vorela {
namespace {

const QString kThumbCacheFolder = QStringLiteral("gl_timeline_thumbs_cache");

// Sorting by name gives time order, because the thumbnails are numbered with three padded digits.
// A folder that does not exist gives an empty list.
QStringList jpegsIn(const QString& folder) {
    QStringList files;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& info : entries) {
        if (info.suffix().compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0) files.append(info.filePath());
    }
    std::sort(files.begin(), files.end());
    return files;
}

QString errorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

// The largest file a waveform reads: two hours of 8 kHz 16-bit samples and
// some room.
constexpr qint64 kMaxWaveformBytes = 160LL * 1024 * 1024;

}  // namespace

// FNV-1a over UTF-16 units instead of bytes, cut to 63 bits at each step, so the 16 hex digits
// start with 0 to 7. The result names cache folders: any change here makes existing entries
// unreachable.
QString fnv1aKey(const QString& text) {
    quint64 hash = 0xcbf29ce484222325ULL;
    for (const QChar unit : text) {
        hash ^= unit.unicode();
        hash *= 0x100000001b3ULL;
        hash &= 0x7fffffffffffffffULL;
    }
    return QStringLiteral("%1").arg(hash, 16, 16, QLatin1Char('0'));
}

QString stableThumbnailCacheKey(const QString& path, qint64 sizeBytes, qint64 modifiedMs, double durationSeconds) {
    return fnv1aKey(path + u'|' + QString::number(sizeBytes) + u'|' + QString::number(modifiedMs) + u'|' +
                    formatSeconds(durationSeconds));
}

int thumbnailCount(double durationSeconds) {
    // Written as a negation so that NaN also gives 1, like zero and negative durations. Above one
    // second there is a thumbnail per two seconds within 6 to 18: 1.5 s gives 6, 15 s gives 8, 60
    // s gives 18.
    if (!(durationSeconds > 1)) return 1;
    return std::clamp(int(std::ceil(durationSeconds / 2)), 6, 18);
}

// Size and modification time are part of the key, so an edited file gets a new folder rather than
// its old pictures. Empty when path is not an existing file.
QString thumbnailCacheFolder(const QString& path, double durationSeconds) {
    const QFileInfo info(path);
    if (!info.isFile()) return {};
    const QString key = stableThumbnailCacheKey(path, info.size(), info.lastModified().toMSecsSinceEpoch(),
                                                durationSeconds);
    return QDir(temporaryFolder()).filePath(kThumbCacheFolder + u'/' + key);
}

// ffmpeg is held by reference and has to outlive the task; the other arguments are copied into the
// coroutine and survive its suspension.
QCoro::Task<QStringList> makeFilmstrip(const VideoEditorFfmpegService& ffmpeg, QString path, double durationSeconds,
                                       QString logPrefix, CancelToken cancel) {
    const QString folder = thumbnailCacheFolder(path, durationSeconds);
    if (folder.isEmpty()) {
        debugLog(logPrefix + QStringLiteral("el archivo no existe: ") + path);
        co_return {};
    }
    const int count = thumbnailCount(durationSeconds);
    // A folder with fewer pictures than wanted counts as a miss and is made again.
    if (const QStringList cached = jpegsIn(folder); cached.size() >= count) co_return cached.mid(0, count);

    // The thumbnails are made in a private folder beside the cache entry and
    // moved into place whole.
    const QString root = QFileInfo(folder).absolutePath();
    QDir().mkpath(root);
    // Lying under the same root as the cache entry, the folder can be renamed into place without
    // copying across file systems. Every early return removes it through its destructor.
    QTemporaryDir work(root + QStringLiteral("/.making-XXXXXX"));
    if (!work.isValid()) {
        debugLog(logPrefix + QStringLiteral("no se pudo crear la carpeta de trabajo en ") + root);
        co_return {};
    }
    // One input per thumbnail, each opened at the key frame before its time:
    // only those frames are decoded, however long the video is.
    QStringList args = {QStringLiteral("-y"), QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                        QStringLiteral("error")};
    const double span = std::max(0.0, durationSeconds);
    for (int i = 0; i < count; ++i) {
        // The times divide the span from its start and never reach its end, where there may be no
        // frame: 60 s with 18 thumbnails gives 0, 3.33, 6.67 and so on up to 56.67.
        args << QStringLiteral("-noaccurate_seek") << QStringLiteral("-ss") << formatSeconds(span * i / count)
             << ffmpegFileInput(path);
    }
    for (int i = 0; i < count; ++i) {
        // Output i takes its single frame from input i, so both loops must run over the same
        // count. The -2 keeps the aspect ratio with an even height.
        args << QStringLiteral("-map") << QStringLiteral("%1:v:0").arg(i) << QStringLiteral("-an")
             << QStringLiteral("-frames:v") << QStringLiteral("1") << QStringLiteral("-vf") << QStringLiteral("scale=180:-2")
             << QStringLiteral("-q:v") << QStringLiteral("5")
             << QDir(work.path()).filePath(QStringLiteral("thumb_%1.jpg").arg(i + 1, 3, 10, QLatin1Char('0')));
    }
    try {
        auto running = ffmpeg.execute(args, std::nullopt, {}, cancel);
        const VideoEditorFfmpegResult result = co_await running;
        if (result.cancelled) co_return {};
        const QStringList made = jpegsIn(work.path());
        if (!result.success || made.isEmpty()) {
            debugLog(logPrefix + result.logs);
            co_return {};
        }
    } catch (const std::exception& error) {
        debugLog(logPrefix + errorText(error));
        co_return {};
    }
    // Another job may have finished the same entry meanwhile: a complete
    // set there is as good as ours.
    if (const QStringList cached = jpegsIn(folder); cached.size() >= count) co_return cached.mid(0, count);
    // An incomplete entry would stand in the way of the rename.
    QDir(folder).removeRecursively();
    if (QDir().rename(work.path(), folder)) {
        // The folder now lives under the cache name, so there is nothing left at the old path to
        // delete. If the rename failed but the entry has pictures, another job got there first and
        // its set is answered.
        work.setAutoRemove(false);
    } else if (jpegsIn(folder).isEmpty()) {
        debugLog(logPrefix + QStringLiteral("no se pudo guardar la tira en ") + folder);
        co_return {};
    }
    co_return jpegsIn(folder).mid(0, count);
}

// Expects mono 16-bit little-endian samples. Each level is the mean absolute sample of one
// stretch, then scaled so that the loudest is 1.
QList<double> waveformLevels(const QByteArray& bytes, double durationSeconds) {
    const qsizetype samples = bytes.size() / 2;
    if (bytes.size() < 4) return {};
    // 18 bars per second, within 48 to 360: 1 s gives 48, 10 s gives 180, and 20 s or more gives
    // 360.
    const int bars = std::clamp(int(std::lround(18 * durationSeconds)), 48, 360);
    const qsizetype step = std::max<qsizetype>(1, samples / bars);
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    QList<double> levels;
    // The step is rounded down, so there can be more levels than bars. For 10 s at 8 kHz, 80000 /
    // 180 gives steps of 444; 180 of them cover 79920 samples and a 181st level averages the last
    // 80.
    for (qsizetype i = 0;; ++i) {
        const qsizetype from = step * i;
        const qsizetype to = std::min(samples, step * (i + 1));
        if (from >= to) break;
        double sum = 0;
        for (qsizetype s = from; s < to; ++s) sum += std::abs(double(qFromLittleEndian<qint16>(data + 2 * s)));
        levels.append(std::clamp(sum / double(to - from) / 32768.0, 0.0, 1.0));
    }
    const double peak = levels.isEmpty() ? 0 : *std::max_element(levels.begin(), levels.end());
    // Near silence is left unscaled, or its noise would be drawn at full height. Otherwise levels
    // of 0.2, 0.1 and 0.002 become 1, 0.5 and 0.04, the floor that keeps quiet bars visible.
    if (peak > 0.0001) {
        for (double& level : levels) level = std::clamp(level / peak, 0.04, 1.0);
    }
    return levels;
}

QCoro::Task<QList<double>> makeWaveform(const VideoEditorFfmpegService& ffmpeg, QString path, double durationSeconds,
                                        CancelToken cancel) {
    const QString pcm = freshWorkFile(QStringLiteral("gl_original_audio_wave_"), QStringLiteral(".pcm"));
    QList<double> levels;
    try {
        const QStringList args = QStringList{QStringLiteral("-y")} + ffmpegFileInput(path) +
                                 QStringList{QStringLiteral("-vn"), QStringLiteral("-ac"), QStringLiteral("1"),
                                  QStringLiteral("-ar"), QStringLiteral("8000"), QStringLiteral("-f"),
                                  QStringLiteral("s16le"), pcm};
        auto running = ffmpeg.execute(args, std::nullopt, {}, cancel);
        const VideoEditorFfmpegResult result = co_await running;
        QFile file(pcm);
        // The size is checked before readAll, which would load the whole file into memory.
        if (result.success && file.size() <= kMaxWaveformBytes && file.open(QIODevice::ReadOnly)) {
            levels = waveformLevels(file.readAll(), durationSeconds);
        }
    } catch (const std::exception& error) {
        debugLog(QStringLiteral("ERROR ORIGINAL AUDIO WAVEFORM: ") + errorText(error));
        levels.clear();
    }
    // Reached after success, failure and exception alike, as nothing above returns early; the
    // QFile has closed with its block by then.
    QFile::remove(pcm);
    co_return levels;
}

// These limits match the scale filter of createSecondaryVideoPreviewProxy, so a finished proxy
// never needs one itself. 1280x720 passes, while an upright 720x1280 does not.
bool needsPreviewProxy(int width, int height) { return width > 1280 || height > 720; }

bool needsMainPreviewProxy(QSize picture, const QString& codec) {
    return needsPreviewProxy(picture.width(), picture.height()) || codec.compare(QLatin1String("hevc"), Qt::CaseInsensitive) == 0;
}

QCoro::Task<std::optional<QString>> createSecondaryVideoPreviewProxy(const VideoEditorFfmpegService& ffmpeg,
                                                                     QString path, CancelToken cancel,
                                                                     std::optional<double> durationSeconds,
                                                                     FfmpegProgressCallback onProgress) {
    const QString stamp = QString::number(services().clock->microsecondsSinceEpoch());
    const QString target = QDir(temporaryFolder()).filePath(QStringLiteral("gl_preview_proxy_") + stamp + QStringLiteral(".mp4"));
    const QString partial = freshWorkFile(QStringLiteral("gl_preview_proxy_part_"), QStringLiteral(".mp4"));
    try {
        // The "?" makes audio optional, so a silent video still converts. The picture is fitted
        // inside the limits and never enlarged: 1920x1080 becomes 1280x720 and 1080x1920 becomes
        // 404x720, with even sides because yuv420p halves the colour planes.
        const QStringList args = QStringList{QStringLiteral("-y")} + ffmpegFileInput(path) + QStringList{
            QStringLiteral("-map"), QStringLiteral("0:v:0"),
            QStringLiteral("-map"), QStringLiteral("0:a?"), QStringLiteral("-vf"),
            QStringLiteral("scale='min(1280,iw)':'min(720,ih)':force_original_aspect_ratio=decrease:force_divisible_by=2,fps=30"),
            QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("veryfast"),
            QStringLiteral("-crf"), QStringLiteral("20"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
            QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("128k"),
            QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-movflags"), QStringLiteral("+faststart"),
            partial};
        auto running = ffmpeg.execute(args, durationSeconds, std::move(onProgress), cancel);
        const VideoEditorFfmpegResult result = co_await running;
        if (result.success && QFileInfo(partial).size() > 0) {
            // QFile::rename does not overwrite, so the name has to be free. If the rename fails,
            // control falls through to the log and the partial file is removed below.
            QFile::remove(target);
            if (QFile::rename(partial, target)) co_return target;
        }
        debugLog(QStringLiteral("No se pudo crear proxy de vista previa: ") + result.logs);
    } catch (const std::exception& error) {
        debugLog(QStringLiteral("Error creando proxy de vista previa: ") + errorText(error));
    }
    QFile::remove(partial);
    co_return std::nullopt;
}

}  // namespace vorela
