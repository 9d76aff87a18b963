/*
 * Carries a project through to a saved video and an outcome, as one heavy job. exportProject
 * refuses what can't be exported before a job exists, then waits for the job and translates how it
 * ended. Inside the job, exportInJob turns exceptions into an outcome while runExport takes the
 * steps in order: choose an encoder, prepare the command, encode, censor, save. Reporter carries
 * their progress to the job and, while the editor is open, to its observer. The editor can close
 * or the job be cancelled during a wait, so runExport asks again after every one.
 */
#include "modules/video_editor/services/export_flow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <exception>

#include "core/platform/services.h"
#include "core/platform/temporary_folder.h"
#include "media/ffmpeg_log.h"
#include "media/jobs/job_runner.h"
#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/services/export_output.h"
#include "modules/video_editor/services/export_presets.h"
#include "modules/video_editor/services/video_face_censor.h"
#include "media/video_editor_ffmpeg_service.h"

namespace vorela {
namespace {

const QString kCancelled = QStringLiteral("Exportación cancelada.");

// Tells the editor (while it is open) and the job what the export is doing.
class Reporter {
public:
    // job is null for the reporter that exportProject uses around the job: its reports then reach
    // the editor alone, and cancelled() is false. env is kept by reference, so it must outlive the
    // reporter.
    Reporter(const ExportEnvironment& env, Job* job) : env_(env), job_(job) {}
    // An empty stillOpen counts as open, so a caller without an editor is never told that it
    // closed.
    bool open() const { return !env_.stillOpen || env_.stillOpen(); }
    bool cancelled() const { return job_ && job_->isCancelRequested(); }
    void phase(const QString& text) const {
        if (open() && env_.observer.phase) env_.observer.phase(text);
    }
    void progress(std::optional<double> value, std::chrono::milliseconds processed) const {
        // The job takes its numbers and text together, so its current text is handed back to it
        // with the new numbers.
        if (job_) job_->report(value, processed, job_->progress().status);
        if (open() && env_.observer.progress) env_.observer.progress(value, processed);
    }
    void status(const QString& text) const {
        if (job_) job_->reportStatus(text);
        if (open() && env_.observer.status) env_.observer.status(text);
    }

private:
    const ExportEnvironment& env_;
    Job* job_;
};

ExportOutcome cancelledOutcome() {
    ExportOutcome outcome;
    outcome.result = ExportOutcome::Result::cancelled;
    outcome.status = kCancelled;
    outcome.message = kCancelled;
    return outcome;
}

// The export file outlives its job's folder when it is the only copy: it
// moves to a folder of its own in the temporary folder. Returns the new path,
// or none when it could not be moved.
std::optional<QString> keepBeyondJob(const QString& file) {
    const QString base = temporaryFolder();
    // The folder deletes itself on every return before setAutoRemove(false). Switching that off
    // only after the rename means that a failed move leaves no empty folder behind.
    QTemporaryDir kept(QDir(base).filePath(QStringLiteral("vorela_export_XXXXXX")));
    if (!kept.isValid()) return std::nullopt;
    const QString target = QDir(kept.path()).filePath(QFileInfo(file).fileName());
    if (!QFile::rename(file, target)) return std::nullopt;
    kept.setAutoRemove(false);
    return target;
}

// env, report and job are references held across every wait. They stay valid because exportInJob
// awaits this task before its own frame ends.
QCoro::Task<ExportOutcome> runExport(EditorProject project, ExportSettings settings, const ExportEnvironment& env,
                                     const Reporter& report, Job& job) {
    ExportOutcome outcome;
    const QString preset = exportPreset(settings.preset).name;
    // Also handed to prepareExportJob as its stillOpen, so preparation stops for a cancel as well
    // as for a closed editor.
    const std::function<bool()> going = [&report] { return report.open() && !report.cancelled(); };
    // Cancellation is asked first: when the job is cancelled and the editor is closed too, the
    // outcome is cancelled.
    auto stopped = [&report] {
        if (report.cancelled()) return cancelledOutcome();
        ExportOutcome closed;
        closed.result = ExportOutcome::Result::closed;
        return closed;
    };

    // Tasks are named before they are awaited: temporaries inside a co_await
    // expression are not reliably kept alive by every compiler.
    if (env.hardwareEncoders) {
        // The answer replaces whatever settings.hardwareEncoder held, including with none, which
        // means libx264.
        auto choosing = env.hardwareEncoders->choose(*env.ffmpeg, job.cancelToken());
        settings.hardwareEncoder = co_await choosing;
        if (!going()) co_return stopped();
    }
    const QString encoding = QStringLiteral("Codificando video en ") + preset;
    // The fraction runs from 0 to 1 and is shown as a whole percentage: 0.426 gives 42.6, rounded
    // to "43%".
    const FfmpegProgressCallback onProgress = [&report, encoding](double fraction,
                                                                  std::chrono::milliseconds processed) {
        report.progress(fraction, processed);
        report.status(encoding + QStringLiteral(" · ") + QString::number(std::lround(fraction * 100)) +
                      QStringLiteral("%"));
    };
    std::optional<ExportJob> prepared;
    VideoEditorFfmpegResult run;
    // Runs at most twice. A retry starts from prepareExportJob and not from execute, because the
    // graph and the encoding arguments both depend on the encoder. project and settings are passed
    // as copies, so the second round still has them.
    for (;;) {
        debugLog(QStringLiteral("Export encoder: ") +
                 (settings.hardwareEncoder ? settings.hardwareEncoder->label + QStringLiteral(" (") +
                                                 settings.hardwareEncoder->encoder + u')'
                  : env.hardwareEncoders   ? QStringLiteral("libx264 (no hardware encoder passed its trial)")
                                           : QStringLiteral("libx264")));
        auto preparing = prepareExportJob(project, settings, *env.ffmpeg, job.workFolder(), going, job.cancelToken());
        prepared = co_await preparing;
        if (!prepared || !going()) co_return stopped();
        report.phase(encoding);
        report.status(encoding + QStringLiteral("..."));
        auto encode = env.ffmpeg->execute(prepared->arguments, prepared->durationSeconds, onProgress, job.cancelToken());
        run = co_await encode;
        if (run.cancelled || !going()) co_return stopped();
        // A stalled run is not repeated, even with a hardware encoder; it goes on to the failure
        // report, which adds the stall message.
        if (run.success || !settings.hardwareEncoder || run.stalled) break;
        // The hardware encoder passed its trial but not this export.
        debugLog(QStringLiteral("Hardware encoder failed, encoding again with libx264: ") +
                 ffmpegLastLines(run.logs));
        env.hardwareEncoders->refuse();
        // Without an encoder in the settings the next round builds a libx264 command, and the test
        // above leaves the loop whether that run succeeds or not.
        settings.hardwareEncoder.reset();
        // The next round names its output from a new clock reading, so it can't be relied on to
        // overwrite what this run left.
        QFile::remove(prepared->outputPath);
    }
    const ExportJob& work = *prepared;
    outcome.canvas = work.canvas;
    // FFmpeg's own success is not enough: the file it was asked for must be there too.
    bool success = run.success && QFileInfo(work.outputPath).isFile();
    QString failureLog = run.logs;

    if (success && !work.autoCensorClips.isEmpty()) {
        // Clips that ask for automatic censor are censored or the export
        // fails: an uncensored file is never saved.
        report.progress(std::nullopt, std::chrono::milliseconds(0));
        report.phase(QStringLiteral("Aplicando censura automática"));
        report.status(QStringLiteral("Composición lista. Aplicando censura automática..."));
        // The pass is kept in a local because a coroutine made from a lambda reads its captures
        // from the lambda object, which must therefore live until the await below is over.
        const AutoFaceCensorPass pass =
            env.autoFaceCensor ? env.autoFaceCensor
                               : AutoFaceCensorPass([&env, &report, preset](QString composition, QString exportPath,
                                                                           QSize canvas, QList<TimelineClip> clips,
                                                                           Job& censorJob) {
                                     return renderAutoFaceCensorForExport(
                                         *env.ffmpeg, composition, exportPath, canvas, clips, preset, censorJob,
                                         [&report](const QString& text) { report.status(text); });
                                 });
        auto censoring = pass(work.outputPath, work.finalPath, work.canvas, work.autoCensorClips, job);
        // From here success speaks for the censor pass, so a good composition with a failed pass
        // ends in the failure branch below.
        success = co_await censoring;
        if (!going()) co_return stopped();
        // With clips to censor, outputPath is the composition and finalPath the export, two
        // different files. Without them both are the same path, so this removal belongs only
        // inside this branch.
        if (success) QFile::remove(work.outputPath);
        else failureLog = QStringLiteral("La censura automática de rostros falló.");
    }

    if (!success) {
        // What a failed run left behind goes with the job's folder.
        debugLog(QStringLiteral("FFmpeg export command: ") + ffmpegCommandText(work.arguments));
        debugLog(QStringLiteral("FFmpeg export error: ") + failureLog);
        outcome.result = ExportOutcome::Result::failed;
        outcome.status = QStringLiteral("No se pudo exportar.");
        outcome.message = QStringLiteral("No se pudo exportar el proyecto.");
        if (run.stalled) outcome.message += u'\n' + VideoEditorFfmpegService::stallMessage(env.ffmpeg->stallLimit());
        // After a failed censor pass these lines hold the sentence set above, not FFmpeg's log,
        // since the encode itself went well.
        outcome.ffmpegLastLines = ffmpegLastLines(failureLog);
        co_return outcome;
    }

    // Stays just short of 1 while the file is being copied. The processed time is the whole length
    // in milliseconds: 12.3456 s becomes 12346.
    report.progress(0.995, std::chrono::milliseconds(std::llround(work.durationSeconds * 1000)));
    report.phase(QStringLiteral("Guardando archivo"));
    report.status(QStringLiteral("Codificación lista. Guardando el video..."));
    std::optional<QString> saved;
    if (env.saveTo) {
        // A failed copy must not end as an export error: the exception is only logged, saved stays
        // empty, and the export is kept in the temporary folder further down.
        try {
            copyReplacing(work.finalPath, *env.saveTo);
            saved = *env.saveTo;
        } catch (const std::exception& error) {
            debugLog(QStringLiteral("Windows video save error: ") + QString::fromUtf8(error.what()));
        }
    } else {
        saved = saveExportedVideo(work.finalPath);
    }
    if (!report.open()) {
        outcome.result = ExportOutcome::Result::closed;
        co_return outcome;
    }

    outcome.result = ExportOutcome::Result::exported;
    outcome.savedCopy = saved;
    if (saved) {
        outcome.outputVideo = *saved;
        outcome.status = QStringLiteral("Proyecto exportado en %1×%2 y guardado en %3")
                             .arg(work.canvas.width())
                             .arg(work.canvas.height())
                             .arg(*saved);
        outcome.message = QStringLiteral("Video guardado en:\n") + *saved;
    } else {
        // The temporary export is the only copy: it is kept for sharing.
        outcome.outputVideo = keepBeyondJob(work.finalPath);
        // With neither a saved copy nor a kept one there is no file to hand out, so the exported
        // result set above is taken back.
        if (!outcome.outputVideo) {
            outcome.result = ExportOutcome::Result::failed;
            outcome.status = QStringLiteral("No se pudo exportar.");
            outcome.message = QStringLiteral("No se pudo exportar el proyecto.");
            co_return outcome;
        }
        outcome.status = QStringLiteral("Proyecto exportado, pero no se pudo copiar a la carpeta Videos.");
        outcome.message = QStringLiteral(
            "Exportación lista, pero no se pudo guardar en la carpeta Videos. Puedes usar Compartir para conservar el "
            "archivo.");
    }
    co_return outcome;
}

// The export's work inside its job: never throws.
QCoro::Task<ExportOutcome> exportInJob(EditorProject project, ExportSettings settings, const ExportEnvironment& env,
                                       Job& job) {
    const Reporter report(env, &job);
    const QString preset = exportPreset(settings.preset).name;
    report.progress(0.0, std::chrono::milliseconds(0));
    report.phase(QStringLiteral("Preparando composición"));
    report.status(QStringLiteral("Preparando exportación en ") + preset + QStringLiteral("..."));
    ExportOutcome outcome;
    // An exception from any step, even deep inside preparation, comes out at this co_await. A
    // refused file, for example, ends as "Error al exportar: el clip «…» no se puede usar: …".
    try {
        auto running = runExport(std::move(project), std::move(settings), env, report, job);
        outcome = co_await running;
    } catch (const std::exception& error) {
        const QString text = QString::fromUtf8(error.what());
        debugLog(QStringLiteral("ERROR PROJECT EXPORT: ") + text);
        outcome = ExportOutcome{};
        outcome.result = ExportOutcome::Result::error;
        outcome.message = QStringLiteral("Error al exportar: ") + text;
    }
    if (outcome.result == ExportOutcome::Result::cancelled) debugLog(QStringLiteral("Export cancelled"));
    co_return outcome;
}

}  // namespace

// The job's work and the reporter refer to env, and env may point to fallbackFfmpeg. Both live in
// this coroutine's frame, so it must not return before the job has ended.
QCoro::Task<ExportOutcome> exportProject(EditorProject project, ExportSettings settings, ExportEnvironment env) {
    const VideoEditorFfmpegService fallbackFfmpeg;
    if (!env.ffmpeg) env.ffmpeg = &fallbackFfmpeg;
    const Reporter report(env, nullptr);

    ExportOutcome outcome;
    if (!EditorRenderEngine::plan(project, settings.loadedVideoSeconds).hasVideo()) {
        outcome.result = ExportOutcome::Result::noVideo;
        outcome.message = QStringLiteral("Primero selecciona un video.");
        co_return outcome;
    }
    if (!report.open()) {
        outcome.result = ExportOutcome::Result::closed;
        co_return outcome;
    }
    // A place the copy can never be saved to is told before the encode.
    const QString saveProblem = env.saveTo ? saveTargetProblem(*env.saveTo) : QString();
    if (!saveProblem.isEmpty()) {
        outcome.result = ExportOutcome::Result::failed;
        outcome.status = QStringLiteral("No se pudo exportar.");
        outcome.message = QStringLiteral("No se pudo guardar el video: ") + saveProblem;
        co_return outcome;
    }

    JobRunner& runner = env.runner ? *env.runner : jobRunner();
    const JobOptions options{.title = QStringLiteral("Exportar video"), .heavy = true, .owner = env.owner,
                             .outlivesOwner = false};
    // project and settings are copied into the work, while env is shared by reference.
    std::function<QCoro::Task<ExportOutcome>(Job&)> work = [project, settings, &env](Job& job) {
        return exportInJob(project, settings, env, job);
    };
    std::shared_ptr<Job> job;
    // The job is kept because its state and error are needed below when it ends without an
    // outcome. A job that has to wait is announced through the reporter without a job, so only the
    // editor sees that text.
    auto running = runJob<ExportOutcome>(runner, options, std::move(work), [&](const std::shared_ptr<Job>& started) {
        job = started;
        if (job->state() == JobState::queued) {
            report.phase(QStringLiteral("En espera"));
            report.status(QStringLiteral("Exportación en espera: otros trabajos están en curso..."));
        }
        if (env.started) env.started(job);
    });
    const std::optional<ExportOutcome> finished = co_await running;
    // exportInJob turns its exceptions into an outcome, so a failed job without one went wrong
    // outside that catch, and the job's own error text is used.
    if (finished) {
        outcome = *finished;
    } else if (job && job->state() == JobState::failed) {
        outcome.result = ExportOutcome::Result::error;
        outcome.message = QStringLiteral("Error al exportar: ") + job->error();
    } else {
        outcome = cancelledOutcome();  // cancelled before it started
    }
    // The editor clears busy itself; the progress fields end empty.
    report.progress(std::nullopt, std::chrono::milliseconds(0));
    // The status line is not cleared here: its last text travels in outcome.status.
    report.phase(QString());
    co_return outcome;
}

}  // namespace vorela
