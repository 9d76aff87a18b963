#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "media/ffmpeg_command.h"
#include "media/ffmpeg_progress.h"
#include "media/jobs/cancel_token.h"

namespace vorela {

// What one FFmpeg run left behind.
struct VideoEditorFfmpegResult {
    bool success = false;    // FFmpeg ended normally with return code 0
    QString logs;            // everything FFmpeg wrote to its log, in order
    bool cancelled = false;  // the run was stopped by its cancel token (never a success)
    bool stalled = false;    // stopped because it made no progress for the service's stall limit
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
    // A run that shows no sign of progress for this long is stopped: no new
    // frame, time or bytes in its progress reports (and, before the first
    // report, no log line either). A FIFO or a device reached as an input
    // blocks FFmpeg for ever otherwise.
    static constexpr std::chrono::milliseconds kDefaultStallLimit{120'000};

    explicit VideoEditorFfmpegService(std::chrono::milliseconds stallLimit = kDefaultStallLimit)
        : stallLimit_(stallLimit) {}
    std::chrono::milliseconds stallLimit() const { return stallLimit_; }

    // Runs FFmpeg with the arguments, each handed to the program as it is
    // (no shell, no splitting). With a positive expected duration and a callback,
    // progress is reported while it runs. When cancel fires, FFmpeg is
    // killed (or never started) and the result says cancelled; what it had
    // written is the caller's to remove. A run stalled beyond stallLimit()
    // is killed and fails with stalled set and stallMessage() as the last
    // log line. The log kept is bounded (media/ffmpeg_log.h). Throws VideoEditorFfmpegError when
    // FFmpeg is missing or cannot be started.
    QCoro::Task<VideoEditorFfmpegResult> execute(QStringList arguments,
                                                 std::optional<double> expectedDurationSeconds = std::nullopt,
                                                 FfmpegProgressCallback onProgress = {},
                                                 CancelToken cancel = {}) const;
    // A command joined into one text would be split again, and a path could
    // then change the arguments: build a QStringList instead.
    QCoro::Task<VideoEditorFfmpegResult> execute(const QString& joinedCommand, auto&&...) const = delete;

    // The program to start: VORELA_FFMPEG (variable or preference), the
    // program beside this executable, or "ffmpeg" on the PATH. Empty when
    // none exists.
    static QString ffmpegProgram();
    // The same search for "ffprobe".
    static QString ffprobeProgram();

    // The full argument list handed to the program: the runner's own
    // options (no console input, progress on standard output) followed by
    // the command's arguments.
    static QStringList processArguments(const QStringList& arguments);

    // The Spanish line a stalled run's log ends with.
    static QString stallMessage(std::chrono::milliseconds limit);

private:
    std::chrono::milliseconds stallLimit_;
};

}  // namespace vorela
