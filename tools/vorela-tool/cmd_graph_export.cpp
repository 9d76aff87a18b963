/*
 * Takes a saved video project from the shell and either prints the FFmpeg arguments for its export
 * or carries the export out. Both commands use the same parser and project loader, which produce
 * the project and its export settings. The graph command then prepares a job in a temporary folder
 * and prints it, while the export command hands the work to exportProject. Coroutines are driven
 * to their end with QCoro::waitFor. A bad command line returns 2, a later failure returns 1, and
 * problems go to standard error.
 */
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <optional>

#include <qcoro/qcorotask.h>

#include "commands.h"
#include "modules/video_editor/models/project_file.h"
#include "modules/video_editor/services/export_flow.h"
#include "modules/video_editor/services/export_job.h"
#include "modules/video_editor/services/export_presets.h"
#include "media/ffmpeg_input.h"
#include "media/media_probe.h"
#include "media/video_editor_ffmpeg_service.h"

using namespace vorela;

namespace {

void printError(const QString& text) { std::fprintf(stderr, "vorela-tool: %s\n", text.toUtf8().constData()); }

struct ExportCommandLine {
    QString projectPath;
    QString preset = QStringLiteral("HD");
    // Unset means the option was not given; only the export command requires it.
    std::optional<QString> out;
    bool referenceGraph = false;
};

// PROJECT.json [--preset P] [--out FILE] (export) or [--reference] (graph);
// none after printing the problem.
std::optional<ExportCommandLine> parseArguments(const QStringList& args, bool wantsOut) {
    ExportCommandLine line;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // arg still refers to the option after ++i moves on to the value. An option in last place
        // has no value and falls through to the unrecognised branch.
        if ((arg == QLatin1String("--preset") || (wantsOut && arg == QLatin1String("--out"))) && i + 1 < args.size()) {
            (arg == QLatin1String("--preset") ? line.preset : line.out.emplace()) = args[++i];
        } else if (!wantsOut && arg == QLatin1String("--reference")) {
            line.referenceGraph = true;
        } else if (!arg.startsWith(QLatin1String("--")) && line.projectPath.isEmpty()) {
            line.projectPath = arg;
        } else {
            printError(QStringLiteral("argumento no reconocido: ") + arg);
            return std::nullopt;
        }
    }
    // Names must match exactly, so hd is refused where HD is accepted.
    const bool knownPreset = std::any_of(exportPresets().begin(), exportPresets().end(),
                                         [&](const ExportPreset& p) { return p.name == line.preset; });
    if (line.projectPath.isEmpty() || !knownPreset || (wantsOut && !line.out)) {
        printError(wantsOut ? QStringLiteral("uso: export PROJECT.json --preset HD|FHD|2K|4K --out FILE")
                            : QStringLiteral("uso: graph PROJECT.json [--preset HD|FHD|2K|4K] [--reference]"));
        return std::nullopt;
    }
    return line;
}

// The project and what probing its main video tells, as the editor's player would.
struct LoadedProject {
    EditorProject project;
    ExportSettings settings;
};

// Returns nothing after printing the problem. Without a local main video, the length and aspect
// ratio keep their defaults. A probed length is brought to the player's form: 12.34567 s becomes
// 12.346 and 0.4 s becomes 1.
std::optional<LoadedProject> loadProject(const ExportCommandLine& line, const VideoEditorFfmpegService& ffmpeg) {
    const ProjectFileResult read = readProjectFile(line.projectPath);
    if (!read.ok()) {
        printError(read.error);
        return std::nullopt;
    }
    LoadedProject loaded{read.content->project, ExportSettings{}};
    loaded.settings.preset = line.preset;
    if (line.referenceGraph) loaded.settings.graphForm = ExportGraphForm::reference();
    if (const auto& source = read.content->project.video.activeVideo(); source && isLocalMediaFile(*source)) {
        // The lambda captures nothing: the path is a by-value parameter, so the coroutine frame
        // holds its own copy and does not depend on a closure. An exception becomes a printed
        // message and an empty result.
        auto probing = [](const VideoEditorFfmpegService& f, QString path) -> QCoro::Task<std::optional<ProbedVideo>> {
            try {
                auto run = probeVideo(f, path);
                co_return co_await run;
            } catch (const std::exception& error) {
                printError(QString::fromUtf8(error.what()));
                co_return std::nullopt;
            }
        };
        const std::optional<ProbedVideo> probed = QCoro::waitFor(probing(ffmpeg, *source));
        if (!probed) return std::nullopt;
        // Players report whole milliseconds and never less than 1 s.
        if (probed->durationSeconds)
            loaded.settings.loadedVideoSeconds = std::max(1.0, std::round(*probed->durationSeconds * 1000) / 1000);
        if (probed->picture) loaded.settings.sourceAspectRatio = probed->picture->displayAspect;
    }
    return loaded;
}

