#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "media/hardware_h264_encoder.h"
#include "media/jobs/job.h"
#include "modules/video_editor/models/editor_project.h"
#include "modules/video_editor/services/export_job.h"

namespace vorela {

class JobRunner;
class VideoEditorFfmpegService;

// Where the export reports what it is doing (the editor's export fields and
// status line). Each member may be empty. Calls happen only while the
// editor is still open.
struct ExportObserver {
    std::function<void(const QString& phase)> phase;
    std::function<void(std::optional<double> progress, std::chrono::milliseconds processed)> progress;
    std::function<void(const QString& status)> status;
};

// The automatic face-censor pass: reads the composition, writes the export
// file at canvas size, censoring the given clips. True on success. It runs
// inside the export's job: it reports to it and stops when it is cancelled.
using AutoFaceCensorPass = std::function<QCoro::Task<bool>(QString compositionPath, QString exportPath, QSize canvas,
                                                           QList<TimelineClip> clips, Job& job)>;

struct ExportEnvironment {
    const VideoEditorFfmpegService* ffmpeg = nullptr;
    std::function<bool()> stillOpen;  // false once the editor is closed
    ExportObserver observer;
    AutoFaceCensorPass autoFaceCensor;  // empty: the real pass (renderAutoFaceCensorForExport)
    // Where the saved copy goes instead of the Videos folder (command-line use).
    std::optional<QString> saveTo;
    // The export runs as a heavy job "Exportar video" on this runner (the
    // application's when none). Destroying owner (the editor) cancels it;
    // started gets the job as soon as it exists, to show it and offer Cancel.
    JobRunner* runner = nullptr;
    QObject* owner = nullptr;
    std::function<void(const std::shared_ptr<Job>&)> started;
    // Hardware H.264 encoding (the export sheet's switch): the editor's
    // choice, tried once; empty: libx264. A hardware encode that fails is
    // done again with libx264.
    std::shared_ptr<HardwareEncoderChoice> hardwareEncoders;
};

struct ExportOutcome {
    enum class Result { noVideo, closed, cancelled, failed, error, exported };
    Result result = Result::error;
    std::optional<QString> outputVideo;  // the saved copy, or the temporary export when saving failed
    std::optional<QString> savedCopy;
    QString status;   // for the status line; empty when unchanged
    QString message;  // for the message bar; empty for none
    QString ffmpegLastLines;  // the end of FFmpeg's log when its run failed
    QSize canvas;

    bool succeeded() const { return result == Result::exported; }
};

// Exports the project to one MP4 with the chosen preset and saves a copy to
// the Videos folder under "VORELA". Never throws: every failure ends in an
// outcome with its message, and no file is left under the Videos folder.
// Work files live in the job's private folder and go with it; only when the
// copy cannot be saved is the export kept in the temporary folder (it is
// then the output to share). A cancelled export leaves no file at all.
QCoro::Task<ExportOutcome> exportProject(EditorProject project, ExportSettings settings, ExportEnvironment env);

}  // namespace vorela
