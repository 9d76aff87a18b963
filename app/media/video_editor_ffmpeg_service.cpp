#include "media/video_editor_ffmpeg_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

#include <qcoro/qcoroprocess.h>

#include "core/platform/services.h"
#include "media/ffmpeg_log.h"

namespace vorela {
namespace {

QString executableName(const QString& base) {
#ifdef Q_OS_WIN
    return base + QStringLiteral(".exe");
#else
    return base;
#endif
}

// A configured location may name the program itself or the folder holding it.
QString programAt(const QString& configured, const QString& base) {
    if (configured.trimmed().isEmpty()) return {};
    QFileInfo info(configured.trimmed());
    if (info.isDir()) info.setFile(QDir(info.absoluteFilePath()).filePath(executableName(base)));
    if (base != QLatin1String("ffmpeg") && info.isFile()) {
        // VORELA_FFMPEG names ffmpeg; its companions live beside it.
        info.setFile(info.dir().filePath(executableName(base)));
    }
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

QString findProgram(const QString& base) {
    const QString fromEnv = programAt(qEnvironmentVariable(VideoEditorFfmpegService::kProgramVariable), base);
    if (!fromEnv.isEmpty()) return fromEnv;
    if (const auto& prefs = services().preferences) {
        if (const auto configured = prefs->getString(QStringLiteral("ffmpeg_path"))) {
            const QString fromSetting = programAt(*configured, base);
            if (!fromSetting.isEmpty()) return fromSetting;
        }
    }
    if (QCoreApplication::instance()) {
        const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()).filePath(executableName(base)));
        if (beside.isFile() && beside.isExecutable()) return beside.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(base);
}

}  // namespace

QString VideoEditorFfmpegService::ffmpegProgram() { return findProgram(QStringLiteral("ffmpeg")); }

QString VideoEditorFfmpegService::ffprobeProgram() { return findProgram(QStringLiteral("ffprobe")); }

QStringList VideoEditorFfmpegService::processArguments(const QStringList& arguments) {
    return QStringList{QStringLiteral("-nostdin"), QStringLiteral("-progress"), QStringLiteral("pipe:1"),
                       QStringLiteral("-nostats")} +
           arguments;
}

QCoro::Task<VideoEditorFfmpegResult> VideoEditorFfmpegService::execute(QStringList arguments,
                                                                       std::optional<double> expectedDurationSeconds,
                                                                       FfmpegProgressCallback onProgress,
                                                                       CancelToken cancel) const {
    if (cancel.isCancelled()) co_return VideoEditorFfmpegResult{.success = false, .logs = {}, .cancelled = true};
    const QString program = ffmpegProgram();
    if (program.isEmpty()) {
        throw VideoEditorFfmpegError(
            QStringLiteral("No se encontró FFmpeg. Instálalo o indica su ubicación en la variable %1.")
                .arg(QLatin1String(kProgramVariable)));
    }

    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(processArguments(arguments));
    process->setProcessChannelMode(QProcess::SeparateChannels);
    // FFmpeg never reads from us: an input named "pipe:0" or "-" finds an
    // empty stream rather than this process's console.
    process->setStandardInputFile(QProcess::nullDevice());
#ifdef Q_OS_LINUX
    // Even if this process dies without quitting, FFmpeg goes with it.
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif

    // A run that stops moving is killed when this fires; every sign of
    // progress starts it again.
    auto* watchdog = new QTimer(process.get());
    watchdog->setSingleShot(true);
    watchdog->setInterval(stallLimit_);
    auto stalled = std::make_shared<bool>(false);
    QObject::connect(watchdog, &QTimer::timeout, process.get(), [proc = process.get(), stalled] {
        *stalled = true;
        proc->kill();
    });

    // Progress arrives on standard output; the log is standard error.
    auto parser = std::make_shared<FfmpegProgressParser>();
    QObject::connect(process.get(), &QProcess::readyReadStandardOutput, process.get(),
                     [proc = process.get(), parser, watchdog, expectedDurationSeconds, onProgress] {
                         const auto processed = parser->feed(proc->readAllStandardOutput());
                         if (parser->movedInLastFeed()) watchdog->start();
                         if (!processed || !onProgress) return;
                         if (const auto fraction = ffmpegProgressFraction(processed->count(), expectedDurationSeconds))
                             onProgress(*fraction, *processed);
                     });
    auto logs = std::make_shared<FfmpegLogBuffer>();
    QObject::connect(process.get(), &QProcess::readyReadStandardError, process.get(),
                     [proc = process.get(), logs, parser, watchdog] {
                         logs->append(proc->readAllStandardError());
                         // Before its first progress report, a run that logs is alive.
                         if (!parser->sawBlock()) watchdog->start();
                     });

    // Never leave FFmpeg behind: the process object kills it when destroyed,
    // and a quitting application kills it before the event loop goes away.
    if (auto* app = QCoreApplication::instance()) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, process.get(), [proc = process.get()] {
            proc->kill();
            proc->waitForFinished(3000);
        });
    }

    process->start();
    auto starting = qCoro(process.get()).waitForStarted(-1);
    const bool started = co_await starting;
    if (!started) {
        throw VideoEditorFfmpegError(QStringLiteral("No se pudo iniciar FFmpeg (%1): %2")
                                         .arg(program, process->errorString()));
    }
    // Cancelling kills FFmpeg at once; waiting for the end below still
    // collects the process.
    cancel.onCancel(process.get(), [proc = process.get()] { proc->kill(); });
    watchdog->start();
    auto finishing = qCoro(process.get()).waitForFinished(-1);
    co_await finishing;
    watchdog->stop();
    logs->append(process->readAllStandardError());
    parser->feed(process->readAllStandardOutput());

    VideoEditorFfmpegResult result;
    result.cancelled = cancel.isCancelled();
    result.stalled = *stalled && !result.cancelled;
    result.success = !result.cancelled && !result.stalled && process->exitStatus() == QProcess::NormalExit &&
                     process->exitCode() == 0;
    result.logs = logs->text();
    if (result.stalled) result.logs += u'\n' + stallMessage(stallLimit_);
    co_return result;
}

QString VideoEditorFfmpegService::stallMessage(std::chrono::milliseconds limit) {
    const auto seconds = std::chrono::duration_cast<std::chrono::duration<double>>(limit).count();
    return QStringLiteral("FFmpeg no avanzó durante %1 s y se detuvo.").arg(seconds, 0, 'g', 4);
}

}  // namespace vorela
