/*
 * Runs the video editor's media code from the command line, for the filmstrip, waveform and import
 * commands. Each checks its argument count, makes paths to media absolute, blocks on the editor's
 * coroutines with QCoro::waitFor, and turns the outcome into an exit code: 2 for wrong usage, 1
 * for a failure, 0 for success. Filmstrip and waveform first probe the duration, since the calls
 * that follow need it.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>

#include <qcoro/qcorotask.h>

#include "commands.h"
#include "core/platform/services.h"
#include "modules/video_editor/models/project_file.h"
#include "media/media_probe.h"
#include "modules/video_editor/services/timeline_media.h"
#include "media/video_editor_ffmpeg_service.h"
#include "modules/video_editor/session/editor_session.h"

using namespace vorela;

namespace {

// Messages go to standard error so that standard output holds nothing but results a script can
// read.
void printError(const QString& text) { std::fprintf(stderr, "vorela-tool: %s\n", text.toUtf8().constData()); }

// Blocks until the probe ends. An exception is printed here and becomes nullopt, so callers have
// one failure case to test.
std::optional<double> probedSeconds(const VideoEditorFfmpegService& ffmpeg, const QString& path) {
    // The path is taken by value so the coroutine frame owns its copy. The service is only a
    // reference, which holds because waitFor does not return before the coroutine has finished.
    auto probing = [](const VideoEditorFfmpegService& f, QString p) -> QCoro::Task<std::optional<double>> {
        try {
            auto run = probeMediaDurationSeconds(f, p);
            co_return co_await run;
        } catch (const std::exception& error) {
            printError(QString::fromUtf8(error.what()));
            co_return std::nullopt;
        }
    };
    return QCoro::waitFor(probing(ffmpeg, path));
}

}  // namespace

// filmstrip IN OUT_DIR: the timeline's thumbnails of a video (from the
// cache when they were made before), copied to OUT_DIR; one path a line.
int runFilmstripCommand(const QStringList& args) {
    if (args.size() != 2) {
        std::fputs("usage: vorela-tool filmstrip IN OUT_DIR\n", stderr);
        return 2;
    }
    const VideoEditorFfmpegService ffmpeg;
    const QString input = QFileInfo(args[0]).absoluteFilePath();
    const std::optional<double> seconds = probedSeconds(ffmpeg, input);
    if (!seconds) {
        printError(QStringLiteral("no se pudo leer la duración de ") + args[0]);
        return 1;
    }
    const QStringList thumbnails =
        QCoro::waitFor(makeFilmstrip(ffmpeg, input, *seconds, QStringLiteral("No pude generar la tira de miniaturas: ")));
    // The folder is made only once there are thumbnails to put in it; mkpath also succeeds when it
    // already exists.
    if (thumbnails.isEmpty() || !QDir().mkpath(args[1])) {
        printError(QStringLiteral("no se pudo generar la tira de miniaturas"));
        return 1;
    }
    for (const QString& thumbnail : thumbnails) {
        const QString target = QDir(args[1]).filePath(QFileInfo(thumbnail).fileName());
        // QFile::copy never overwrites, so without this a second run into the same folder would
        // fail.
        QFile::remove(target);
        if (!QFile::copy(thumbnail, target)) {
            printError(QStringLiteral("no se pudo copiar ") + thumbnail);
            return 1;
        }
        // Printed after each copy: if the third one fails, two paths are already out and their
        // files stay in place.
        std::printf("%s\n", target.toUtf8().constData());
    }
    return 0;
}

// waveform IN: the levels of the original sound as a JSON array.
int runWaveformCommand(const QStringList& args) {
    if (args.size() != 1) {
        std::fputs("usage: vorela-tool waveform IN\n", stderr);
        return 2;
    }
    const VideoEditorFfmpegService ffmpeg;
    const QString input = QFileInfo(args[0]).absoluteFilePath();
    const std::optional<double> seconds = probedSeconds(ffmpeg, input);
    if (!seconds) {
        printError(QStringLiteral("no se pudo leer la duración de ") + args[0]);
        return 1;
    }
    const QList<double> levels = QCoro::waitFor(makeWaveform(ffmpeg, input, *seconds));
    QJsonArray array;
    for (double level : levels) array.append(level);
    // Compact keeps the array on one line; an empty list of levels prints [].
    std::printf("%s\n", QJsonDocument(array).toJson(QJsonDocument::Compact).constData());
    return 0;
}

// import PROJECT.json VIDEO: writes a new project whose main video is VIDEO,
// as loading it in the editor makes it.
int runImportCommand(const QStringList& args) {
    if (args.size() != 2) {
        std::fputs("usage: vorela-tool import PROJECT.json VIDEO\n", stderr);
        return 2;
    }
    EditorSession session;
    // Loading comes first, so a video that fails to load leaves PROJECT.json untouched. The reason
    // is read from the session's status text.
    if (!QCoro::waitFor(session.loadVideo(QFileInfo(args[1]).absoluteFilePath()))) {
        printError(session.state().ui.status);
        return 1;
    }
    // An empty string means the project was written.
    const QString error = writeProjectFile(args[0], session.project());
    if (!error.isEmpty()) {
        printError(error);
        return 1;
    }
    return 0;
}
