/*
 * Pixelates faces in video by decoding frames with one FFmpeg run, analysing them on a worker
 * thread and piping the result into a second run that adds the sound and encodes. Both entry
 * points fetch the face model, probe the source for a frame estimate, build the two argument lists
 * and hand them to runOnWorker, which reports progress on the calling side. The export pipes a
 * transparent overlay and keeps the composition's own picture beneath it, while the preview pipes
 * whole censored frames. Raw frames carry no header, so size, channel count and rate must agree
 * between the stream's fields and both argument lists.
 */
#include "modules/video_editor/services/video_face_censor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>

#include <qcoro/qcorofuture.h>

#include "core/platform/debug_log.h"
#include "media/ffmpeg_command.h"
#include "media/ffmpeg_input.h"
#include "media/jobs/job.h"
#include "media/jobs/job_runner.h"
#include "media/media_probe.h"
#include "media/video_editor_ffmpeg_service.h"
#include "modules/video_editor/services/censor_frame_stream.h"
#include "modules/video_editor/services/export_output.h"
#include "modules/video_editor/services/export_presets.h"
#include "modules/video_editor/services/video_face_detection.h"
#include "vision/face_model.h"
#include "vision/yunet_face_detector.h"

namespace vorela {
namespace {

struct StreamRun {
    CensorFrameStreamResult stream;
    int facesHidden = 0;
};

// Runs the stream on a worker thread: the detector is made there, the job's
// Cancel stops it, and frameDone(n) is called on this thread as frames go by.
QCoro::Task<StreamRun> runOnWorker(CensorFrameStream stream, QString modelPath, QList<FaceCensorSpan> spans, double fps,
                                   FaceCensorFrames::Output output, Job& job, std::function<void(int)> frameDone) {
    // Shared because the cancel callback and the worker both hold it. It starts from the job's
    // present state, so a job cancelled beforehand begins with the flag set.
    auto stop = std::make_shared<std::atomic_bool>(job.isCancelRequested());
    QObject context;  // queued progress calls are dropped once it is gone
    job.cancelToken().onCancel(&context, [stop] { *stop = true; });
    // A plain pointer suits the worker's by-value capture, as a QObject cannot be copied. It stays
    // valid because this coroutine waits for the worker before context is destroyed.
    QObject* const receiver = &context;
    auto notify = std::make_shared<std::function<void(int)>>(std::move(frameDone));
    QFuture<StreamRun> working = QtConcurrent::run(jobRunner().threads(), [=]() -> StreamRun {
        StreamRun run;
        try {
            std::unique_ptr<YunetFaceDetector> detector = makeVideoFaceDetector(modelPath, stream.frameSize);
            FaceCensorFrames censor([&detector](const cv::Mat& bgr) { return detectVideoFrameFaces(*detector, bgr); },
                                    spans, fps, output);
            run.stream = runCensorFrameStream(stream, censor, *stop, [&](int n) {
                // Queued delivery moves the call from the worker to context's thread. The shared
                // pointer keeps the function alive until the last queued call has run or been
                // dropped.
                if (*notify) QMetaObject::invokeMethod(receiver, [notify, n] { (*notify)(n); }, Qt::QueuedConnection);
            });
            for (const QList<TrackedFaceBox>& boxes : censor.hiddenBoxes())
                if (!boxes.isEmpty()) ++run.facesHidden;
        } catch (const std::exception& error) {
            // A model that fails to load or a frame that throws ends up as error text, so callers
            // handle it like other stream failures.
            run.stream.error = QString::fromUtf8(error.what());
        }
        return run;
    });
    StreamRun run = co_await working;
    // A cancel that arrives after the last frame still counts: both callers test cancelled first,
    // so a finished result is then discarded.
    if (stop->load()) run.stream.cancelled = true;
    co_return run;
}

// The face model, installed from the program's copy or downloaded once.
QCoro::Task<QString> faceModel(std::function<void(QString)> status) {
    auto ensuring = ensureYunetModel(PhotoEditorSettings{}, [status](const QString& text) {
        if (status) status(text);
    });
    co_return co_await ensuring;
}

QString fps(int value) { return QString::number(value); }

}  // namespace

QList<FaceCensorSpan> faceCensorSpans(const QList<TimelineClip>& clips) {
    QList<FaceCensorSpan> spans;
    for (const TimelineClip& clip : clips) {
        // The second value is an end time, not a length: a clip starting at 3 s and lasting 2 s
        // gives 3 to 5. Appending in list order keeps the precedence between overlapping clips.
        spans.append({clip.startSeconds(), clip.startSeconds() + clip.durationSeconds(), clip.censorDetectEvery(),
                      clip.censorPixelLevel(), clip.censorBoxScale()});
    }
    return spans;
}

QCoro::Task<bool> renderAutoFaceCensorForExport(const VideoEditorFfmpegService& ffmpeg, QString compositionPath,
                                                QString outputPath, QSize canvas, QList<TimelineClip> clips,
                                                QString preset, Job& job, std::function<void(QString)> status) {
    if (!QFileInfo(compositionPath).isFile() || canvas.isEmpty()) co_return false;
    try {
        auto modelling = faceModel(status);
        const QString model = co_await modelling;
        if (job.isCancelRequested()) co_return false;
        auto probing = probeMediaDurationSeconds(ffmpeg, compositionPath, job.cancelToken());
        const std::optional<double> seconds = co_await probing;
        if (job.isCancelRequested()) co_return false;
        // An estimate used only for progress: 10.02 s at 12 frames per second gives 120.24,
        // rounded up to 121. An unknown length counts as one second, and the minimum of 1 keeps
        // the division in frameDone valid.
        const int frames = std::max(1, int(std::ceil(seconds.value_or(1.0) * kExportCensorFps)));

        CensorFrameStream stream;
        stream.program = VideoEditorFfmpegService::ffmpegProgram();
        if (stream.program.isEmpty()) throw VideoEditorFfmpegError(QStringLiteral("No se encontró FFmpeg."));
        stream.frameSize = reducedFrameSize(canvas.width(), canvas.height(), kExportCensorMaxWidth);
        stream.outputChannels = 4;
        stream.logFolder = job.workFolder();
        stream.decodeArguments = ffmpegFileInput(compositionPath) + QStringList{QStringLiteral("-an"), QStringLiteral("-vf"),
                                  QStringLiteral("fps=%1,scale=%2:%3")
                                      .arg(fps(kExportCensorFps))
                                      .arg(stream.frameSize.width)
                                      .arg(stream.frameSize.height)};
        // Placed before pipe:1, these options describe the decoder's output, despite the helper's
        // name.
        stream.decodeArguments << rawFrameInputArguments(stream.frameSize, 3) << QStringLiteral("pipe:1");
        // The transparent overlay sequence, scaled to the canvas without
        // blending its blocks, laid over the composition.
        const QString graph = QStringLiteral(
                                  "[0:v]format=rgba,scale=%1:%2:flags=neighbor[faceoverlay];"
                                  "[1:v][faceoverlay]overlay=0:0:eof_action=pass:repeatlast=1,format=yuv420p[vout]")
                                  .arg(canvas.width())
                                  .arg(canvas.height());
        // The order of the inputs must match the graph's labels and the 1:a? mapping, whose
        // question mark accepts a composition without sound. The -framerate value has to equal the
        // decoder's fps filter, or the blocks would drift away from the faces.
        stream.encodeArguments = QStringList{QStringLiteral("-y")} + rawFrameInputArguments(stream.frameSize, 4) +
                                 QStringList{QStringLiteral("-framerate"), fps(kExportCensorFps), QStringLiteral("-i"),
                                             QStringLiteral("pipe:0")} +
                                 ffmpegFileInput(compositionPath) +
                                 QStringList{QStringLiteral("-filter_complex"), graph, QStringLiteral("-map"),
                                             QStringLiteral("[vout]"), QStringLiteral("-map"), QStringLiteral("1:a?")} +
                                 finalExportEncodingArgs(preset) +
                                 QStringList{QStringLiteral("-shortest"), outputPath};

        // n counts finished frames from 1, so status is called at 1, 5, 9 and so on. Because
        // frames is an estimate, both figures are guarded: with 120 expected, frame 121 reports
        // 1.0 and reads 121/121. Frame 30 stands for 30 * 1000 / 12 = 2500 ms.
        const auto frameDone = [&job, status, frames](int n) {
            job.report(std::min(1.0, double(n) / frames), std::chrono::milliseconds(n * 1000 / kExportCensorFps),
                       job.progress().status);
            if ((n - 1) % 4 == 0 && status)
                status(QStringLiteral("Aplicando censura al proyecto %1/%2...").arg(n).arg(std::max(n, frames)));
        };
        auto running = runOnWorker(stream, model, faceCensorSpans(clips), kExportCensorFps,
                                   FaceCensorFrames::Output::overlay, job, frameDone);
        const StreamRun run = co_await running;
        if (run.stream.cancelled) co_return false;
        if (run.stream.frames == 0) {
            debugLog(QStringLiteral("Export censor frame extraction failed: ") + run.stream.decodeLog + run.stream.error);
            co_return false;
        }
        // The stream's own error text takes precedence; without one, both runs' logs are written.
        // Removing the partial output keeps a later step from taking it for a finished export.
        if (!run.stream.success || !QFileInfo(outputPath).isFile()) {
            debugLog(QStringLiteral("Export auto censor failed: ") +
                     (run.stream.error.isEmpty() ? run.stream.encodeLog + run.stream.decodeLog : run.stream.error));
            QFile::remove(outputPath);
            co_return false;
        }
        co_return true;
    } catch (const std::exception& error) {
        debugLog(QStringLiteral("Export auto censor failed: ") + QString::fromUtf8(error.what()));
        QFile::remove(outputPath);
        co_return false;
    }
}

// Encodes into the job's folder and touches request.output last, so a failure or cancel before the
// copy leaves an earlier result in place.
QCoro::Task<VideoCensorOutcome> censorVideoFile(const VideoEditorFfmpegService& ffmpeg, VideoCensorRequest request,
                                                Job& job, VideoCensorProgress progress) {
    VideoCensorOutcome outcome;
    // Edits the shared outcome and returns a copy, so a failure late in the run still carries the
    // frame counts gathered by then.
    const auto fail = [&outcome](const QString& message, const QString& status = {}) {
        outcome.result = VideoCensorOutcome::Result::failed;
        outcome.message = message;
        outcome.status = status;
        return outcome;
    };
    const auto cancelled = [&outcome] {
        outcome.result = VideoCensorOutcome::Result::cancelled;
        return outcome;
    };
    try {
        auto probing = probeVideo(ffmpeg, request.input, job.cancelToken());
        const ProbedVideo probed = co_await probing;
        if (job.isCancelRequested()) co_return cancelled();
        if (!probed.picture || probed.picture->codedSize.isEmpty()) {
            debugLog(QStringLiteral("FFmpeg extract frames error: no se pudo leer la imagen de ") + request.input);
            co_return fail(QStringLiteral("No pude preparar los cuadros del video."));
        }
        // The picture as shown: a rotated file decodes upright.
        QSize shown = probed.picture->codedSize;
        // Swaps the sides when coded and displayed orientation differ: 1920×1080 shown at 0.5625
        // becomes 1080×1920. FFmpeg turns the picture while decoding, so the unswapped size would
        // squash it.
        if ((probed.picture->displayAspect < 1) != (shown.width() < shown.height())) shown.transpose();
        // A 10 s file with start 8 and 5 s requested has 2 s left, hence 12 frames at 6 per
        // second. A start past the end or an unknown length gives 0, and frames falls back to 1;
        // this affects progress only.
        const double available = std::max(0.0, probed.durationSeconds.value_or(0) - request.startSeconds);
        const double length = request.durationSeconds ? std::min(*request.durationSeconds, available) : available;
        const int frames = std::max(1, int(std::ceil(length * kPreviewCensorFps)));

        auto modelling = faceModel({});
        const QString model = co_await modelling;
        if (job.isCancelRequested()) co_return cancelled();

        // Given before the input, these options cut the source itself. The decoder and the
        // encoder's sound input both use this list, which keeps sound and picture on the same
        // stretch.
        QStringList part = {QStringLiteral("-ss"), formatSeconds(request.startSeconds)};
        if (request.durationSeconds) part << QStringLiteral("-t") << formatSeconds(*request.durationSeconds);
        CensorFrameStream stream;
        stream.program = VideoEditorFfmpegService::ffmpegProgram();
        if (stream.program.isEmpty()) throw VideoEditorFfmpegError(QStringLiteral("No se encontró FFmpeg."));
        stream.frameSize = reducedFrameSize(shown.width(), shown.height(), kPreviewCensorMaxWidth);
        stream.outputChannels = 3;
        stream.logFolder = job.workFolder();
        stream.decodeArguments = part + ffmpegFileInput(request.input) + QStringList{QStringLiteral("-an"),
                                                    QStringLiteral("-vf"),
                                                    QStringLiteral("fps=%1,scale=%2:%3")
                                                        .arg(fps(kPreviewCensorFps))
                                                        .arg(stream.frameSize.width)
                                                        .arg(stream.frameSize.height)} +
                                 rawFrameInputArguments(stream.frameSize, 3) + QStringList{QStringLiteral("pipe:1")};
        const QString made = QDir(job.workFolder()).filePath(QStringLiteral("censurado.mp4"));
        // Here the piped frames are the whole picture, so video comes from input 0 and the source
        // file contributes only its sound, if it has any.
        stream.encodeArguments = QStringList{QStringLiteral("-y")} + rawFrameInputArguments(stream.frameSize, 3) +
                                 QStringList{QStringLiteral("-framerate"), fps(kPreviewCensorFps), QStringLiteral("-i"),
                                             QStringLiteral("pipe:0")} +
                                 part +
                                 ffmpegFileInput(request.input) + QStringList{QStringLiteral("-map"),
                                             QStringLiteral("0:v:0"), QStringLiteral("-map"), QStringLiteral("1:a?")} +
                                 mp4CompatVideoArgs() + QStringList{QStringLiteral("-shortest"), made};

        const auto frameDone = [&job, progress, frames](int n) {
            const double fraction = std::min(1.0, double(n) / frames);
            job.report(fraction, std::chrono::milliseconds(n * 1000 / kPreviewCensorFps), job.progress().status);
            if (progress) progress(fraction, n - 1, std::max(n, frames));
        };
        // Starts at 0 rather than startSeconds because the decoded part begins its own clock at
        // -ss; the infinite end covers the part whatever its length.
        const FaceCensorSpan whole{0, std::numeric_limits<double>::infinity(), request.detectEvery, request.pixelLevel,
                                   request.boxScale};
        auto running = runOnWorker(stream, model, {whole}, kPreviewCensorFps, FaceCensorFrames::Output::censoredFrame,
                                   job, frameDone);
        const StreamRun run = co_await running;
        if (run.stream.cancelled || job.isCancelRequested()) co_return cancelled();
        outcome.frames = run.stream.frames;
        outcome.facesHidden = run.facesHidden;
        if (run.stream.frames == 0) {
            debugLog(QStringLiteral("FFmpeg extract frames error: ") + run.stream.decodeLog + run.stream.error);
            // With no log and no error there was simply no picture in the part, so the message
            // differs from that of a failed decode.
            co_return fail(run.stream.decodeLog.isEmpty() && run.stream.error.isEmpty()
                               ? QStringLiteral("No encontré cuadros para procesar.")
                               : QStringLiteral("No pude preparar los cuadros del video."));
        }
        if (!run.stream.success || !QFileInfo(made).isFile()) {
            debugLog(QStringLiteral("FFmpeg compose censored video error: ") + run.stream.encodeLog + run.stream.error);
            co_return fail(QStringLiteral("No se pudo crear el video censurado."),
                           QStringLiteral("No se pudo reconstruir el video censurado."));
        }
        copyReplacing(made, request.output);
        outcome.result = VideoCensorOutcome::Result::censored;
        co_return outcome;
    } catch (const std::exception& error) {
        const QString text = QString::fromUtf8(error.what());
        debugLog(QStringLiteral("ERROR VIDEO FACE CENSOR: ") + text);
        co_return fail(QStringLiteral("Error al censurar video: ") + text);
    }
}

}  // namespace vorela
