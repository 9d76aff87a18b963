#pragma once

#include <QSize>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "media/jobs/cancel_token.h"

namespace vorela {

class VideoEditorFfmpegService;

// Seconds of the first "Duration: HH:MM:SS.ff" line of an FFmpeg log; none
// when the log has no such line (for example "Duration: N/A").
std::optional<double> parseFfmpegDurationSeconds(const QString& logs);

// Picture of the first video stream described in an FFmpeg log.
struct ProbedVideoPicture {
    QSize codedSize;           // width × height as stored
    double displayAspect = 0;  // width ÷ height as shown (sample aspect and rotation applied)
    QString codec;             // FFmpeg's decoder name ("h264", "hevc")
};
std::optional<ProbedVideoPicture> parseFfmpegVideoPicture(const QString& logs);

// How long a media file is, from FFmpeg's description of it; none when it
// cannot be told. Errors go to the debug log.
QCoro::Task<std::optional<double>> probeMediaDurationSeconds(const VideoEditorFfmpegService& ffmpeg, QString path,
                                                             CancelToken cancel = {});

// Whether the file's first audio stream decodes. A missing file has none
// (FFmpeg is not run); so does a cancelled probe.
QCoro::Task<bool> fileHasAudioStream(const VideoEditorFfmpegService& ffmpeg, QString path, CancelToken cancel = {});

// What an export needs of each input, in one FFmpeg run: its length (none
// when it cannot be told), whether its first audio stream decodes and its
// picture.
struct ProbedExportInput {
    std::optional<double> durationSeconds;
    bool hasAudio = false;
    std::optional<ProbedVideoPicture> picture;  // none: no video stream described
};
QCoro::Task<ProbedExportInput> probeExportInput(const VideoEditorFfmpegService& ffmpeg, QString path,
                                                CancelToken cancel = {});

// Only absolute paths of existing regular files are probed (see
// media/ffmpeg_input.h); anything else answers none or false without
// running FFmpeg.

// Duration and picture of a video file in one FFmpeg run.
struct ProbedVideo {
    std::optional<double> durationSeconds;
    std::optional<ProbedVideoPicture> picture;
};
QCoro::Task<ProbedVideo> probeVideo(const VideoEditorFfmpegService& ffmpeg, QString path, CancelToken cancel = {});

}  // namespace vorela
