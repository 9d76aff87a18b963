/*
 * Censors the faces in a video file from the shell. The arguments become one request, which runs
 * as a heavy job on the job runner while the command waits in QCoro::waitFor. Progress and
 * problems go to standard error, the final counts to standard output. The exit status is 2 for a
 * bad command line and 1 when the input is missing or the job fails.
 */
#include <QFileInfo>
#include <cstdio>

#include <qcoro/qcorotask.h>

#include "commands.h"
#include "media/jobs/job_runner.h"
#include "media/video_editor_ffmpeg_service.h"
#include "modules/video_editor/services/video_face_censor.h"

using namespace vorela;

namespace {

void printError(const QString& text) { std::fprintf(stderr, "vorela-tool: %s\n", text.toUtf8().constData()); }

// IN OUT [--detect-every N] [--level L] [--scale S]; none after printing the problem.
std::optional<VideoCensorRequest> parseArguments(const QStringList& args) {
    VideoCensorRequest request;
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        bool ok = true;
        if (arg == QLatin1String("--detect-every") && i + 1 < args.size()) {
            // Numbers out of range are pulled into it, so 20 becomes 8. Text that is no number
            // gives 0, which clamps to 1, but ok is then false and the argument is refused below.
            request.detectEvery = std::clamp(args[++i].toInt(&ok), 1, 8);
        } else if (arg == QLatin1String("--level") && i + 1 < args.size()) {
            request.pixelLevel = std::clamp(args[++i].toInt(&ok), 2, 30);
        } else if (arg == QLatin1String("--scale") && i + 1 < args.size()) {
            request.boxScale = std::clamp(args[++i].toDouble(&ok), 0.7, 2.2);
        } else if (!arg.startsWith(QLatin1String("--"))) {
            files << arg;
        } else {
            // Also reached by a known option in last place, which has no value after it.
            ok = false;
        }
        if (!ok) {
            printError(QStringLiteral("argumento no reconocido: ") + arg);
            return std::nullopt;
        }
    }
    if (files.size() != 2) {
        printError(QStringLiteral("uso: censor-video IN OUT [--detect-every N] [--level L] [--scale S]"));
        return std::nullopt;
    }
    request.input = QFileInfo(files[0]).absoluteFilePath();
    request.output = QFileInfo(files[1]).absoluteFilePath();
    return request;
}

}  // namespace

int runCensorVideoCommand(const QStringList& args) {
    const std::optional<VideoCensorRequest> request = parseArguments(args);
    if (!request) return 2;
    if (!QFileInfo(request->input).isFile()) {
        printError(QStringLiteral("no existe el archivo ") + request->input);
        return 1;
    }
    registerToolServices();
    const VideoEditorFfmpegService ffmpeg;
    const JobOptions options{.title = QStringLiteral("Censurar rostros"), .heavy = true};
    // Capturing by reference works because waitFor keeps this frame alive until the job ends.
    std::function<QCoro::Task<VideoCensorOutcome>(Job&)> work = [&](Job& job) {
        return censorVideoFile(ffmpeg, *request, job, [](double fraction, int, int) {
            // The carriage return redraws the same line; a fraction of 0.426 shows as 42 %.
            std::fprintf(stderr, "\rAnalizando rostros · %d %%", int(fraction * 100));
        });
    };
    const std::optional<VideoCensorOutcome> outcome =
        QCoro::waitFor(runJob<VideoCensorOutcome>(jobRunner(), options, std::move(work)));
    // Ends the progress line so that the next message starts on its own.
    std::fputc('\n', stderr);
    if (!outcome || !outcome->succeeded()) {
        printError(outcome ? outcome->message : QStringLiteral("la censura no terminó"));
        return 1;
    }
    std::printf("%d cuadros, %d con rostros pixelados\n", outcome->frames, outcome->facesHidden);
    return 0;
}