// Returns an empty text on success and the exception's text otherwise; the job comes back through
// the pointer. The service and the job must outlive the task, which holds because the caller
// blocks in waitFor.
QCoro::Task<QString> prepareOrError(EditorProject project, ExportSettings settings, const VideoEditorFfmpegService& ffmpeg,
                                    QString workFolder, std::optional<ExportJob>* job) {
    try {
        auto preparing =
            prepareExportJob(std::move(project), std::move(settings), ffmpeg, workFolder, [] { return true; });
        *job = co_await preparing;
    } catch (const std::exception& error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

}  // namespace

int runGraphCommand(const QStringList& args) {
    const auto line = parseArguments(args, false);
    if (!line) return 2;
    const VideoEditorFfmpegService ffmpeg;
    const auto loaded = loadProject(*line, ffmpeg);
    if (!loaded) return 1;
    // The watermark images are drawn into a private folder removed on return.
    const QTemporaryDir workFolder(QDir(QDir::tempPath()).filePath(QStringLiteral("vorela_graph_XXXXXX")));
    if (!workFolder.isValid()) {
        printError(QStringLiteral("no se pudo crear una carpeta temporal: ") + workFolder.errorString());
        return 1;
    }
    std::optional<ExportJob> job;
    const QString error =
        QCoro::waitFor(prepareOrError(loaded->project, loaded->settings, ffmpeg, workFolder.path(), &job));
    // An exception with an empty text would look like success, so the job itself is tested too.
    if (!error.isEmpty() || !job) {
        printError(error);
        return 1;
    }
    // One argument per line keeps those with spaces whole.
    for (const QString& argument : VideoEditorFfmpegService::processArguments(job->arguments))
        std::printf("%s\n", argument.toUtf8().constData());
    return 0;
}

int runExportCommand(const QStringList& args) {
    const auto line = parseArguments(args, true);
    if (!line) return 2;
    registerToolServices();  // the face model, for clips with automatic censor
    const VideoEditorFfmpegService ffmpeg;
    const auto loaded = loadProject(*line, ffmpeg);
    if (!loaded) return 1;

    ExportEnvironment env;
    env.ffmpeg = &ffmpeg;
    // A relative --out is resolved against the working directory: clip.mp4 run from /tmp becomes
    // /tmp/clip.mp4.
    env.saveTo = QFileInfo(*line->out).absoluteFilePath();
    env.observer.status = [](const QString& status) { std::fprintf(stderr, "%s\n", status.toUtf8().constData()); };
    const ExportOutcome outcome = QCoro::waitFor(exportProject(loaded->project, loaded->settings, env));
    // Success needs both a good outcome and a saved copy; if either is missing the command returns
    // 1.
    if (!outcome.succeeded() || !outcome.savedCopy) {
        printError(outcome.message.isEmpty() ? outcome.status : outcome.message);
        if (!outcome.ffmpegLastLines.isEmpty())
            std::fprintf(stderr, "Últimas líneas de FFmpeg:\n%s\n", outcome.ffmpegLastLines.toUtf8().constData());
        return 1;
    }
    std::fprintf(stderr, "%s\n", outcome.status.toUtf8().constData());
    return 0;
}
