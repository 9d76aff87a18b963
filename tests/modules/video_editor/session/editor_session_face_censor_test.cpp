// The censor panel's automatic face censor in the editor session, and the
// same preview version from vorela-tool, with the real FFmpeg and OpenCV.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <qcoro/qcorotask.h>

#include "core/platform/services.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/services/export_test_support.h"
#include "modules/video_editor/services/video_face_detection.h"
#include "modules/video_editor/session/editor_session.h"
#include "support/child_processes.h"
#include "support/fakes/fake_services.h"
#include "support/fixture_files.h"
#include "vision/yunet_face_detector.h"

namespace vorela {
namespace {

using namespace timeline_ids;

// Faces YuNet finds in the frame at t seconds.
int facesAt(const QString& file, double t) {
    // Decodes one frame with the FFmpeg program and runs the detector on it. With "-ss" before
    // "-i" FFmpeg seeks in the input, and the frame arrives on standard output as bare BGR bytes,
    // the channel order OpenCV uses.
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
            {"-v", "error", "-ss", QString::number(t, 'f', 3), "-i", file, "-frames:v", "1", "-s", "640x360", "-f",
             "rawvideo", "-pix_fmt", "bgr24", "pipe:1"});
    p.waitForFinished(60000);
    QByteArray bytes = p.readAllStandardOutput();
    // A full frame is 640 × 360 × 3 = 691,200 bytes. Any other amount, such as nothing at all
    // after a failed decode, gives −1, so an unreadable file can't pass for a frame with 0 faces.
    if (bytes.size() != 640 * 360 * 3) return -1;
    // The matrix only points at the buffer of bytes and copies nothing, so bytes has to outlive
    // frame.
    const cv::Mat frame(360, 640, CV_8UC3, bytes.data());
    auto detector = makeVideoFaceDetector(test::yunetModelPath(), frame.size());
    return int(detectVideoFrameFaces(*detector, frame).size());
}

class EditorSessionFaceCensor : public ::testing::Test {
protected:
    test::ScopedFakeServices fakes;
    QTemporaryDir dir;
    QString source;

