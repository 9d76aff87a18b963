// The editor session's media commands with the real FFmpeg: what the user
// trims, mutes or detaches is what the export contains.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include "core/platform/services.h"
#include "modules/video_editor/models/project_file.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/services/export_flow.h"
#include "media/jobs/job_runner.h"
#include "media/media_probe.h"
#include "media/video_editor_ffmpeg_service.h"
#include "modules/video_editor/services/timeline_media.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/services/media_fixtures.h"
#include "support/child_processes.h"
#include "modules/video_editor/services/export_test_support.h"
#include "support/fakes/fake_services.h"
#include "support/media_fixtures.h"

namespace vorela {
namespace {

using namespace vorela::timeline_ids;

// Loudest sample of the sound between from and to seconds, in dB (−inf as
// −200); none when the file has no sound.
std::optional<double> maxVolume(const QString& file, double from, double to) {
    // The volumedetect filter reports its result in FFmpeg's log, so the sound goes to the null
    // output and the log is searched. Without a sound stream "-map 0:a:0" makes the run fail,
    // which gives none.
    QString log;
    const bool ok = test::runFfmpegDirectly({"-ss", QString::number(from), "-t", QString::number(to - from), "-i", file,
                                             "-map", "0:a:0", "-af", "volumedetect", "-f", "null", "-"},
                                            &log);
    if (!ok) return std::nullopt;
    const auto match = QRegularExpression(R"(max_volume: (-?[\d.]+|-inf) dB)").match(log);
    if (!match.hasMatch()) return std::nullopt;
    // −200 keeps digital silence an ordinary number. The callers also use −200 for none, so a
    // missing sound track and a silent one count the same.
    return match.captured(1) == "-inf" ? -200.0 : match.captured(1).toDouble();
}

// Both sides of a comparison are brought to 160×90 and one pixel format, so frames of differently
// sized files can be compared. A failed run shows up as a null image, provided each call names a
// PNG of its own that doesn't exist yet.
QImage frameAt(const QString& file, double seconds, const QString& png) {
    test::runFfmpegDirectly({"-ss", QString::number(seconds), "-i", file, "-frames:v", "1", "-vf", "scale=160:90", png});
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// Mean difference per colour channel, 0 to 255: if each of the three channels differs by 6
// everywhere, the result is 18 / 3 = 6.
double meanDifference(const QImage& a, const QImage& b) {
    // Images that can't be compared count as entirely different. Two null images have equal sizes,
    // so they need the second test, which also avoids dividing by zero below.
    if (a.size() != b.size() || a.isNull()) return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// Tests share a 16 s source with sound and collect the session's messages in one list, where the
// last entry tells how the latest command ended.
class EditorSessionMedia : public ::testing::Test {
protected:
    test::ScopedFakeServices fakes;
    QTemporaryDir dir;
    QString source;
    QStringList messages;

    void SetUp() override {
        // No preview player: lengths come from FFmpeg, as in headless use.
        services().makeVideoPlayer = nullptr;
        source = dir.filePath("fuente.mp4");
        ASSERT_TRUE(test::makeTestVideo(source, 16, 320, 180, true, "testsrc2", 440));
    }

    void watch(EditorSession& s) {
        // The handler writes into the fixture, which outlives the sessions because they are locals
        // of the test bodies.
        QObject::connect(&s, &EditorSession::message, [this](const QString& m) { messages << m; });
    }

    // Exports the project as it stands and returns the path asked for, even when the export
    // failed: the expectation records the failure but doesn't stop the test, so later reads of the
    // file may fail too.
    QString exportOf(const EditorSession& s, const QString& name) {
        ExportSettings settings;
        settings.loadedVideoSeconds = s.loadedVideoSeconds();
        ExportEnvironment env;
        env.saveTo = dir.filePath(name);
        const ExportOutcome outcome = QCoro::waitFor(exportProject(s.project(), settings, env));
        EXPECT_TRUE(outcome.succeeded()) << qPrintable(outcome.message);
        return *env.saveTo;
    }
};

TEST_F(EditorSessionMedia, TrimmingChangesWhatIsExported) {
    const QString longer = dir.filePath("treinta.mp4");
    ASSERT_TRUE(test::makeTestVideo(longer, 30, 320, 180, true, "testsrc2", 440));
    EditorSession session;
    watch(session);
    ASSERT_TRUE(QCoro::waitFor(session.loadVideo(longer)));
    // Loading sets the trim range to the whole file, which setTrimRange then narrows.
    EXPECT_EQ(session.project().timeline.trimRange, (TimeRange{0, 30}));
    session.setTrimRange({10, 20});
    QCoro::waitFor(session.trimVideo());
    ASSERT_EQ(messages.last(), "Video recortado correctamente.");
    EXPECT_EQ(session.state().ui.status, "Clip listo. Vista previa actualizada. Puedes compartirlo.");
    const TimelineClip main = session.project().timeline.trackById(kMainVideoTrack)->clips().first();
    // Trimming writes a new file and points the main clip at it, so the clip now lasts 10 s.
    EXPECT_EQ(main.sourceFile(), session.project().video.processedVideo);
    EXPECT_NEAR(main.durationSeconds(), 10.0, 0.1);

    const QString exported = exportOf(session, "recorte.mp4");
    const auto length = QCoro::waitFor(probeMediaDurationSeconds(VideoEditorFfmpegService(), exported));
    ASSERT_TRUE(length.has_value());
    EXPECT_NEAR(*length, 10.0, 0.15);
    // Second 0 of the export has to look like second 10 of the original. The comparison with
    // second 0 of the original is the control: it must differ more than twice as much, or the
    // small difference would prove nothing. The limit of 12 leaves room for losses from encoding.
    const double same = meanDifference(frameAt(exported, 0.0, dir.filePath("a.png")), frameAt(longer, 10.0, dir.filePath("b.png")));
    const double other = meanDifference(frameAt(exported, 0.0, dir.filePath("c.png")), frameAt(longer, 0.0, dir.filePath("d.png")));
    EXPECT_LT(same, 12.0);
    EXPECT_GT(other, same * 2);

    // Too short a range is refused before FFmpeg runs.
    session.setTrimRange({1, 1.6});
    // The range is 1.6 − 1 = 0.6 s long, below the minimum of 1 s.
    QCoro::waitFor(session.trimVideo());
    EXPECT_EQ(messages.last(), "El clip debe durar al menos 1 segundo.");
}

TEST_F(EditorSessionMedia, MutingLeavesNoOriginalSoundInTheExport) {
    const QString shortVideo = dir.filePath("breve.mp4");
    ASSERT_TRUE(test::makeTestVideo(shortVideo, 3, 160, 90, true, "testsrc2", 440));
    EditorSession session;
    watch(session);
    ASSERT_TRUE(QCoro::waitFor(session.loadVideo(shortVideo)));
    // Exported once before muting, to show that the sound does reach the export; only then does
    // the silence afterwards mean anything.
    const QString before = exportOf(session, "con_sonido.mp4");
    EXPECT_GT(maxVolume(before, 0.5, 2.5).value_or(-200), -40.0);
    QCoro::waitFor(session.muteVideo());
    ASSERT_EQ(messages.last(), "Audio eliminado correctamente.");
    const QString after = exportOf(session, "sin_sonido.mp4");
    // Passes both when the export has a silent track and when it has none, since none becomes
    // −200.
    EXPECT_LT(maxVolume(after, 0.5, 2.5).value_or(-200), -80.0);
}

TEST_F(EditorSessionMedia, DetachingTheMainSoundKeepsTheOverlaySound) {
    const QString overlay = dir.filePath("capa.mp4");
    // The overlay lasts 3 s and goes in at the playhead, so it covers 3 s to 6 s of the 7 s main
    // video. The sound checks use 3.5 to 5.5 and 0.5 to 2.5, half a second clear of the overlay's
    // edges.
    ASSERT_TRUE(test::makeTestVideo(overlay, 3, 160, 90, true, "testsrc2", 880));
    const QString main = dir.filePath("principal.mp4");
    ASSERT_TRUE(test::makeTestVideo(main, 7, 160, 90, true, "testsrc2", 440));
    EditorSession session;
    watch(session);
    ASSERT_TRUE(QCoro::waitFor(session.loadVideo(main)));
    session.setPlayhead(3);
    ASSERT_TRUE(QCoro::waitFor(session.addSecondaryVideoFile(overlay, true)).has_value());

    session.selectClip(kMainVideoClip, kMainVideoTrack);
    QCoro::waitFor(session.separateOriginalAudioFromSelectedVideo());
    ASSERT_EQ(messages.last(), "Audio separado en una pista independiente.");
    const EditorTimelineState& t = session.project().timeline;
    ASSERT_TRUE(t.selectedTrackId->startsWith(kDetachedAudioPrefix));
    EXPECT_EQ(t.selectedTrack()->label(), "AUDIO SEPARADO 2");  // the music track counts
    // Detaching silences the clip itself. The project's video volume has to stay at 1.0.
    EXPECT_TRUE(t.trackById(kMainVideoTrack)->clips().first().muted());
    EXPECT_EQ(session.project().audio.videoVolume, 1.0);

    // Without the detached clip only the overlay is heard, while it plays.
    session.deleteDesktopSelectedClips();
    const QString exported = exportOf(session, "separado.mp4");
    EXPECT_GT(maxVolume(exported, 3.5, 5.5).value_or(-200), -40.0);
    EXPECT_LT(maxVolume(exported, 0.5, 2.5).value_or(-200), -80.0);

    // The main clip's sound was already detached, so a second attempt is refused, even though the
    // detached clip is gone.
    QCoro::waitFor(session.separateOriginalAudioFromSelectedVideo());  // nothing selected: the first video clip
    EXPECT_EQ(messages.last(), "Este video ya no tiene audio original disponible para separar.");
}

// Without a player the length of a new file is read by FFmpeg as a light
// job of the session on the application's runner; cancelling it (as
// closing the editor does) kills that run and the load fails, leaving the
// project as it was.
TEST_F(EditorSessionMedia, ReadingANewFilesLengthIsACancellableJob) {
    EditorSession session;
    // Holds a share of the job, so its state can still be read after the runner has dropped it
    // from its list.
    std::shared_ptr<Job> probe;
    // The runner belongs to the application and outlives this test, so the connection is tied to
    // this object. It is declared after probe and therefore destroyed first, which ends the
    // connection before the variable it writes to is gone.
    QObject context;
    QObject::connect(&jobRunner(), &JobRunner::jobsChanged, &context, [&] {
        for (const std::shared_ptr<Job>& job : jobRunner().jobs())
            if (job->title() == "Leer el video") probe = job;
    });
    // Handles events in slices of up to 20 ms until the runner has no jobs. After 30 s it gives up
    // and returns false, so a stuck job fails the test instead of hanging it.
    const auto idle = [] {
        QElapsedTimer waited;
        waited.start();
        while (!jobRunner().jobs().isEmpty() && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return jobRunner().jobs().isEmpty();
    };
    ASSERT_TRUE(QCoro::waitFor(session.loadVideo(source)));
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->state(), JobState::finished);
    EXPECT_FALSE(probe->isHeavy());
    EXPECT_EQ(probe->progress().fraction, 1.0);
    EXPECT_EQ(probe->progress().status, "Leyendo fuente.mp4");
    EXPECT_NEAR(session.project().video.durationSeconds, 16, 0.1);
    // Without this wait, FFmpeg runs left over from the first load could be counted below, where
    // exactly one is expected.
    ASSERT_TRUE(idle());  // the filmstrip and the waveform are done

    const QString other = dir.filePath("otro.mp4");
    ASSERT_TRUE(test::makeTestVideo(other, 4, 160, 90, true, "testsrc2", 440));
    // Forgets the first load's job, so that the timer waits for the one of the second load.
    probe.reset();
    int ffmpegWhenCancelled = -1;
    QTimer tick;
    // Reading the length of a 4 s file is quick, so the timer looks every millisecond to catch the
    // job while it runs.
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // Lets the cancel happen once, and only on a job that is still going. The processes are
        // counted before cancelling, while FFmpeg is still there.
        if (!probe || probe->hasEnded() || probe->isCancelRequested()) return;
        ffmpegWhenCancelled = test::childProcessCount(QStringLiteral("ffmpeg"));
        probe->cancel();
    });
    tick.start();
    // The timer fires inside this wait, because waitFor runs the event loop.
    EXPECT_FALSE(QCoro::waitFor(session.loadVideo(other)));
    tick.stop();
    EXPECT_EQ(ffmpegWhenCancelled, 1);
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->state(), JobState::cancelled);
    EXPECT_EQ(test::childProcessCount(QStringLiteral("ffmpeg")), 0);
    EXPECT_TRUE(session.state().ui.status.startsWith("No pude abrir este video: ")) << qPrintable(session.state().ui.status);
    // The failed load must not have touched the project: it still names the first file and its 16
    // s.
    EXPECT_EQ(session.project().video.sourceVideo, source);
    EXPECT_NEAR(session.project().video.durationSeconds, 16, 0.1);
}

TEST_F(EditorSessionMedia, FilmstripsAreCachedAndWaveformsFollowTheSound) {
    const VideoEditorFfmpegService ffmpeg;
    const QStringList first = QCoro::waitFor(makeFilmstrip(ffmpeg, source, 16, "tira: "));
    // The count isn't proportional to the length: 16 s give 8 pictures, 0.8 s give 1 and 120 s
    // give 18, where the rate of the first would give 60.
    ASSERT_EQ(first.size(), 8);
    EXPECT_EQ(QImage(first.first()).width(), 180);
    // A second time comes from the cache: the same files, not written again.
    const QDateTime written = QFileInfo(first.last()).lastModified();
    const QStringList again = QCoro::waitFor(makeFilmstrip(ffmpeg, source, 16, "tira: "));
    EXPECT_EQ(again, first);
    EXPECT_EQ(QFileInfo(first.last()).lastModified(), written);
    // Touching the file makes another entry.
    QFile touched(source);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    // The source was last changed no later than its thumbnails were written, so a minute past that
    // time is sure to differ from its old one. The cache folder depends on it, and the next check
    // expects another folder for the same path and length.
    ASSERT_TRUE(touched.setFileTime(written.addSecs(60), QFileDevice::FileModificationTime));
    touched.close();
    EXPECT_NE(thumbnailCacheFolder(source, 16), QFileInfo(first.first()).absolutePath());

    const QString shortClip = dir.filePath("corto.mp4");
    ASSERT_TRUE(test::makeTestVideo(shortClip, 0.8, 160, 90, false));
    EXPECT_EQ(QCoro::waitFor(makeFilmstrip(ffmpeg, shortClip, 0.8, "tira: ")).size(), 1);
    const QString longClip = dir.filePath("largo.mp4");
    ASSERT_TRUE(test::makeTestVideo(longClip, 120, 96, 54, false));
    const QStringList longStrip = QCoro::waitFor(makeFilmstrip(ffmpeg, longClip, 120, "tira: "));
    ASSERT_EQ(longStrip.size(), 18);
    // Later thumbnails come from later in the clip: no two alike.
    EXPECT_NE(QImage(longStrip.first()), QImage(longStrip.last()));

    // Reloading a file whose filmstrip is cached runs no FFmpeg at all: the
    // program named here only leaves a mark that it ran.
    const QString marker = dir.filePath("ffmpeg-ran");
    const QString fake = dir.filePath("ffmpeg");
    {
        // The script is closed before it is used, since Linux refuses to run a program that is
        // still open for writing. It exits with 1, so a run that reaches it also fails to give
        // pictures.
        QFile script(fake);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\ntouch '%1'\nexit 1\n").arg(marker).toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    // qgetenv gives an empty value both for an unset variable and for an empty one, so whether it
    // was set is kept separately to restore it exactly.
    const bool wasSet = qEnvironmentVariableIsSet(VideoEditorFfmpegService::kProgramVariable);
    const QByteArray previous = qgetenv(VideoEditorFfmpegService::kProgramVariable);
    // The service was built before this change, so the test relies on the variable being read at
    // each run; the marker check at the end proves that it is.
    qputenv(VideoEditorFfmpegService::kProgramVariable, fake.toUtf8());
    const QStringList reloaded = QCoro::waitFor(makeFilmstrip(ffmpeg, longClip, 120, "tira: "));
    const QStringList shortAgain = QCoro::waitFor(makeFilmstrip(ffmpeg, shortClip, 0.8, "tira: "));
    // Looked up before the next call, which isn't cached and creates the marker itself.
    const bool ranForCached = QFileInfo::exists(marker);
    const QStringList touchedStrip = QCoro::waitFor(makeFilmstrip(ffmpeg, source, 16, "tira: "));  // not cached
    // Put back before the waveform calls below, which need the real FFmpeg.
    if (!wasSet) qunsetenv(VideoEditorFfmpegService::kProgramVariable);
    else qputenv(VideoEditorFfmpegService::kProgramVariable, previous);
    EXPECT_EQ(reloaded, longStrip);
    EXPECT_EQ(shortAgain.size(), 1);
    EXPECT_FALSE(ranForCached);
    EXPECT_TRUE(touchedStrip.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(marker));  // the stand-in does run when nothing is cached

    const QList<double> levels = QCoro::waitFor(makeWaveform(ffmpeg, source, 16));
    // 288 bars, and one more for the samples left over by the integer step.
    EXPECT_GE(levels.size(), 288);
    EXPECT_LE(levels.size(), 290);
    // Levels are relative to the loudest bar, which is exactly 1.
    EXPECT_EQ(*std::max_element(levels.begin(), levels.end()), 1.0);
    EXPECT_TRUE(QCoro::waitFor(makeWaveform(ffmpeg, shortClip, 0.8)).isEmpty());  // silent
    // Neither the run with sound nor the silent one may leave its work files behind.
    EXPECT_TRUE(QDir(fakes.folders->temporaryDir()).entryList({"gl_original_audio_wave_*"}).isEmpty());
}

TEST_F(EditorSessionMedia, LargeOverlaysGetAProxyThatGoesWithTheirClip) {
    const QString large = dir.filePath("grande.mp4");
    ASSERT_TRUE(test::makeTestVideo(large, 1, 1920, 1080, false));
    EditorSession session;
    ASSERT_TRUE(QCoro::waitFor(session.loadVideo(source)));
    const auto clipId = QCoro::waitFor(session.addSecondaryVideoFile(large, true));
    ASSERT_TRUE(clipId.has_value());
    // Awaited here, so the proxy is complete when its path is looked up.
    QCoro::waitFor(session.prepareSecondaryVideoProxyInBackground(*clipId, large, QSize(1920, 1080)));
    const QString proxy = session.secondaryProxyFiles().value(*clipId);
    ASSERT_FALSE(proxy.isEmpty());
    QString log;
    // Decoding to the null output makes FFmpeg print the stream's size in its log, which is where
    // the 1280x720 is looked for.
    test::runFfmpegDirectly({"-i", proxy, "-f", "null", "-"}, &log);
    EXPECT_TRUE(log.contains("1280x720")) << qPrintable(log.left(2000));

    const QString trackId = session.project().timeline.selectedTrackId.value();
    ASSERT_TRUE(session.deleteClips(*clipId, trackId));
    // Once its clip is gone from the timeline, the proxy must be gone after this step, both the
    // file on disk and its entry in the session.
    QCoro::waitFor(session.reconcileTimelineVideoRuntime());
    EXPECT_FALSE(QFile::exists(proxy));
    EXPECT_FALSE(session.secondaryProxyFiles().contains(*clipId));
}

// An HEVC (or larger than 1280×720) main video plays in the preview from a
// light H.264 proxy, made as a job with its progress in the status line;
// the project, and so the export, keeps the original; the proxy goes when
// another video is loaded.
TEST(EditorSessionMainProxy, AnHevcMainVideoPlaysFromAProxyThatGoesWithIt) {
    // Doesn't use the fixture above, because that one removes the preview player and this test has
    // to see which file the player opened.
    QTemporaryDir dir;
    const QString hevc = dir.filePath("hevc.mp4");
    QString log;
    ASSERT_TRUE(test::runFfmpegDirectly({"-f", "lavfi", "-i", "testsrc2=s=320x180:r=30:d=2", "-f", "lavfi", "-i",
                                         "sine=f=440:d=2", "-c:v", "libx265", "-preset", "ultrafast", "-x265-params",
                                         "log-level=error", "-tag:v", "hvc1", "-c:a", "aac", "-shortest", hevc},
                                        &log))
        << qPrintable(log);
    const QString plain = dir.filePath("plain.mp4");
    ASSERT_TRUE(test::makeTestVideo(plain, 1, 160, 90));
    test::ScopedFakeServices fakes;
    // With a player present the length comes from it, so the fake has to report the 2 s of the
    // file.
    fakes.video->durationMs = 2000;
    EditorSession session;
    QStringList statuses;
    QObject::connect(&session, &EditorSession::changed, [&] {
        // Records a status only when it differs from the last one, since the signal also fires for
        // other changes.
        if (statuses.value(statuses.size() - 1) != session.state().ui.status) statuses << session.state().ui.status;
    });
    // The cast holds because the fake services supply the players. The player is asked for anew
    // each time, so a replaced one is noticed.
    const auto playing = [&] { return static_cast<test::FakeVideoPlayer*>(session.mainPlayer())->openedPath; };

    ASSERT_TRUE(QCoro::waitFor(session.loadVideo(hevc)));
    // Loading finishes before the proxy does. Both conditions are needed: the session has to name
    // the proxy and the player has to have opened it.
    ASSERT_TRUE(test::waitUntil([&] { return !session.mainProxyFile().isEmpty() && playing() == session.mainProxyFile(); },
                                60'000));
    const QString proxy = session.mainProxyFile();
    const test::ProbedExport probed = test::ffprobe(proxy);
    EXPECT_EQ(probed.video.value("codec_name").toString(), "h264");
    // A picture smaller than 1280×720 keeps its size; only the codec changes.
    EXPECT_EQ(probed.video.value("width").toInt(), 320);
    EXPECT_FALSE(probed.audio.isEmpty());
    EXPECT_TRUE(std::any_of(statuses.begin(), statuses.end(),
                            [](const QString& s) { return s.startsWith("Preparando vista previa ligera · "); }))
        << statuses.join(" | ").toStdString();
    EXPECT_EQ(session.state().ui.status, "Vista previa optimizada lista.");
    EXPECT_FALSE(session.state().ui.busy);
    // The project (what is saved and exported) knows only the original.
    EXPECT_EQ(session.project().video.sourceVideo, hevc);
    EXPECT_EQ(session.timelineClipById(kMainVideoClip)->sourceFile(), hevc);

    ASSERT_TRUE(QCoro::waitFor(session.loadVideo(plain)));
    // Loading the next video deletes the old proxy file, and the plain video opens directly.
    EXPECT_FALSE(QFile::exists(proxy));
    EXPECT_TRUE(session.mainProxyFile().isEmpty());
    EXPECT_EQ(playing(), plain);
}

TEST_F(EditorSessionMedia, ToolImportsAVideoAndMakesItsFilmstripAndWaveform) {
    const QString tool = QStringLiteral(VORELA_BINARY_DIR "/tools/vorela-tool");
    if (!QFile::exists(tool)) GTEST_SKIP() << "vorela-tool is not built";
    // Runs the tool and returns its exit code; what it printed is kept only when the caller passes
    // a place for it.
    const auto run = [&](const QStringList& args, QByteArray* out = nullptr) {
        QProcess p;
        p.start(tool, args);
        p.waitForFinished(120000);
        if (out) *out = p.readAllStandardOutput();
        return p.exitCode();
    };
    const QString project = dir.filePath("p.vorela.json");
    ASSERT_EQ(run({"import", project, source}), 0);
    const ProjectFileResult read = readProjectFile(project);
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    // The project stores the absolute path of the video, so it doesn't depend on the folder the
    // tool was started in.
    EXPECT_EQ(read.content->project.video.sourceVideo, QFileInfo(source).absoluteFilePath());
    EXPECT_NEAR(read.content->project.video.durationSeconds, 16.0, 0.1);
    ASSERT_EQ(read.content->project.timeline.tracks.size(), 3);
    EXPECT_NEAR(read.content->project.timeline.tracks.first().clips().first().durationSeconds(), 16.0, 0.1);

    QByteArray listed;
    ASSERT_EQ(run({"filmstrip", source, dir.filePath("tira")}, &listed), 0);
    // The tool prints one line for each picture, and 16 s give 8, the same as calling
    // makeFilmstrip directly.
    EXPECT_EQ(listed.trimmed().split('\n').size(), 8);
    QByteArray levels;
    ASSERT_EQ(run({"waveform", source}, &levels), 0);
    EXPECT_TRUE(levels.startsWith('['));
    // A video that doesn't exist ends in exit code 1, also when the project file is already there.
    EXPECT_EQ(run({"import", project, dir.filePath("no-existe.mp4")}), 1);
}

}  // namespace
}  // namespace vorela
