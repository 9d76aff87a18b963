/*
 * Runs the real FFmpeg through the service and checks what comes back: success, log, progress, and
 * how failed, stalled or unstartable runs are told apart. A failed or stalled run is an ordinary
 * result with its log, while a program that cannot be found is an exception. Tests drive the
 * coroutines to their end with QCoro::waitFor. The log buffer and the probes built on the service
 * are tested at the end, the probes on small generated files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <qcoro/qcorotask.h>

#include "modules/video_editor/services/media_fixtures.h"
#include "media/ffmpeg_log.h"
#include "media/media_probe.h"
#include "media/video_editor_ffmpeg_service.h"

namespace vorela {
namespace {

const VideoEditorFfmpegService kFfmpeg;

// Splits at every blank and knows no quoting, so a path that may hold blanks has to be appended as
// its own argument, as the parallel test does.
QStringList args(const QString& joined) { return joined.split(u' '); }

// Every argument reaches FFmpeg exactly as built: a folder ending in a
// backslash does not swallow the next argument, and quotes, blanks, accents
// and $() in names are plain characters.
TEST(VideoEditorFfmpegService, ArgumentsReachFfmpegExactlyAsBuilt) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("salida\\"));  // a folder whose name ends in a backslash
    ASSERT_TRUE(QDir().mkpath(folder));
    // The last name would read as an option if it stood alone; the others hold quotes, backticks
    // and $() that a shell would act on.
    const QStringList names = {QStringLiteral("mi \"clip\" $(touch pwned) ñ, [a]'s.wav"),
                               QStringLiteral("`id`; a\\\" b 'c'.wav"), QStringLiteral("-y.wav")};
    for (const QString& name : names) {
        const QString out = folder + u'/' + name;
        const VideoEditorFfmpegResult result = QCoro::waitFor(kFfmpeg.execute(
            {QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
             QStringLiteral("sine=f=440:d=0.2"), QStringLiteral("-f"), QStringLiteral("wav"), QStringLiteral("file:") + out}));
        EXPECT_TRUE(result.success) << result.logs.toStdString();
        EXPECT_TRUE(QFileInfo(out).isFile()) << out.toStdString();
    }
    // Nothing else was written anywhere in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), names.size());
    // The parent holds just the one folder, so no path was cut at the backslash and written beside
    // it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("salida\\")});
}

TEST(VideoEditorFfmpegService, FailedRunIsAResultWithTheLog) {
    const VideoEditorFfmpegResult result =
        QCoro::waitFor(kFfmpeg.execute(args(QStringLiteral("-i /nonexistent/none.mp4 -f null -"))));
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.logs.contains(QStringLiteral("none.mp4"))) << result.logs.toStdString();
}

TEST(VideoEditorFfmpegService, ReportsClampedProgressOnlyWithAnExpectedDuration) {
    // Makes 3 s of video and discards the output, so progress is the only thing to observe.
    const QStringList command = args(QStringLiteral("-f lavfi -i testsrc2=s=64x36:r=30:d=3 -f null -"));
    QList<double> fractions;
    QList<qint64> processed;
    const auto withExpected = QCoro::waitFor(kFfmpeg.execute(command, 1.0, [&](double f, std::chrono::milliseconds ms) {
        fractions << f;
        processed << ms.count();
    }));
    ASSERT_TRUE(withExpected.success);
    ASSERT_FALSE(fractions.isEmpty());
    for (double f : fractions) {
        EXPECT_GE(f, 0.0);
        EXPECT_LE(f, 0.995);
    }
    EXPECT_DOUBLE_EQ(fractions.last(), 0.995);  // 3 s processed against 1 s expected
    // The time handed to the callback is not clamped as the fraction is. At 30 fps the last of 90
    // frames starts at about 2967 ms, so 2900 leaves a little room.
    EXPECT_GE(processed.last(), 2900);

    int calls = 0;
    const auto without = QCoro::waitFor(kFfmpeg.execute(command, std::nullopt, [&](double, auto) { ++calls; }));
    EXPECT_TRUE(without.success);
    EXPECT_EQ(calls, 0);
}

TEST(VideoEditorFfmpegService, RunsSeveralCommandsAtOnce) {
    QTemporaryDir dir;
    // The closure holds dir by reference and the coroutine reads it through the closure, so both
    // have to outlive the run. Keeping the lambda in a named variable and waiting for it within
    // this scope ensures that.
    auto both = [&]() -> QCoro::Task<std::pair<bool, bool>> {
        auto a = kFfmpeg.execute(args(QStringLiteral("-y -f lavfi -i sine=d=0.5")) << dir.filePath(QStringLiteral("a.wav")));
        // The second command is issued before the first is awaited; awaiting in between would run
        // them one after the other and test nothing about overlap.
        auto b = kFfmpeg.execute(args(QStringLiteral("-y -f lavfi -i sine=d=0.5")) << dir.filePath(QStringLiteral("b.wav")));
        const auto ra = co_await std::move(a);
        const auto rb = co_await std::move(b);
        co_return std::make_pair(ra.success, rb.success);
    };
    const auto [a, b] = QCoro::waitFor(both());
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
}

TEST(VideoEditorFfmpegService, MissingProgramFailsWithASpanishError) {
    // The environment belongs to the whole process, so both values are kept and put back for the
    // tests that follow.
    const QByteArray oldPath = qgetenv("PATH");
    const QByteArray oldVar = qgetenv(VideoEditorFfmpegService::kProgramVariable);
    qputenv("PATH", "/nonexistent-vorela");
    // Both ways to the program now point to a folder that does not exist. kFfmpeg was built long
    // before this, so the test holds only if the service looks the program up when it runs.
    qputenv(VideoEditorFfmpegService::kProgramVariable, "/nonexistent-vorela/ffmpeg");
    // QCoro::waitFor does not carry exceptions out; catch inside a coroutine.
    auto attempt = []() -> QCoro::Task<QString> {
        try {
            auto run = kFfmpeg.execute(QStringList{QStringLiteral("-version")});
            co_await run;
        } catch (const VideoEditorFfmpegError& error) {
            co_return error.message();
        }
        // Reached when nothing was thrown; the empty text then fails the check of the message.
        co_return QString();
    };
    const QString error = QCoro::waitFor(attempt());
    // Restored before the expectation, with no ASSERT in between that could return early and leave
    // the changed values behind.
    qputenv("PATH", oldPath);
    // A null value means that the variable was not set at all, so it is removed instead of being
    // set to an empty text.
    if (oldVar.isNull()) qunsetenv(VideoEditorFfmpegService::kProgramVariable);
    else qputenv(VideoEditorFfmpegService::kProgramVariable, oldVar);
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se encontró FFmpeg"))) << error.toStdString();
}

// A run that stops moving (here FFmpeg waits for ever for a writer to open a
// FIFO) is stopped after the stall limit and says so.
TEST(VideoEditorFfmpegService, AStalledRunIsStoppedWithAClearMessage) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("tuberia.wav"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A limit of 1500 ms keeps the test short and appears as "1.5 s" in the message; the default
    // checked at the end is two minutes.
    const VideoEditorFfmpegService impatient(std::chrono::milliseconds(1500));
    const VideoEditorFfmpegResult result = QCoro::waitFor(impatient.execute(
        {QStringLiteral("-hide_banner"), QStringLiteral("-i"), QStringLiteral("file:") + fifo, QStringLiteral("-f"),
         QStringLiteral("null"), QStringLiteral("-")}));
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.stalled);
    // Stopping a stalled run also ends it from outside, yet it must not be reported as a
    // cancellation.
    EXPECT_FALSE(result.cancelled);
    // The notice comes last, after whatever FFmpeg wrote itself.
    EXPECT_TRUE(result.logs.endsWith(QStringLiteral("FFmpeg no avanzó durante 1.5 s y se detuvo.")))
        << result.logs.toStdString();
    // The probes never hand FFmpeg such a file at all.
    EXPECT_FALSE(QCoro::waitFor(probeMediaDurationSeconds(impatient, fifo)));
    EXPECT_FALSE(QCoro::waitFor(fileHasAudioStream(impatient, fifo)));
    EXPECT_EQ(VideoEditorFfmpegService().stallLimit(), std::chrono::minutes(2));
}

// The log kept of a run is bounded; its beginning (the inputs' description)
// and its end (the reason of a failure) survive.
TEST(FfmpegLog, KeepsTheBeginningAndTheEndWithinBounds) {
    FfmpegLogBuffer log;
    log.append("Duration: 00:00:05.00\n");
    // 35 bytes a line, 100000 times, is about 3.5 MB against the limit of roughly 0.6 MB checked
    // below, so the middle has to be dropped.
    for (int i = 0; i < 100000; ++i) log.append(QByteArray("[h264] error while decoding MB 1 2\n"));
    log.append("Conversion failed!\n");
    const QString text = log.text();
    EXPECT_LT(text.size(), 600 * 1024);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Duration: 00:00:05.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("bytes del registro omitidos")));
    // The newline that ends the log does not count as a further, empty line.
    EXPECT_EQ(ffmpegLastLines(text, 2), QStringLiteral("[h264] error while decoding MB 1 2\nConversion failed!"));

    FfmpegLogBuffer small;
    small.append("uno\n\n  \ndos\n");
    EXPECT_EQ(small.text(), QStringLiteral("uno\n\n  \ndos\n"));
    // Empty lines and lines of blanks are left out here, although the buffer itself keeps a short
    // log unchanged.
    EXPECT_EQ(ffmpegLastLines(small.text()), QStringLiteral("uno\ndos"));
}

TEST(MediaProbes, DurationAndAudioStream) {
    QTemporaryDir dir;
    const QString withSound = dir.filePath(QStringLiteral("con sonido.mp4"));
    const QString silent = dir.filePath(QStringLiteral("mudo.mp4"));
    const QString notMedia = dir.filePath(QStringLiteral("texto.mp4"));
    ASSERT_TRUE(test::makeTestVideo(withSound, 1.0, 64, 36, true));
    ASSERT_TRUE(test::makeTestVideo(silent, 1.0, 64, 36, false));
    QFile f(notMedia);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto no es un video");
    // The QFile stays in scope while the probes run, so it has to be closed here for the text to
    // be on disk when they read it.
    f.close();

    const auto duration = QCoro::waitFor(probeMediaDurationSeconds(kFfmpeg, withSound));
    ASSERT_TRUE(duration);
    EXPECT_NEAR(*duration, 1.0, 0.1);
    EXPECT_FALSE(QCoro::waitFor(probeMediaDurationSeconds(kFfmpeg, notMedia)));

    EXPECT_TRUE(QCoro::waitFor(fileHasAudioStream(kFfmpeg, withSound)));
    EXPECT_FALSE(QCoro::waitFor(fileHasAudioStream(kFfmpeg, silent)));
    EXPECT_FALSE(QCoro::waitFor(fileHasAudioStream(kFfmpeg, notMedia)));
    // A missing file answers false, like a silent one, instead of throwing.
    EXPECT_FALSE(QCoro::waitFor(fileHasAudioStream(kFfmpeg, dir.filePath(QStringLiteral("missing.mp4")))));

    const ProbedVideo video = QCoro::waitFor(probeVideo(kFfmpeg, silent));
    ASSERT_TRUE(video.picture);
    EXPECT_EQ(video.picture->codedSize, QSize(64, 36));
}

}  // namespace
}  // namespace vorela
