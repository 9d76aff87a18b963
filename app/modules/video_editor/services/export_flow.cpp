#include "modules/video_editor/services/export_flow.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <exception>

#include "core/platform/services.h"
#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/services/export_output.h"
#include "modules/video_editor/services/export_presets.h"
#include "media/video_editor_ffmpeg_service.h"

namespace vorela {
namespace {

class Reporter {
public:
    explicit Reporter(const ExportEnvironment& env) : env_(env) {}
    bool open() const { return !env_.stillOpen || env_.stillOpen(); }
    void phase(const QString& text) const {
        if (open() && env_.observer.phase) env_.observer.phase(text);
    }
    void progress(std::optional<double> value, std::chrono::milliseconds processed) const {
        if (open() && env_.observer.progress) env_.observer.progress(value, processed);
    }
    void status(const QString& text) const {
        if (open() && env_.observer.status) env_.observer.status(text);
    }

private:
    const ExportEnvironment& env_;
};

QString clipNames(const QList<TimelineClip>& clips) {
    QStringList names;
    for (const TimelineClip& clip : clips) names << (clip.name().isEmpty() ? clip.id() : clip.name());
    return names.join(QStringLiteral(", "));
}

QCoro::Task<ExportOutcome> runExport(EditorProject project, ExportSettings settings, const ExportEnvironment& env,
                                     const Reporter& report) {
    ExportOutcome outcome;
    const QString preset = exportPreset(settings.preset).name;
    const std::function<bool()> stillOpen = [&report] { return report.open(); };

    // Tasks are named before they are awaited: temporaries inside a co_await
    // expression are not reliably kept alive by every compiler.
    auto preparing = prepareExportJob(project, settings, *env.ffmpeg, stillOpen);
    const std::optional<ExportJob> prepared = co_await preparing;
    if (!prepared || !report.open()) {
        outcome.result = ExportOutcome::Result::closed;
        co_return outcome;
    }
    const ExportJob& job = *prepared;
    outcome.canvas = job.canvas;

    const QString encoding = QStringLiteral("Codificando video en ") + preset;
    report.phase(encoding);
    report.status(encoding + QStringLiteral("..."));
    const FfmpegProgressCallback onProgress = [&report, encoding](double fraction,
                                                                  std::chrono::milliseconds processed) {
        report.progress(fraction, processed);
        report.status(encoding + QStringLiteral(" · ") + QString::number(std::lround(fraction * 100)) +
                      QStringLiteral("%"));
    };
    auto encode = env.ffmpeg->execute(job.command, job.durationSeconds, onProgress);
    const VideoEditorFfmpegResult run = co_await encode;
    bool success = run.success && QFileInfo(job.outputPath).isFile();
    QString failureLog = run.logs;

    if (success && !job.autoCensorClips.isEmpty()) {
        if (env.autoFaceCensor) {
            report.progress(std::nullopt, std::chrono::milliseconds(0));
            report.phase(QStringLiteral("Aplicando censura automática"));
            report.status(QStringLiteral("Composición lista. Aplicando censura automática..."));
            auto censoring = env.autoFaceCensor(job.outputPath, job.finalPath, job.canvas, job.autoCensorClips);
            success = co_await censoring;
            if (success) QFile::remove(job.outputPath);
            else failureLog = QStringLiteral("La censura automática de rostros falló.");
        } else {
            // No censor pass yet: keep the uncensored composition as the
            // export, and say so rather than pretend faces were hidden.
            outcome.autoFaceCensorSkipped = true;
            debugLog(QStringLiteral("Auto face censor not applied: no censor pass available for ") +
                     clipNames(job.autoCensorClips));
            QFile::remove(job.finalPath);
            success = QFile::rename(job.outputPath, job.finalPath);
        }
    }

    if (!success) {
        // A failed run may leave half a file behind; it is of no use.
        QFile::remove(job.outputPath);
        if (job.finalPath != job.outputPath) QFile::remove(job.finalPath);
        debugLog(QStringLiteral("FFmpeg export error: ") + failureLog);
        outcome.result = ExportOutcome::Result::failed;
        outcome.status = QStringLiteral("No se pudo exportar.");
        outcome.message = QStringLiteral("No se pudo exportar el proyecto.");
        co_return outcome;
    }

    report.progress(0.995, std::chrono::milliseconds(std::llround(job.durationSeconds * 1000)));
    report.phase(QStringLiteral("Guardando archivo"));
    report.status(QStringLiteral("Codificación lista. Guardando el video..."));
    std::optional<QString> saved;
    if (env.saveTo) {
        try {
            copyReplacing(job.finalPath, *env.saveTo);
            saved = *env.saveTo;
        } catch (const std::exception& error) {
            debugLog(QStringLiteral("Windows video save error: ") + QString::fromUtf8(error.what()));
        }
    } else {
        saved = saveExportedVideo(job.finalPath);
    }
    if (!report.open()) {
        outcome.result = ExportOutcome::Result::closed;
        co_return outcome;
    }

    outcome.result = ExportOutcome::Result::exported;
    outcome.savedCopy = saved;
    outcome.outputVideo = saved ? *saved : job.finalPath;
    if (saved) {
        outcome.status = QStringLiteral("Proyecto exportado en %1×%2 y guardado en %3")
                             .arg(job.canvas.width())
                             .arg(job.canvas.height())
                             .arg(*saved);
        outcome.message = QStringLiteral("Video guardado en:\n") + *saved;
    } else {
        outcome.status = QStringLiteral("Proyecto exportado, pero no se pudo copiar a la carpeta Videos.");
        outcome.message = QStringLiteral(
            "Exportación lista, pero no se pudo guardar en la carpeta Videos. Puedes usar Compartir para conservar el "
            "archivo.");
    }
    if (outcome.autoFaceCensorSkipped) {
        const QString notice = QStringLiteral(" La censura automática de rostros no se aplicó: revisa el video antes de publicarlo.");
        outcome.status += notice;
        outcome.message += u'\n' + notice.trimmed();
    }
    co_return outcome;
}

}  // namespace

QCoro::Task<ExportOutcome> exportProject(EditorProject project, ExportSettings settings, ExportEnvironment env) {
    const VideoEditorFfmpegService fallbackFfmpeg;
    if (!env.ffmpeg) env.ffmpeg = &fallbackFfmpeg;
    const Reporter report(env);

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
    const QString preset = exportPreset(settings.preset).name;
    report.progress(0.0, std::chrono::milliseconds(0));
    report.phase(QStringLiteral("Preparando composición"));
    report.status(QStringLiteral("Preparando exportación en ") + preset + QStringLiteral("..."));

    try {
        auto running = runExport(std::move(project), std::move(settings), env, report);
        outcome = co_await running;
    } catch (const std::exception& error) {
        const QString text = QString::fromUtf8(error.what());
        debugLog(QStringLiteral("ERROR PROJECT EXPORT: ") + text);
        outcome = ExportOutcome{};
        outcome.result = ExportOutcome::Result::error;
        outcome.message = QStringLiteral("Error al exportar: ") + text;
    }
    // The editor clears busy itself; the progress fields end empty.
    report.progress(std::nullopt, std::chrono::milliseconds(0));
    report.phase(QString());
    co_return outcome;
}

}  // namespace vorela
