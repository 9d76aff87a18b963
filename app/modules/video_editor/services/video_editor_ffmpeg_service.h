#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "media/jobs/cancel_token.h"
#include "modules/video_editor/services/ffmpeg_command.h"
#include "modules/video_editor/services/ffmpeg_progress.h"

namespace vorela {

// What one FFmpeg run left behind.
struct VideoEditorFfmpegResult {
    bool success = false;    // FFmpeg ended normally with return code 0
    QString logs;            // everything FFmpeg wrote to its log, in order
    bool cancelled = false;  // the run was stopped by its cancel token (never a success)
};

// FFmpeg could not be started or its result could not be collected. The
// message is the user-facing Spanish text.
class VideoEditorFfmpegError : public std::runtime_error {
public:
    explicit VideoEditorFfmpegError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Runs the "ffmpeg" program for every media operation of the video editor.
// Stateless: any number of runs may go at once, each with its own process.
// A run still going when the application quits is killed.
class VideoEditorFfmpegService {
public:
    // Environment variable (or preference key "ffmpeg_path") naming the
    // FFmpeg program, or the folder that holds it.
    static constexpr const char* kProgramVariable = "VORELA_FFMPEG";

    // Runs FFmpeg with the arguments split out of command (see
    // splitFfmpegCommand). With a positive expected duration and a callback,
    // progress is reported while it runs. When cancel fires, FFmpeg is
    // killed (or never started) and the result says cancelled; what it had
    // written is the caller's to remove. Throws VideoEditorFfmpegError when
    // FFmpeg is missing or cannot be started.
    QCoro::Task<VideoEditorFfmpegResult> execute(QString command,
                                                 std::optional<double> expectedDurationSeconds = std::nullopt,
                                                 FfmpegProgressCallback onProgress = {},
                                                 CancelToken cancel = {}) const;

    // The program to start: VORELA_FFMPEG (variable or preference), the
    // program beside this executable, or "ffmpeg" on the PATH. Empty when
    // none exists.
    static QString ffmpegProgram();
    // The same search for "ffprobe".
    static QString ffprobeProgram();

    // The full argument list handed to the program for command: the
    // runner's own options (no console input, progress on standard output)
    // followed by the command's arguments.
    static QStringList processArguments(const QString& command);
};

}  // namespace vorela
