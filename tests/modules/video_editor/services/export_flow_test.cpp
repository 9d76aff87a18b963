/*
 * Exports small generated projects with the real FFmpeg and checks what comes out: outcome,
 * messages, log, files left behind and pixels of the result. runExport waits for exportProject and
 * collects the observer's reports, while other tests stop at prepareExportJob to read the FFmpeg
 * arguments. ScopedFakeServices supplies the folders, clock and log, so it has to exist before an
 * export starts and outlive the checks on them. The closing tests cover sharing and file names
 * without an export.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <qcoro/qcorotask.h>

#include "media/jobs/job.h"
#include "modules/video_editor/services/export_composition_graph.h"
#include "modules/video_editor/services/export_flow.h"
#include "modules/video_editor/services/export_output.h"
#include "media/video_editor_ffmpeg_service.h"
#include "modules/video_editor/services/export_test_support.h"
#include "support/child_processes.h"
#include "support/fakes/fake_services.h"

namespace vorela {
namespace {

using test::mediaClip;

const VideoEditorFfmpegService kFfmpeg;

// x and y are shares of the canvas and give the centre: 0.5 and 0.3 put the text around pixel
// (640, 216) of 1280×720.
VideoWatermarkElement mark(const QString& text, double x, double y) {
    return VideoWatermarkElement(
        VideoWatermarkElementFields{.text = text, .x = x, .y = y, .sizeRatio = 0.12, .rotation = 0, .opacity = 0.95});
}

struct ExportRun {
    ExportOutcome outcome;
    QStringList statuses;
    QStringList phases;
    QList<double> progress;
};

// The preset, the FFmpeg service and the three observer callbacks are set here over whatever the
// caller passed; other fields, such as autoFaceCensor, go through as given.
ExportRun runExport(const EditorProject& project, const QString& preset, ExportEnvironment env = {},
                    ExportSettings settings = {}) {
    ExportRun run;
    settings.preset = preset;
    env.ffmpeg = &kFfmpeg;
    env.observer.status = [&run](const QString& s) { run.statuses << s; };
    env.observer.phase = [&run](const QString& p) { run.phases << p; };
    env.observer.progress = [&run](std::optional<double> p, std::chrono::milliseconds) {
        if (p) run.progress << *p;
    };
    // The callbacks hold references to the local run, which works because waitFor returns only
    // after the export has ended.
    run.outcome = QCoro::waitFor(exportProject(project, settings, env));
    return run;
}

QStringList videosFolderFiles(test::ScopedFakeServices& fakes) {
    return QDir(QDir(fakes.folders->videosDir()).filePath(QStringLiteral("VORELA"))).entryList(QDir::Files);
}

// A full timeline: two main clips (the first trimmed, with a pixelated area),
// a red overlay layer from 0.5 s to 1.5 s, music with fades, a project
// watermark and a watermark on the second clip. Files have blanks, quotes,
// accents and $() in their names.
class ExportFlowEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const QString base = dir_.filePath(QStringLiteral("mis vídeos \"final\" $(rm -rf x) it's"));
        ASSERT_TRUE(QDir().mkpath(base));
        // Brackets, commas and semicolons separate the parts of an FFmpeg filter graph, while
        // quotes and $() matter to a shell. A path put unescaped into either would break the
        // export.
        main1_ = base + QStringLiteral("/clip uno [a,b];c.mp4");
        main2_ = base + QStringLiteral("/clip dos 'ñ'.mp4");
        overlay_ = base + QStringLiteral("/capa roja.mp4");
        music_ = base + QStringLiteral("/música $(id).m4a");
        ASSERT_TRUE(test::makeTestVideo(main1_, 3, 320, 180, true, QStringLiteral("testsrc2")));
        ASSERT_TRUE(test::makeTestVideo(main2_, 2, 320, 180, true, QStringLiteral("color=c=0x3060A0")));
        ASSERT_TRUE(test::makeTestVideo(overlay_, 2, 160, 90, false, QStringLiteral("color=c=red")));
        ASSERT_TRUE(test::makeTestAudio(music_, 4));
    }

    EditorProject project(SocialFormat format) const {
        EditorProject p;
        // Plays seconds 1 to 2.5 of a 3-second file at timeline 0 to 1.5. The four censor numbers
        // are left, top, right and bottom as shares of the picture.
        const TimelineClip first = mediaClip("m1", TimelineClipType::video, main1_, 0, 1.5, 3, 1)
                                       .copyWith({.censorAreas = QList<ManualCensorArea>{ManualCensorArea({0.1, 0.1, 0.4, 0.5})},
                                                  .censorPixelLevel = 8});
        // Starts where the first clip ends and runs to 3.0, as the music does; that is the length
        // expectEncoding looks for.
        const TimelineClip second = mediaClip("m2", TimelineClipType::video, main2_, 1.5, 1.5, 2)
                                        .copyWith({.watermarks = QList<VideoWatermarkElement>{mark("CLIP", 0.5, 0.3)}});
        const TimelineClip layer = mediaClip("o1", TimelineClipType::video, overlay_, 0.5, 1, 2);
        const TimelineClip song = mediaClip("s1", TimelineClipType::music, music_, 0, 3, 4)
                                      .copyWith({.fadeInSeconds = 0.5, .fadeOutSeconds = 0.5,
                                                 .audioEffects = QStringList{"fadeIn", "fadeOut"}});
        p.timeline.tracks = {
            TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, "VIDEO", {first, second}),
            TimelineTrack("video-overlay-1", TimelineTrackType::video, "CAPA 1", {layer}),
            TimelineTrack(timeline_ids::kMusicTrack, TimelineTrackType::audio, "AUDIO AGREGADO", {song}),
        };
        // The second mark is only blanks and must not spoil the export;
        // CommandForBlankWatermarksAndOddLengths checks that such marks add no input.
        p.watermark.videoWatermarks = {mark("VORELA", 0.3, 0.85), mark("   ", 0.5, 0.5)};
        p.social.committedSocialFormat = format;
        return p;
    }

    void expectEncoding(const QString& file, QSize canvas) {
        const test::ProbedExport probed = test::ffprobe(file);
        EXPECT_EQ(probed.video.value("codec_name").toString(), "h264");
        EXPECT_EQ(probed.video.value("profile").toString(), "High");
        EXPECT_EQ(probed.video.value("pix_fmt").toString(), "yuv420p");
        EXPECT_EQ(probed.video.value("r_frame_rate").toString(), "30/1");
        EXPECT_EQ(probed.video.value("width").toInt(), canvas.width());
        EXPECT_EQ(probed.video.value("height").toInt(), canvas.height());
        EXPECT_EQ(probed.audio.value("codec_name").toString(), "aac");
        EXPECT_EQ(probed.audio.value("sample_rate").toString(), "48000");
        EXPECT_EQ(probed.audio.value("channels").toInt(), 2);
        // The tolerance leaves room for one video frame at 30 fps (33 ms) or one AAC packet of
        // 1024 samples (21 ms) around the three seconds.
        EXPECT_NEAR(probed.durationSeconds, 3.0, 0.05);
    }

    QTemporaryDir dir_;
    QString main1_, main2_, overlay_, music_;
};

TEST_F(ExportFlowEndToEnd, HdExportComposesEveryLayer) {
    test::ScopedFakeServices fakes;
    const ExportRun run = runExport(project(SocialFormat::source), QStringLiteral("HD"));
    ASSERT_TRUE(run.outcome.succeeded()) << run.outcome.message.toStdString() << "\n"
                                         << fakes.debugLog->lines.join("\n").toStdString();

    const QString saved = QDir(fakes.folders->videosDir()).filePath("VORELA/VORELA_2024-05-17_14-30-05.mp4");
    EXPECT_EQ(run.outcome.savedCopy, saved);
    EXPECT_EQ(run.outcome.outputVideo, saved);
    EXPECT_EQ(run.outcome.status, "Proyecto exportado en 1280×720 y guardado en " + saved);
    EXPECT_EQ(run.outcome.message, "Video guardado en:\n" + saved);
    // The work files (export, watermark images) went with the job's folder.
    EXPECT_TRUE(QDir(fakes.folders->temporaryDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(run.statuses.contains("Preparando exportación en HD..."));
    EXPECT_TRUE(run.statuses.contains("Codificación lista. Guardando el video..."));
    EXPECT_TRUE(run.phases.contains("Codificando video en HD"));
    EXPECT_EQ(run.phases.last(), "");
    // Saving still follows the encoding, so no report may reach 1.
    for (double p : run.progress) EXPECT_LE(p, 0.995);
    expectEncoding(saved, QSize(1280, 720));

    // t = 1.0: first clip with its pixelated area, overlay on screen.
    const QImage during = test::frameAt(saved, 1.0, dir_.filePath("during.png"));
    ASSERT_FALSE(during.isNull());
    // The layer's clip sets no position, so this is the centre of its default place, pixel (998,
    // 518). The checks use limits and not exact red because yuv420p and lossy encoding shift
    // colours.
    const QRgb overlayCentre = during.pixel(qRound(0.78 * 1280), qRound(0.72 * 720));
    EXPECT_GT(qRed(overlayCentre), 200);
    EXPECT_LT(qGreen(overlayCentre), 60);
    // Censor area x 128..512, y 72..360 in blocks of 24 px: flat inside each block.
    int busyPairs = 0, pairs = 0;
    // The area's shares, 0.1 to 0.4 across and 0.1 to 0.5 down, give 384 by 288 px, which is 16 by
    // 12 blocks of 24.
    for (int by = 0; by < 12; ++by) {
        for (int bx = 0; bx < 16; ++bx) {
            // Samples columns 5 to 18 of each block, away from the edges, where encoding can smear
            // neighbouring blocks together. 14 rows of 13 pairs in 192 blocks make 34944 pairs, so
            // at most 697 may differ.
            const int x0 = 128 + bx * 24 + 5, y0 = 72 + by * 24 + 5;
            for (int y = y0; y < y0 + 14; ++y)
                for (int x = x0; x < x0 + 13; ++x, ++pairs)
                    if (test::colorDistance(during.pixel(x, y), during.pixel(x + 1, y)) > 24) ++busyPairs;
        }
    }
    EXPECT_LT(busyPairs, pairs / 50) << busyPairs << " of " << pairs;
    // The same place outside the censor (right half of the test picture) is detailed.
    int detail = 0;
    for (int x = 700; x < 900; ++x)
        if (test::colorDistance(during.pixel(x, 200), during.pixel(x + 1, 200)) > 24) ++detail;
    EXPECT_GT(detail, 4);

    // t = 0.25: the overlay's clip has not started yet.
    const QImage before = test::frameAt(saved, 0.25, dir_.filePath("before.png"));
    ASSERT_FALSE(before.isNull());
    const QRgb beforeCentre = before.pixel(qRound(0.78 * 1280), qRound(0.72 * 720));
    EXPECT_FALSE(qRed(beforeCentre) > 200 && qGreen(beforeCentre) < 60 && qBlue(beforeCentre) < 60);

    // t = 2.25: second (flat) clip, overlay gone, both watermarks drawn.
    const QImage after = test::frameAt(saved, 2.25, dir_.filePath("after.png"));
    ASSERT_FALSE(after.isNull());
    // This corner is outside both watermarks and the layer, so it gives the clip's encoded colour
    // for the comparisons that follow.
    const QRgb flat = after.pixel(40, 40);
    EXPECT_LT(test::colorDistance(flat, qRgb(0x30, 0x60, 0xA0)), 40);
    EXPECT_LT(test::colorDistance(after.pixel(qRound(0.78 * 1280), qRound(0.72 * 720)), flat), 30);
    // Counts pixels unlike the background in a box of 300 by 80 around the point, which must lie
    // wholly inside the frame because nothing is clamped. The boxes for (0.5, 0.3) and (0.3, 0.85)
    // span rows 176 to 255 and 572 to 651, so each mark has to show by itself.
    auto changedAround = [&](double fx, double fy) {
        int changed = 0;
        const int cx = qRound(fx * 1280), cy = qRound(fy * 720);
        for (int y = cy - 40; y < cy + 40; ++y)
            for (int x = cx - 150; x < cx + 150; ++x)
                if (test::colorDistance(after.pixel(x, y), flat) > 60) ++changed;
        return changed;
    };
    EXPECT_GT(changedAround(0.5, 0.3), 200);   // clip watermark
    EXPECT_GT(changedAround(0.3, 0.85), 200);  // project watermark
    EXPECT_EQ(videosFolderFiles(fakes).size(), 1);
}

TEST_F(ExportFlowEndToEnd, Vertical2kFillsTheTallCanvas) {
    // Kept to one second: the tall 2K canvas is costly to encode.
    test::ScopedFakeServices fakes;
    EditorProject p;
    p.timeline.tracks = {TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, "VIDEO",
                                       {mediaClip("m2", TimelineClipType::video, main2_, 0, 1, 2)})};
    p.social.committedSocialFormat = SocialFormat::vertical916;
    const ExportRun run = runExport(p, QStringLiteral("2K"));
    ASSERT_TRUE(run.outcome.succeeded()) << fakes.debugLog->lines.join("\n").toStdString();
    EXPECT_EQ(run.outcome.canvas, QSize(1440, 2560));
    const test::ProbedExport probed = test::ffprobe(*run.outcome.outputVideo);
    EXPECT_EQ(probed.video.value("width").toInt(), 1440);
    EXPECT_EQ(probed.video.value("height").toInt(), 2560);
    EXPECT_EQ(probed.video.value("profile").toString(), "High");
    EXPECT_EQ(probed.audio.value("sample_rate").toString(), "48000");
    EXPECT_NEAR(probed.durationSeconds, 1.0, 0.05);
    const QImage frame = test::frameAt(*run.outcome.outputVideo, 0.5, dir_.filePath("tall.png"));
    ASSERT_FALSE(frame.isNull());
    // The 16:9 clip fills the tall canvas edge to edge (no letterbox).
    EXPECT_LT(test::colorDistance(frame.pixel(10, 10), qRgb(0x30, 0x60, 0xA0)), 40);
    // The two points lie near opposite corners. Fitted whole, the clip would be 1440 by 810 with
    // bars of 875 px above and below, and both points would miss its colour.
    EXPECT_LT(test::colorDistance(frame.pixel(1430, 2550), qRgb(0x30, 0x60, 0xA0)), 40);
}

class ExportFlowFailures : public ::testing::Test {
protected:
    QTemporaryDir dir_;
};

TEST_F(ExportFlowFailures, BadInputsEndWithTheMessageAndNothingInVideos) {
    const QString notMedia = dir_.filePath("notas.mp4");
    QFile f(notMedia);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no es un video");
    f.close();
    for (const QString& file : {dir_.filePath("missing.mp4"), notMedia}) {
        // Made anew in each round, so the log and folders of one bad file cannot satisfy the
        // checks for the next.
        test::ScopedFakeServices fakes;
        EditorProject p;
        p.timeline.tracks = {TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, "VIDEO",
                                           {mediaClip("m", TimelineClipType::video, file, 0, 2, 2)})};
        const ExportRun run = runExport(p, "HD");
        ASSERT_FALSE(fakes.debugLog->lines.isEmpty());
        // The text file exists, so only FFmpeg can find it unreadable: the result is failed with a
        // general message, and the details are kept in ffmpegLastLines.
        if (file == notMedia) {
            EXPECT_EQ(run.outcome.result, ExportOutcome::Result::failed);
            EXPECT_EQ(run.outcome.message, "No se pudo exportar el proyecto.");
            EXPECT_EQ(run.outcome.status, "No se pudo exportar.");
            EXPECT_TRUE(fakes.debugLog->lines.last().startsWith("FFmpeg export error: "));
            EXPECT_TRUE(run.outcome.ffmpegLastLines.contains("Invalid data found")) << qPrintable(run.outcome.ffmpegLastLines);
        } else {
            // A missing file is named before FFmpeg is asked to read it.
            EXPECT_EQ(run.outcome.result, ExportOutcome::Result::error);
            EXPECT_EQ(run.outcome.message, "Error al exportar: el clip «missing.mp4» no se puede usar: no se encontró el archivo «" + file + "».");
            EXPECT_TRUE(fakes.debugLog->lines.last().startsWith("ERROR PROJECT EXPORT: "));
        }
        EXPECT_TRUE(videosFolderFiles(fakes).isEmpty());
        EXPECT_TRUE(QDir(fakes.folders->temporaryDir()).entryList({"glimora_export_*"}, QDir::Files).isEmpty());
    }
}

// Every media input is a local file handed as "file:" with only the file
// protocol allowed; anything else is refused naming the clip, and no
// FFmpeg protocol is ever opened.
TEST_F(ExportFlowFailures, InputsAreLocalFilesOnly) {
    const QString video = dir_.filePath("v.mp4");
    ASSERT_TRUE(test::makeTestVideo(video, 0.5, 64, 36, true));
    EditorProject p;
    p.timeline.tracks = {TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, "VIDEO",
                                       {mediaClip("m", TimelineClipType::video, video, 0, 0.5, 0.5)})};
    p.watermark.videoWatermarks = {mark("VORELA", 0.5, 0.5)};
    // With dir_ as the work folder, the watermark image lands beside the clip, so the one prefix
    // check in the loop fits both inputs.
    const auto job = QCoro::waitFor(prepareExportJob(p, ExportSettings{}, kFfmpeg, dir_.path(), [] { return true; }));
    ASSERT_TRUE(job);
    const QStringList& args = job->arguments;
    EXPECT_EQ(args.count("-i"), 2);
    // FFmpeg applies input options to the next -i only, so the whitelist pair has to stand
    // directly before each one; a single pair at the front would leave the second input without
    // it.
    for (qsizetype i = args.indexOf("-i"); i >= 0; i = args.indexOf("-i", i + 1)) {
        EXPECT_EQ(args[i - 2], "-protocol_whitelist");
        EXPECT_EQ(args[i - 1], "file");
        EXPECT_TRUE(args[i + 1].startsWith("file:" + dir_.path())) << qPrintable(args[i + 1]);
    }
    EXPECT_EQ(args[args.indexOf("-i") + 1], "file:" + video);

    // A web address, standard input, two protocols wrapped round a file that does exist, a bare
    // name and a folder. The wrapped ones show that a real file inside the string does not help.
    for (const QString& source : {QStringLiteral("http://127.0.0.1:9/v.mp4"), QStringLiteral("pipe:0"),
                                  "concat:" + video + "|" + video, "subfile,,start,0,end,0,,:" + video,
                                  QStringLiteral("v.mp4"), dir_.path()}) {
        test::ScopedFakeServices fakes;
        // Copied each time, so a round adds just one odd track. The main clip stays valid, so the
        // message has to pick out the layer by its name.
        EditorProject hostile = p;
        hostile.timeline.tracks << TimelineTrack("video-overlay-1", TimelineTrackType::video, "CAPA 1",
                                                 {mediaClip("o", TimelineClipType::video, source, 0, 0.5, 0.5)
                                                      .copyWith({.name = QStringLiteral("Capa rara")})});
        const ExportRun run = runExport(hostile, "HD");
        EXPECT_EQ(run.outcome.result, ExportOutcome::Result::error) << qPrintable(source);
        EXPECT_TRUE(run.outcome.message.startsWith("Error al exportar: el clip «Capa rara» no se puede usar: "))
            << qPrintable(run.outcome.message);
        EXPECT_TRUE(videosFolderFiles(fakes).isEmpty());
    }
}

// A clip's window is cut to its media's real length: a trim start an hour
// into a half-second file does not make an hour of black.
TEST_F(ExportFlowFailures, ClipWindowsEndWithTheirMedia) {
    const QString video = dir_.filePath("v.mp4");
    const QString tone = dir_.filePath("t.m4a");
    ASSERT_TRUE(test::makeTestVideo(video, 1.0, 64, 36, true));
    ASSERT_TRUE(test::makeTestAudio(tone, 1.0));
    EditorProject p;
    p.timeline.tracks = {
        TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, "VIDEO",
                      {mediaClip("m", TimelineClipType::video, video, 0, 0.8, 1.0, 0.2),
                       mediaClip("far", TimelineClipType::video, video, 0.8, 3600, 7200, 3600)}),
        TimelineTrack(timeline_ids::kMusicTrack, TimelineTrackType::audio, "AUDIO",
                      {mediaClip("s", TimelineClipType::music, tone, 0, 5000, 80000, 0.5)}),
    };
    const auto job = QCoro::waitFor(prepareExportJob(p, ExportSettings{}, kFfmpeg, dir_.path(), [] { return true; }));
    ASSERT_TRUE(job);
    // The music lasts what is left of its file after 0.5 s; the far clip
    // starts past its file's end and shows nothing.
    EXPECT_LT(job->durationSeconds, 1.0);
    // The first clip plays 0.2 to 1.0 of its one-second file, so 0.8 s is expected; the music
    // reaches only 0.5 s and the far clip adds nothing.
    EXPECT_GT(job->durationSeconds, 0.75);
    const qsizetype t = job->arguments.lastIndexOf("-t");  // the output's (inputs have their own)
    ASSERT_GE(t, 0);
    EXPECT_LT(job->arguments[t + 1].toDouble(), 1.0);
}

TEST_F(ExportFlowFailures, OnlyOverlaysIsRefused) {
    test::ScopedFakeServices fakes;
    EditorProject p;
    p.timeline.tracks = {TimelineTrack("video-overlay-1", TimelineTrackType::video, "CAPA 1",
                                       {mediaClip("o", TimelineClipType::video, dir_.filePath("o.mp4"), 0, 2, 2)})};
    int calls = 0;
    ExportEnvironment env;
    env.observer.phase = [&](const QString&) { ++calls; };
    const ExportRun run = runExport(p, "HD", env);
    // The file o.mp4 was never made, yet the answer is noVideo: the lack of a main clip counts
    // before the missing file, and no phase is reported.
    EXPECT_EQ(run.outcome.result, ExportOutcome::Result::noVideo);
    EXPECT_EQ(run.outcome.message, "Primero selecciona un video.");
    EXPECT_TRUE(run.phases.isEmpty());
}

TEST_F(ExportFlowFailures, CommandForBlankWatermarksAndOddLengths) {
    test::ScopedFakeServices fakes;
    EditorProject p;
    // An empty file: FFmpeg tells neither a length nor a sound.
    QFile empty(dir_.filePath("a.mp4"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    p.timeline.tracks = {TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, "VIDEO",
                                       {mediaClip("m", TimelineClipType::video, dir_.filePath("a.mp4"), 0, 12.3456, 20)
                                            .copyWith({.watermarks = QList<VideoWatermarkElement>{mark(" \n ", 0.5, 0.5)}})})};
    p.watermark.videoWatermarks = {mark("  ", 0.5, 0.5)};
    const auto job = QCoro::waitFor(prepareExportJob(p, ExportSettings{.preset = "2K", .loadedVideoSeconds = 1, .sourceAspectRatio = std::nullopt}, kFfmpeg, dir_.path(), [] { return true; }));
    ASSERT_TRUE(job);
    const QStringList& args = job->arguments;
    // Text of only blanks and line breaks makes no image, whether on a clip or on the project: no
    // looped still among the inputs, no PNG in the work folder and a single -i for the clip.
    EXPECT_FALSE(args.contains("-loop"));
    EXPECT_TRUE(QDir(dir_.path()).entryList({"*.png"}).isEmpty());
    const qsizetype t = args.lastIndexOf("-t");  // the output's (inputs have their own)
    ASSERT_GE(t, 0);
    // With no length known for the file, its window is not cut: the clip keeps its 12.3456 s,
    // written with three decimals as 12.346.
    EXPECT_EQ(args[t + 1], "12.346");
    EXPECT_EQ(args.last(), job->outputPath);
    EXPECT_EQ(job->canvas, QSize(2560, 1440));
    const qsizetype level = args.indexOf("-level:v");
    // 2560×1440 is 14400 macroblocks of 16×16, more than H.264 level 4.2 allows in a frame, so the
    // level has to rise with the canvas.
    EXPECT_EQ(args[level + 1], "5.0");
    EXPECT_EQ(args.count("-i"), 1);
}

// Sixty clips with sound make a graph longer than a Windows command line
// takes: it reaches FFmpeg through a script file, and the export still works.
TEST_F(ExportFlowFailures, LongGraphsGoThroughAScriptFile) {
    test::ScopedFakeServices fakes;
    const QString video = dir_.filePath("corto.mp4");
    ASSERT_TRUE(test::makeTestVideo(video, 0.5, 64, 36, true));
    QList<TimelineClip> pieces;
    // Every piece plays 0.1 s from 0.2 s into the same file, end to end: the last starts at 5.9 s
    // and the whole lasts 6.0.
    for (int i = 0; i < 60; ++i)
        pieces << mediaClip(QStringLiteral("m%1").arg(i), TimelineClipType::video, video, i * 0.1, 0.1, 0.5, 0.2);
    EditorProject p;
    p.timeline.tracks = {TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, "VIDEO", pieces)};
    const auto job = QCoro::waitFor(prepareExportJob(
        p, ExportSettings{.preset = "HD", .loadedVideoSeconds = 0.5, .sourceAspectRatio = std::nullopt}, kFfmpeg,
        dir_.path(), [] { return true; }));
    ASSERT_TRUE(job);
    const QStringList& args = job->arguments;
    EXPECT_FALSE(args.contains("-filter_complex"));
    const qsizetype script = args.indexOf("-filter_complex_script");
    ASSERT_GE(script, 0);
    QFile graph(args[script + 1]);
    ASSERT_TRUE(graph.open(QIODevice::ReadOnly));
    // Windows takes at most 32767 characters on a command line. The graph alone passes 30000 while
    // the joined arguments stay under it, which shows that the graph is what left the command.
    EXPECT_GT(graph.size(), 30000);
    EXPECT_LT(args.join(' ').size(), 30000);

    QString log;
    ASSERT_TRUE(test::runFfmpegDirectly(args, &log)) << log.right(2000).toStdString();
    EXPECT_NEAR(test::ffprobe(job->outputPath).durationSeconds, 6.0, 0.1);
}

// A short real export to check the save step and the automatic censor hook.
class ExportFlowSaving : public ::testing::Test {
protected:
    void SetUp() override {
        video_ = dir_.filePath("v.mp4");
        ASSERT_TRUE(test::makeTestVideo(video_, 0.5, 160, 90, true));
    }
    EditorProject project(bool autoCensor) const {
        EditorProject p;
        p.timeline.tracks = {TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, "VIDEO",
                                           {mediaClip("m", TimelineClipType::video, video_, 0, 0.5, 0.5)
                                                .copyWith({.autoFaceCensorEnabled = autoCensor})})};
        return p;
    }
    QTemporaryDir dir_;
    QString video_;
};

// Passes the work folders on to the wrapped fake and answers empty for the user's profile, videos
// and pictures, so the save step has neither a Videos folder nor a profile to derive one from.
class NoVideosFolder : public Folders {
public:
    explicit NoVideosFolder(std::shared_ptr<Folders> real) : real_(std::move(real)) {}
    QString temporaryDir() override { return real_->temporaryDir(); }
    QString documentsDir() override { return real_->documentsDir(); }
    QString applicationSupportDir() override { return real_->applicationSupportDir(); }
    QString userProfileDir() override { return {}; }
    QString videosDir() override { return {}; }
    QString picturesDir() override { return {}; }

private:
    std::shared_ptr<Folders> real_;
};

TEST_F(ExportFlowSaving, WithoutAVideosFolderTheTemporaryExportIsTheOutput) {
    test::ScopedFakeServices fakes;
    Services s = fakes.services();
    s.folders = std::make_shared<NoVideosFolder>(fakes.folders);
    registerServices(s);
    const ExportRun run = runExport(project(false), "HD");
    EXPECT_TRUE(run.outcome.succeeded());
    // An export that cannot be copied still counts as succeeded: savedCopy stays empty and
    // outputVideo points to the work file, which therefore has to survive the clean-up.
    EXPECT_FALSE(run.outcome.savedCopy);
    ASSERT_TRUE(run.outcome.outputVideo);
    EXPECT_TRUE(run.outcome.outputVideo->startsWith(fakes.folders->temporaryDir()));
    EXPECT_EQ(run.outcome.status, "Proyecto exportado, pero no se pudo copiar a la carpeta Videos.");
    EXPECT_TRUE(fakes.debugLog->lines.join("\n").contains(
        "Windows video save error: Windows no informó la carpeta del perfil del usuario."));
}

TEST_F(ExportFlowSaving, AutomaticCensorPassReplacesTheComposition) {
    test::ScopedFakeServices fakes;
    QStringList calls;
    ExportEnvironment env;
    // Strings, size and clips come by value because a coroutine keeps its own copies of such
    // parameters across a suspension; a reference to a caller's temporary could be gone by then.
    env.autoFaceCensor = [&calls](QString composition, QString exportPath, QSize canvas, QList<TimelineClip> clips,
                                  Job&) -> QCoro::Task<bool> {
        calls << QFileInfo(composition).fileName() << QFileInfo(exportPath).fileName()
              << QStringLiteral("%1x%2").arg(canvas.width()).arg(canvas.height()) << clips.first().id();
        // QFile::copy refuses to overwrite, so a true result also shows that nothing stood at
        // exportPath before the pass.
        co_return QFile::copy(composition, exportPath);
    };
    const ExportRun run = runExport(project(true), "HD", env);
    ASSERT_TRUE(run.outcome.succeeded());
    const QString millis = QString::number(fakes.clock->current.toMSecsSinceEpoch());
    // Four entries mean exactly one call. Both names carry the fake clock's milliseconds; the
    // composition is the encoded video, and the export path is what the pass has to write.
    EXPECT_EQ(calls, (QStringList{"glimora_composition_hd_" + millis + ".mp4", "glimora_export_hd_" + millis + ".mp4",
                                  "1280x720", "m"}));
    EXPECT_FALSE(QFileInfo::exists(QDir(fakes.folders->temporaryDir()).filePath("glimora_composition_hd_" + millis + ".mp4")));
    EXPECT_TRUE(run.phases.contains("Aplicando censura automática"));
}

// Clips that ask for automatic censor are censored or nothing is saved.
TEST_F(ExportFlowSaving, AFailedCensorPassSavesNothing) {
    test::ScopedFakeServices fakes;
    ExportEnvironment env;
    env.autoFaceCensor = [](QString, QString exportPath, QSize, QList<TimelineClip>, Job&) -> QCoro::Task<bool> {
        QFile half(exportPath);  // a pass that fails half way
        half.open(QIODevice::WriteOnly);
        half.write("x");
        co_return false;
    };
    const ExportRun run = runExport(project(true), "HD", env);
    // The encode itself worked; the false from the pass alone makes the export fail, so the
    // uncensored composition is not let through in its place.
    EXPECT_EQ(run.outcome.result, ExportOutcome::Result::failed);
    EXPECT_EQ(run.outcome.message, "No se pudo exportar el proyecto.");
    EXPECT_FALSE(run.outcome.outputVideo);
    EXPECT_TRUE(videosFolderFiles(fakes).isEmpty());
    EXPECT_TRUE(QDir(fakes.folders->temporaryDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(fakes.debugLog->lines.join("\n").contains("FFmpeg export error: "));
}

// An export stopped while FFmpeg encodes, by its Cancel or by closing the
// editor that owns it, leaves no FFmpeg running and no file anywhere.
TEST(ExportFlowCancel, StoppedMidEncodeLeavesNoProcessAndNoFile) {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("largo.mp4"));
    // A minute of video keeps FFmpeg busy long enough for the first progress report to arrive
    // while it still encodes.
    ASSERT_TRUE(test::makeTestVideo(source, 60, 160, 90, true));
    EditorProject p;
    p.timeline.tracks = {TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, "VIDEO",
                                       {mediaClip("m", TimelineClipType::video, source, 0, 60, 60)})};
    p.watermark.videoWatermarks = {mark("VORELA", 0.5, 0.5)};
    for (const bool byClosingTheEditor : {false, true}) {
        SCOPED_TRACE(byClosingTheEditor ? "editor closed" : "cancel");
        test::ScopedFakeServices fakes;
        auto* editor = new QObject;
        std::shared_ptr<Job> job;
        int ffmpegWhileEncoding = -1;
        ExportEnvironment env;
        env.ffmpeg = &kFfmpeg;
        env.owner = editor;
        // Keeps a share of the job, so the progress callback can cancel it and its state can be
        // read after the export and the editor are gone.
        env.started = [&job](const std::shared_ptr<Job>& started) { job = started; };
        env.observer.progress = [&](std::optional<double> progress, std::chrono::milliseconds) {
            // Acts once, on the first report above zero: the count moves ffmpegWhileEncoding off
            // -1, and later reports return here.
            if (!progress || *progress <= 0 || ffmpegWhileEncoding >= 0) return;
            // Counted before stopping, since afterwards the process may already be gone.
            ffmpegWhileEncoding = test::childProcessCount(QStringLiteral("ffmpeg"));
            // The exchange clears the variable before the delete, so the delete after the export
            // gets null in this round and the live object in the other.
            if (byClosingTheEditor) delete std::exchange(editor, nullptr);
            else job->cancel();
        };
        const ExportOutcome outcome = QCoro::waitFor(exportProject(p, ExportSettings{.preset = "HD", .loadedVideoSeconds = 1, .sourceAspectRatio = std::nullopt}, env));
        delete editor;

        // A value of -1 would mean that no progress ever came and nothing was stopped mid-encode.
        EXPECT_EQ(ffmpegWhileEncoding, 1);
        EXPECT_EQ(outcome.result, ExportOutcome::Result::cancelled);
        EXPECT_EQ(outcome.message, "Exportación cancelada.");
        EXPECT_FALSE(outcome.outputVideo);
        ASSERT_TRUE(job);
        EXPECT_EQ(job->state(), JobState::cancelled);
        // This looks right after waitFor returns, so the outcome may arrive only once the process
        // has ended.
        EXPECT_EQ(test::childProcessCount(QStringLiteral("ffmpeg")), 0);
        EXPECT_TRUE(videosFolderFiles(fakes).isEmpty());
        EXPECT_TRUE(QDir(fakes.folders->temporaryDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }
}

TEST(ExportOutputShare, NeedsAnExport) {
    test::ScopedFakeServices fakes;
    // The returned text is the error to show, and an empty optional means success. The refused
    // call must not reach the sheet, so exactly one share is recorded.
    EXPECT_EQ(shareOutput(std::nullopt), "Primero exporta el proyecto.");
    EXPECT_FALSE(shareOutput(QStringLiteral("/tmp/x.mp4")));
    ASSERT_EQ(fakes.shareSheet->shared.size(), 1u);
    EXPECT_EQ(fakes.shareSheet->shared[0].second, "Editado con VORELA");
}

TEST(ExportOutputNames, FileNames) {
    // Dashes stand in the time because Windows allows no colon in a file name; padding with zeros
    // makes names sort by date.
    EXPECT_EQ(windowsExportFileName(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5))), "VORELA_2025-01-02_03-04-05.mp4");
    EXPECT_EQ(exportWorkFileName("2K", 17), "glimora_export_2k_17.mp4");
    // No dot or slash of the id survives, so the name has no folder part and the image stays
    // directly in the folder it is written to.
    EXPECT_EQ(clipWatermarkFileName("../x/y", 5), "glimora_clip_watermark___x_y_5.png");
}

// Each split adds to a piece's id: after many, the id alone would pass the
// 255 characters a file name may have and the export could not write its
// watermark image.
TEST(ExportOutputNames, LongClipIdsMakeShortDistinctNames) {
    // 15 characters and 20 repeats of 20 make 415, or 417 with the ending.
    const QString base = QStringLiteral("video-main-clip") + QStringLiteral("-split-1700000000000").repeated(20);
    const QString a = clipWatermarkFileName(base + "-a", 5);
    const QString b = clipWatermarkFileName(base + "-b", 5);
    EXPECT_LE(a.size(), 100);
    // The ids differ only in their last character, so merely cutting them short would give one
    // name for both, and one clip's image could replace the other's.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith("glimora_clip_watermark_video-main-clip-split-170000"));
    EXPECT_EQ(a, clipWatermarkFileName(base + "-a", 5));
    QTemporaryDir dir;
    QFile file(dir.filePath(a));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
}

}  // namespace
}  // namespace vorela