    void SetUp() override {
        // Cleared before a test builds its session, so none of them gets a preview player.
        services().makeVideoPlayer = nullptr;
        source = dir.filePath("rostro.mp4");
        // The astronaut drifting right on a 960×540 picture for 4 s.
        QString log;
        // The photo is an endless loop, so "shortest=1" ends the overlay with the 4 s background.
        // Its left edge moves from x = 40 at the start to 40 + 60 × 4 = 280 at the end. The sine
        // tone is there so that the censored copy can be checked for sound.
        ASSERT_TRUE(test::runFfmpegDirectly(
            {"-f", "lavfi", "-i", "color=c=0x40607a:s=960x540:r=30:d=4", "-loop", "1", "-i",
             test::fixturePath("photos/face_astronaut.png"), "-f", "lavfi", "-i", "sine=f=440:d=4", "-filter_complex",
             "[1:v]format=rgba[f];[0:v][f]overlay=x='40+60*t':y=20:shortest=1,format=yuv420p[v]", "-map", "[v]", "-map",
             "2:a", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-t", "4", source},
            &log))
            << qPrintable(log);
    }
};

TEST_F(EditorSessionFaceCensor, ThePanelCensorsTheClipsTrimmedPartAndKeepsTheSettings) {
    // Held by pointer so that the test can end the session itself and then look for the file it
    // left.
    auto session = std::make_unique<EditorSession>();
    QStringList messages;
    QObject::connect(session.get(), &EditorSession::message, [&messages](const QString& m) { messages << m; });
    ASSERT_TRUE(QCoro::waitFor(session->loadVideo(source)));
    const TimelineClip main = session->project().timeline.trackById(kMainVideoTrack)->clips().first();
    // The clip shows 1 s .. 3 s of its file.
    ASSERT_TRUE(session->updateClip(main.copyWith({.durationSeconds = 2.0, .trimStartSeconds = 1.0, .trimEndSeconds = 3.0}),
                                    kMainVideoTrack));
    session->selectClip(main.id(), kMainVideoTrack);
    session->openCensorMenu();
    session->toggleAutoCensorDraft();
    session->setCensorSettings(8, 2, 1.4);
    QCoro::waitFor(session->applyManualCensorVideo());

    // value() gives an empty string for an index out of range, so a run without messages fails
    // here instead of reading past the list.
    ASSERT_EQ(messages.value(messages.size() - 1), "Censura confirmada para la exportación final.");
    EXPECT_EQ(session->state().ui.status, "Censura aplicada y visible en " + main.name() + ".");
    EXPECT_FALSE(session->state().ui.busy);
    const TimelineClip censored = session->project().timeline.trackById(kMainVideoTrack)->clips().first();
    EXPECT_TRUE(censored.autoFaceCensorEnabled());
    EXPECT_EQ(censored.censorDetectEvery(), 2);
    EXPECT_TRUE(session->project().censor.autoFaceCensorEnabled);

    const QString preview = session->censoredPreviews().value(main.id());
    ASSERT_TRUE(QFileInfo(preview).isFile());
    const test::ProbedExport probed = test::ffprobe(preview);
    // The trimmed part lasts 3 − 1 = 2 s. The copy is 720 wide and has 6 frames a second, although
    // the source is 960 wide with 30, so the tolerance of 0.25 s is one and a half of its frames.
    EXPECT_NEAR(probed.durationSeconds, 2.0, 0.25);
    EXPECT_EQ(probed.video.value("width").toInt(), 720);
    EXPECT_EQ(probed.video.value("r_frame_rate").toString(), "6/1");
    EXPECT_FALSE(probed.audio.isEmpty());
    for (const double t : {0.2, 1.0, 1.8}) {
        // Second t of the copy is second 1 + t of the source, for example 0.2 and 1.2. Finding
        // exactly one face in the source first shows that the 0 in the copy comes from the
        // pixelation and not from a detector that misses this face.
        EXPECT_EQ(facesAt(source, 1.0 + t), 1) << t;
        EXPECT_EQ(facesAt(preview, t), 0) << t;
    }
    // The copy goes with the session.
    session.reset();
    EXPECT_FALSE(QFileInfo::exists(preview));
}

// Closing the editor while the faces are analysed stops both FFmpeg runs
// and leaves neither the censored copy nor any work folder.
TEST_F(EditorSessionFaceCensor, ClosingTheEditorMidAnalysisLeavesNoProcessAndNoFile) {
    // A plain pointer, because the session is deleted by its own event while the test waits; alive
    // turns null when that happens.
    auto* session = new EditorSession;
    QPointer<EditorSession> alive(session);
    ASSERT_TRUE(QCoro::waitFor(session->loadVideo(source)));
    const TimelineClip main = session->project().timeline.trackById(kMainVideoTrack)->clips().first();
    int ffmpegDuringTheAnalysis = -1;
    QObject::connect(session, &EditorSession::changed, [&] {
        // Acts once, at the first status whose number begins with 3, when the analysis is under
        // way. If no such status comes, the count stays −1 and the check for at least 2 processes
        // fails.
        if (ffmpegDuringTheAnalysis >= 0 || !session->state().ui.status.startsWith("Analizando rostros · 3")) return;
        ffmpegDuringTheAnalysis = test::childProcessCount(QStringLiteral("ffmpeg"));
        // The session is still emitting the signal at this point, so it can't be deleted on the
        // spot; deleteLater waits for the event loop that waitFor runs.
        session->deleteLater();
    });
    // The awaited task has to end with false even though its session is destroyed halfway through.
    EXPECT_FALSE(QCoro::waitFor(session->censorFacesVideo(main)));
    EXPECT_FALSE(alive);
    // Decoding and encoding, and maybe the filmstrip or waveform of the
    // loaded video: closing the editor stops them all.
    EXPECT_GE(ffmpegDuringTheAnalysis, 2);
    EXPECT_EQ(test::childProcessCount(QStringLiteral("ffmpeg")), 0);
    const QDir temporary(fakes.folders->temporaryDir());
    EXPECT_TRUE(temporary.entryList({"glimora_censored_*", "vorela_job_*"}, QDir::AllEntries).isEmpty())
        << qPrintable(temporary.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(", "));
}

TEST_F(EditorSessionFaceCensor, ToolCensorsAVideoFile) {
    const QString tool = QStringLiteral(VORELA_BINARY_DIR "/tools/vorela-tool");
    if (!QFile::exists(tool)) GTEST_SKIP() << "vorela-tool is not built";
    // The space in the name checks that the path stays one argument.
    const QString out = dir.filePath("salida censurada.mp4");
    QProcess p;
    p.start(tool, {"censor-video", source, out, "--detect-every", "4", "--level", "2"});
    p.waitForFinished(180000);
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    const QString printed = QString::fromUtf8(p.readAllStandardOutput());
    const auto counts = QRegularExpression(R"(^(\d+) cuadros, (\d+) con rostros pixelados)").match(printed);
    ASSERT_TRUE(counts.hasMatch()) << qPrintable(printed);
    EXPECT_EQ(counts.captured(1).toInt(), 24);  // 4 s at 6 frames a second
    // Leaves room for two of the 24 frames in which no face is found.
    EXPECT_GE(counts.captured(2).toInt(), 22);
    EXPECT_EQ(facesAt(out, 2.0), 0);
    QProcess bad;
    // An input that doesn't exist has to end in exit code 1.
    bad.start(tool, {"censor-video", dir.filePath("no-existe.mp4"), out});
    bad.waitForFinished(60000);
    EXPECT_EQ(bad.exitCode(), 1);
}

}  // namespace
}  // namespace vorela
