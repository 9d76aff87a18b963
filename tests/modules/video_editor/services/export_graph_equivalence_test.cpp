/*
 * Proves that the faster graph forms change nothing a viewer would notice, by rendering one
 * project three times and comparing the files. Each test makes its media in the fixture's
 * temporary directory, lays out a timeline and calls expectEquivalent. That runs render once per
 * graph form, which prepares the job, swaps its encoder, runs the command and reads the file back
 * as frame hashes, sound levels and a length. The first render is the yardstick for the other two,
 * and the files must stay on disk until frameSsim has read them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <qcoro/qcorotask.h>

#include "media/video_editor_ffmpeg_service.h"
#include "modules/video_editor/services/export_job.h"
#include "modules/video_editor/services/export_test_support.h"
#include "support/fakes/fake_services.h"

// The export hands FFmpeg a faster graph than the composition as designed
// (seeking inputs, YUV canvas, one resampling). Here every test project is
// rendered both ways with the real FFmpeg, each frame kept losslessly, and
// the results compared: seeking alone gives the very same frames; the whole
// fast form gives frames whose SSIM is at least 0.998 on each plane (Y, U
// and V), as many, as long, and sound within 0.5 dB.

namespace vorela {
namespace {

using test::mediaClip;

const VideoEditorFfmpegService kFfmpeg;

// Blocks until FFmpeg ends, for at most two minutes, and returns its standard output. The exit
// status is not looked at, so a failed run shows up as empty or short output, which the callers'
// size checks then turn into a test failure.
QByteArray ffmpegOutput(const QStringList& args) {
    QProcess p;
    // Arguments go as a list with no shell between, so paths with spaces or accents need no
    // quoting. -nostdin keeps FFmpeg from reading the test runner's input.
    p.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
            QStringList{QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error")} + args);
    p.waitForFinished(120000);
    return p.readAllStandardOutput();
}

// The job's command with its encoder swapped for raw frames and samples:
// what the graph makes reaches the file unchanged, and nothing is spent
// encoding or decoding it.
QStringList losslessCommand(const ExportJob& job, const QString& output) {
    QStringList args = job.arguments;
    // indexOf on a string list matches whole arguments, so a label inside the long filter graph
    // string is not mistaken for the mapped "[aout]". The encoder options begin right after it.
    const qsizetype from = args.indexOf(QStringLiteral("[aout]")) + 1;
    // Searching from the end finds the -t that limits the output, even if an input has one of its
    // own earlier in the list. With "[aout]" at 20 and this -t at 61, arguments 21 to 60 are
    // removed and -t moves to 21.
    const qsizetype to = args.lastIndexOf(QStringLiteral("-t"));
    args.remove(from, to - from);
    // Rate, pixel format and sound layout are those the export presets ask for, so the frames
    // compared lie on the same 30 fps grid and in the same 4:2:0 planes.
    const QStringList lossless{QStringLiteral("-c:v"), QStringLiteral("rawvideo"), QStringLiteral("-r"),
                                  QStringLiteral("30"), QStringLiteral("-fps_mode"), QStringLiteral("cfr"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                                  QStringLiteral("-c:a"), QStringLiteral("pcm_s16le"), QStringLiteral("-ar"),
                                  QStringLiteral("48000"), QStringLiteral("-ac"), QStringLiteral("2")};
    // Inserting at from + i keeps the options in their order and pushes -t and the output path to
    // the right.
    for (qsizetype i = 0; i < lossless.size(); ++i) args.insert(from + i, lossless[i]);
    args.last() = output;
    return args;
}

struct Rendered {
    QString file;
    QStringList frameHashes;  // one per video frame
    QList<double> levels;     // dB of each quarter second of sound
    double durationSeconds = 0;
};

// Mixes the sound down to mono at 48 kHz and measures the mean power of each window. Levels rather
// than samples are compared, so a tiny shift or rounding in the mix does not matter.
QList<double> quarterSecondLevels(const QString& file) {
    const QByteArray pcm = ffmpegOutput({QStringLiteral("-i"), file, QStringLiteral("-map"), QStringLiteral("0:a:0"),
                                         QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-ar"),
                                         QStringLiteral("48000"), QStringLiteral("-f"), QStringLiteral("s16le"),
                                         QStringLiteral("-")});
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    const qsizetype count = pcm.size() / 2;
    // A quarter second at 48000 samples per second.
    constexpr qsizetype kWindow = 12000;
    QList<double> levels;
    // An incomplete last window is dropped: 1.1 s is 52800 samples, which gives four levels and
    // leaves 4800 samples unmeasured.
    for (qsizetype start = 0; start + kWindow <= count; start += kWindow) {
        double sum = 0;
        for (qsizetype i = start; i < start + kWindow; ++i) {
            const double v = qFromLittleEndian(samples[i]) / 32768.0;
            sum += v * v;
        }
        // Ten times the logarithm of the mean square equals twenty times that of the RMS: a steady
        // 0.1 has a mean square of 0.01 and gives -20 dB. The floor of 1e-12 makes pure silence
        // -120 dB instead of minus infinity.
        levels << 10 * std::log10(std::max(sum / kWindow, 1e-12));
    }
    return levels;
}

Rendered render(const EditorProject& project, const ExportSettings& settings, const QString& folder,
                const QString& name) {
    const auto job = QCoro::waitFor(prepareExportJob(project, settings, kFfmpeg, folder, [] { return true; }));
    // A non-fatal check followed by a plain return, because GoogleTest's ASSERT macros need a
    // function returning void. The caller then gets an empty Rendered, which fails its frame count
    // check.
    EXPECT_TRUE(job);
    if (!job) return {};
    Rendered rendered;
    rendered.file = QDir(folder).filePath(name + QStringLiteral(".mkv"));
    QString log;
    EXPECT_TRUE(test::runFfmpegDirectly(losslessCommand(*job, rendered.file), &log)) << log.right(3000).toStdString();
    for (const QString& line : QString::fromUtf8(ffmpegOutput({QStringLiteral("-i"), rendered.file,
                                                               QStringLiteral("-map"), QStringLiteral("0:v:0"),
                                                               QStringLiteral("-f"), QStringLiteral("framemd5"),
                                                               QStringLiteral("-")}))
                                   .split(u'\n')) {
        // A framemd5 line has stream, dts, pts, duration, size and hash, and the header lines
        // start with '#'. Taking the sixth field leaves timestamps out, so equal lists mean equal
        // pictures in equal order.
        if (!line.isEmpty() && !line.startsWith(u'#')) rendered.frameHashes << line.section(u',', 5).trimmed();
    }
    rendered.levels = quarterSecondLevels(rendered.file);
    rendered.durationSeconds = test::ffprobe(rendered.file).durationSeconds;
    return rendered;
}

// SSIM of every frame of b against the same frame of a, plane by plane.
struct FrameSsim {
    double y = 0;
    double u = 0;
    double v = 0;
};

QList<FrameSsim> frameSsim(const QString& a, const QString& b, const QString& statsFile) {
    // The null output throws the frames away; the result is the statistics file the filter writes.
    // If that file can't be opened the list stays empty, and the caller's size check fails.
    ffmpegOutput({QStringLiteral("-i"), a, QStringLiteral("-i"), b, QStringLiteral("-lavfi"),
                  QStringLiteral("[0:v][1:v]ssim=stats_file=") + statsFile, QStringLiteral("-f"),
                  QStringLiteral("null"), QStringLiteral("-")});
    QFile stats(statsFile);
    QList<FrameSsim> values;
    if (!stats.open(QIODevice::ReadOnly)) return values;
    // Reads the number between a label and the next space: "Y:" in "n:1 Y:0.9991 U:0.9987" gives
    // 0.9991. A missing label gives -1, which is below the accepted SSIM.
    const auto value = [](const QByteArray& line, const char* name) {
        const qsizetype at = line.indexOf(name);
        return at < 0 ? -1.0 : line.mid(at + qstrlen(name)).split(' ').first().toDouble();
    };
    for (const QByteArray& line : stats.readAll().split('\n'))
        if (line.contains("All:")) values << FrameSsim{value(line, "Y:"), value(line, "U:"), value(line, "V:")};
    return values;
}

void expectSameSound(const Rendered& reference, const Rendered& other) {
    // Fatal, because the loop uses one index for both lists.
    ASSERT_EQ(reference.levels.size(), other.levels.size());
    for (qsizetype i = 0; i < reference.levels.size(); ++i) {
        // Far below hearing, a small absolute difference is a large one in dB. Levels of -80 and
        // -95 are skipped, but -80 against -30 is still compared and fails.
        if (reference.levels[i] < -60 && other.levels[i] < -60) continue;  // both silent
        EXPECT_NEAR(reference.levels[i], other.levels[i], 0.5) << "quarter second " << i;
    }
}

// GoogleTest builds a new fixture for each test, so no test sees another's media or renders.
class ExportGraphEquivalence : public ::testing::Test {
protected:
    // Renders the project as designed, with seeking inputs only, and in the
    // fast form, and compares each with the first.
    void expectEquivalent(const EditorProject& project, ExportSettings settings, int expectedFrames) {
        test::ScopedFakeServices fakes;
        // Starts from the reference form and changes one switch, so any differing frame hash is
        // due to seeking.
        ExportGraphForm seekingOnly = ExportGraphForm::reference();
        seekingOnly.inputSeeking = true;
        settings.graphForm = ExportGraphForm::reference();
        const Rendered reference = render(project, settings, dir_.path(), QStringLiteral("reference"));
        settings.graphForm = seekingOnly;
        const Rendered seeking = render(project, settings, dir_.path(), QStringLiteral("seeking"));
        settings.graphForm = ExportGraphForm::fast();
        const Rendered fast = render(project, settings, dir_.path(), QStringLiteral("fast"));

        // (-t cuts at the last whole frame before the end: 89 of 3 s at 30 fps.)
        ASSERT_NEAR(reference.frameHashes.size(), expectedFrames, 1);
        EXPECT_EQ(seeking.frameHashes, reference.frameHashes);
        // Just the count is compared here, since resampling differently may change single pixels;
        // the pictures are judged by SSIM below.
        EXPECT_EQ(fast.frameHashes.size(), reference.frameHashes.size());
        EXPECT_DOUBLE_EQ(seeking.durationSeconds, reference.durationSeconds);
        EXPECT_DOUBLE_EQ(fast.durationSeconds, reference.durationSeconds);

        const QList<FrameSsim> ssim = frameSsim(reference.file, fast.file, dir_.filePath(QStringLiteral("ssim.log")));
        ASSERT_EQ(ssim.size(), reference.frameHashes.size());
        for (qsizetype i = 0; i < ssim.size(); ++i) {
            EXPECT_GE(ssim[i].y, 0.998) << "frame " << i;
            EXPECT_GE(ssim[i].u, 0.998) << "frame " << i;
            EXPECT_GE(ssim[i].v, 0.998) << "frame " << i;
        }

        // Two empty lists would pass expectSameSound without a single comparison.
        ASSERT_FALSE(reference.levels.isEmpty());
        expectSameSound(reference, seeking);
        expectSameSound(reference, fast);
    }

    QString video(const QString& name, double seconds, int w, int h, bool sound, const QString& source,
                  int frequency = 440) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(test::makeTestVideo(path, seconds, w, h, sound, source, frequency));
        return path;
    }

    QTemporaryDir dir_;
};

// Two trimmed main clips, an overlay with its own sound, music with fades.
TEST_F(ExportGraphEquivalence, TrimmedClipsOverlayAndMusic) {
    const QString first = video(QStringLiteral("uno.mp4"), 4, 1280, 720, true, QStringLiteral("testsrc2"));
    const QString second = video(QStringLiteral("dos.mp4"), 5, 1280, 720, true, QStringLiteral("testsrc"), 550);
    const QString layer = video(QStringLiteral("capa.mp4"), 3, 320, 180, true, QStringLiteral("smptebars"), 880);
    const QString music = dir_.filePath(QStringLiteral("música.m4a"));
    ASSERT_TRUE(test::makeTestAudio(music, 4));
    EditorProject p;
    // The clips start 1.2 s and 2.4 s into their sources, so there is something to seek past. The
    // overlay runs from 0.5 to 2.0 s and so stays visible across the cut at 1.5 s.
    p.timeline.tracks = {
        TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, "VIDEO",
                      {mediaClip("m1", TimelineClipType::video, first, 0, 1.5, 4, 1.2),
                       mediaClip("m2", TimelineClipType::video, second, 1.5, 1.5, 5, 2.4)}),
        TimelineTrack("video-overlay-1", TimelineTrackType::video, "CAPA 1",
                      {mediaClip("o1", TimelineClipType::video, layer, 0.5, 1.5, 3, 0.7)
                           .copyWith({.positionX = 0.78, .positionY = 0.72, .scale = 0.38})}),
        TimelineTrack(timeline_ids::kMusicTrack, TimelineTrackType::audio, "AUDIO AGREGADO",
                      {mediaClip("s1", TimelineClipType::music, music, 0, 3, 4, 0.5)
                           .copyWith({.fadeInSeconds = 0.5, .fadeOutSeconds = 0.5,
                                      .audioEffects = QStringList{"fadeIn", "fadeOut"}})}),
    };
    // Two main clips of 1.5 s make 3 s, which is 90 frames at 30 fps.
    expectEquivalent(p, ExportSettings{.preset = "HD", .loadedVideoSeconds = 4, .sourceAspectRatio = 16.0 / 9}, 90);
}

// 9:16 canvas filled by landscape clips turned a quarter, a see-through
// turned overlay, hand-drawn censor areas on both.
TEST_F(ExportGraphEquivalence, VerticalWithRotationAndCensorAreas) {
    const QString main = video(QStringLiteral("main.mp4"), 3, 1280, 720, true, QStringLiteral("testsrc2"));
    const QString layer = video(QStringLiteral("capa.mp4"), 3, 320, 240, false, QStringLiteral("testsrc"));
    EditorProject p;
    // Both main clips read the same file at different trims. The quarter turns are plus and minus
    // half pi, the overlay's 0.35 radians is about 20 degrees, and it lasts from 0.3 to 1.7 s,
    // across the cut at 1 s.
    p.timeline.tracks = {
        TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, "VIDEO",
                      {mediaClip("m1", TimelineClipType::video, main, 0, 1, 3, 0.5)
                           .copyWith({.rotation = 1.5707963267948966,
                                      .censorAreas = QList<ManualCensorArea>{ManualCensorArea({0.1, 0.2, 0.5, 0.6})},
                                      .censorPixelLevel = 6}),
                       mediaClip("m2", TimelineClipType::video, main, 1, 1, 3, 1.7)
                           .copyWith({.rotation = -1.5707963267948966, .flipHorizontal = true})}),
        TimelineTrack("video-overlay-1", TimelineTrackType::video, "CAPA 1",
                      {mediaClip("o1", TimelineClipType::video, layer, 0.3, 1.4, 3, 0.4)
                           .copyWith({.positionX = 0.4, .positionY = 0.3, .scale = 0.5, .rotation = 0.35,
                                      .opacity = 0.8,
                                      .censorAreas = QList<ManualCensorArea>{ManualCensorArea({0.0, 0.0, 0.5, 0.5})}})}),
    };
    p.social.committedSocialFormat = SocialFormat::vertical916;
    expectEquivalent(p, ExportSettings{.preset = "HD", .loadedVideoSeconds = 3, .sourceAspectRatio = 16.0 / 9}, 60);
}

// A 4:3 project without any sound: letterboxed on its own canvas, silence
// made by the graph; last a small vivid picture enlarged three times.
TEST_F(ExportGraphEquivalence, Silent4By3) {
    const QString main = video(QStringLiteral("cuatro tercios.mp4"), 4, 960, 720, false, QStringLiteral("testsrc2"));
    const QString small = video(QStringLiteral("pequeño.mp4"), 1, 320, 240, false, QStringLiteral("testsrc"));
    EditorProject p;
    // The second clip goes back to 0.25 s in a file the first one entered at 2.5 s, so the two
    // need separate positions in the same source.
    p.timeline.tracks = {TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, "VIDEO",
                                       {mediaClip("m1", TimelineClipType::video, main, 0, 1, 4, 2.5),
                                        mediaClip("m2", TimelineClipType::video, main, 1, 1, 4, 0.25),
                                        mediaClip("m3", TimelineClipType::video, small, 2, 0.5, 1, 0.2)})};
    // The clips last 1, 1 and 0.5 s, giving 75 frames. The sound must still exist: silent windows
    // measure -120 dB and are skipped as equal, but a missing track would leave no levels and
    // fail.
    expectEquivalent(p, ExportSettings{.preset = "HD", .loadedVideoSeconds = 4, .sourceAspectRatio = 4.0 / 3}, 75);
}

}  // namespace
}  // namespace vorela
