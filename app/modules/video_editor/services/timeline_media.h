#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

#include <qcoro/qcorotask.h>

#include "media/ffmpeg_progress.h"
#include "media/jobs/cancel_token.h"

namespace vorela {

class VideoEditorFfmpegService;

// Filmstrips, the waveform of the original sound and the preview proxies of
// large overlay videos: the FFmpeg work behind the timeline's pictures.
// Every result is written under a temporary name and renamed into place, so
// a reader never sees half a result and two jobs for the same file cannot
// spoil each other's output.

// Key of a media file's filmstrip cache: 64-bit FNV-1a over the UTF-16 code
// units of path + "|" + size + "|" + modification ms + "|" + duration with
// 3 decimals, the top bit cleared after every step, as 16 hexadecimal
// digits. The key of "abc" is 671fa2190541574b.
QString fnv1aKey(const QString& text);
QString stableThumbnailCacheKey(const QString& path, qint64 sizeBytes, qint64 modifiedMs, double durationSeconds);

// 1 for a clip of at most a second, else one per two seconds, 6..18.
int thumbnailCount(double durationSeconds);

// "<temporary folder>/gl_timeline_thumbs_cache/<key>" for the file as it is
// on disk now; empty when the file does not exist.
QString thumbnailCacheFolder(const QString& path, double durationSeconds);

// The filmstrip of a video: thumbnailCount 180-pixel-wide JPEGs
// (thumb_001.jpg, ...) spread over its length, from the cache when a
// complete set is there (no FFmpeg run), else made with one FFmpeg run that
// decodes one key frame per thumbnail. Empty when it could not be made (the
// reason goes to the debug log with logPrefix).
// cancel stops the FFmpeg run (then nothing is kept).
QCoro::Task<QStringList> makeFilmstrip(const VideoEditorFfmpegService& ffmpeg, QString path, double durationSeconds,
                                       QString logPrefix, CancelToken cancel = {});

// Levels 0.04..1 of the file's sound, one per bar (18 bars a second,
// 48..360), normalised to the loudest; empty for a silent file or on
// failure.
QCoro::Task<QList<double>> makeWaveform(const VideoEditorFfmpegService& ffmpeg, QString path, double durationSeconds,
                                        CancelToken cancel = {});
// The bars of 16-bit mono samples (little-endian bytes), as above.
QList<double> waveformLevels(const QByteArray& samples, double durationSeconds);

// Only pictures larger than 1280×720 get a proxy.
bool needsPreviewProxy(int width, int height);
// A copy of at most 1280×720 at 30 fps ("gl_preview_proxy_<µs>.mp4" in
// the temporary folder); none when it could not be made. With the source's
// length and a callback, progress is reported as it goes.
QCoro::Task<std::optional<QString>> createSecondaryVideoPreviewProxy(const VideoEditorFfmpegService& ffmpeg, QString path,
                                                                     CancelToken cancel = {},
                                                                     std::optional<double> durationSeconds = std::nullopt,
                                                                     FfmpegProgressCallback onProgress = {});
// A picture that calls for a preview proxy: larger than 1280×720, or coded
// as HEVC (heavy to decode while other players run).
bool needsMainPreviewProxy(QSize picture, const QString& codec);

}  // namespace vorela
