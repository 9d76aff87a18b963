// The automatic face censor end to end, with the real FFmpeg and OpenCV: a
// clip in which the astronaut's face crosses the picture is exported with
// the censor on its first part and off on the second.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <cstring>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <opencv2/imgproc.hpp>
#include <qcoro/qcorotask.h>

#include "media/jobs/job.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/services/export_flow.h"
#include "modules/video_editor/services/export_test_support.h"
#include "modules/video_editor/services/video_face_detection.h"
#include "support/child_processes.h"
#include "support/fakes/fake_services.h"
#include "support/fixture_files.h"
#include "vision/yunet_face_detector.h"

namespace vorela {
namespace {

using test::mediaClip;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kSeconds = 8;

// One decoded frame of a file at t seconds, as 8-bit BGR at 1280×720.
cv::Mat frameAt(const QString& file, double t) {
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
            {"-v", "error", "-ss", QString::number(t, 'f', 3), "-i", file, "-frames:v", "1", "-s",
             QStringLiteral("%1x%2").arg(kWidth).arg(kHeight), "-f", "rawvideo", "-pix_fmt", "bgr24", "pipe:1"});
    p.waitForFinished(60000);
    const QByteArray bytes = p.readAllStandardOutput();
    if (bytes.size() != kWidth * kHeight * 3) return {};
    return cv::Mat(kHeight, kWidth, CV_8UC3, const_cast<char*>(bytes.constData())).clone();
}

// The faces YuNet finds, as the detector reports them (not enlarged).
QList<cv::Rect> faces(const cv::Mat& frame) {
    static std::unique_ptr<YunetFaceDetector> detector =
        makeVideoFaceDetector(test::yunetModelPath(), {kWidth, kHeight});
    detector->setInputSize(frame.size());
    cv::Mat rows;
    detector->detect(frame, rows);
    QList<cv::Rect> found;
    for (int i = 0; i < rows.rows; ++i) {
        const float* r = rows.ptr<float>(i);
        if (r[14] >= 0.5f) found << (cv::Rect(int(r[0]), int(r[1]), int(r[2]), int(r[3])) & cv::Rect(0, 0, kWidth, kHeight));
    }
    return found;
}

// Sum of the differences between horizontal and vertical neighbours: a
// pixelated area has almost none inside its blocks.
double detail(const cv::Mat& frame, const cv::Rect& area) {
    cv::Mat gray, dx, dy;
    cv::cvtColor(frame(area), gray, cv::COLOR_BGR2GRAY);
    gray.convertTo(gray, CV_32F);
    cv::absdiff(gray.colRange(1, gray.cols), gray.colRange(0, gray.cols - 1), dx);
    cv::absdiff(gray.rowRange(1, gray.rows), gray.rowRange(0, gray.rows - 1), dy);
    return cv::sum(dx)[0] + cv::sum(dy)[0];
}

double meanDifference(const cv::Mat& a, const cv::Mat& b, const cv::Mat& mask = {}) {
    cv::Mat diff;
    cv::absdiff(a, b, diff);
    return cv::mean(diff, mask)[0] / 3 + cv::mean(diff, mask)[1] / 3 + cv::mean(diff, mask)[2] / 3;
}

class VideoFaceCensor : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new QTemporaryDir;
        source_ = folder_->filePath(QStringLiteral("astronauta en movimiento.mp4"));
        // The astronaut portrait (face of about 90×113) crosses still colour
        // bars from left to right over 8 s, with a tone.
        QString log;
        const bool made = test::runFfmpegDirectly(
            {"-f", "lavfi", "-i", QStringLiteral("smptehdbars=s=%1x%2:r=30:d=%3").arg(kWidth).arg(kHeight).arg(kSeconds),
             "-loop", "1", "-i", test::fixturePath(QStringLiteral("photos/face_astronaut.png")), "-f", "lavfi", "-i",
             QStringLiteral("sine=f=440:sample_rate=44100:d=%1").arg(kSeconds), "-filter_complex",
             "[1:v]format=rgba[face];[0:v][face]overlay=x='20+90*t':y=104:shortest=1,format=yuv420p[v]", "-map", "[v]",
             "-map", "2:a", "-c:v", "libx264", "-preset", "ultrafast", "-crf", "16", "-c:a", "aac", "-t",
             QString::number(kSeconds), source_},
            &log);
        ASSERT_TRUE(made) << qPrintable(log);
    }
    static void TearDownTestSuite() { delete folder_; }

    // The first half of the clip, then the second half, as two main clips.
    static EditorProject project(bool censorFirst) {
        EditorProject p;
        const TimelineClip first = mediaClip("uno", TimelineClipType::video, source_, 0, 4, kSeconds, 0)
                                       .copyWith({.autoFaceCensorEnabled = censorFirst});
        const TimelineClip second = mediaClip("dos", TimelineClipType::video, source_, 4, 4, kSeconds, 4);
        p.timeline.tracks = {TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, "VIDEO",
                                           {first, second})};
        return p;
    }

    static ExportSettings settings() {
        return ExportSettings{.preset = "HD", .loadedVideoSeconds = kSeconds, .sourceAspectRatio = 16.0 / 9.0};
    }

    ExportOutcome exportTo(const EditorProject& p, const QString& name, ExportEnvironment env = {}) {
        env.saveTo = folder_->filePath(name);
        return QCoro::waitFor(exportProject(p, settings(), env));
    }

    static QTemporaryDir* folder_;
    static QString source_;
};

QTemporaryDir* VideoFaceCensor::folder_ = nullptr;
QString VideoFaceCensor::source_;

TEST_F(VideoFaceCensor, TheFaceIsPixelatedInTheCensoredClipOnlyAndNothingElseChanges) {
    test::ScopedFakeServices fakes;
    QStringList statuses;
    ExportEnvironment env;
    env.observer.status = [&statuses](const QString& s) { statuses << s; };
    const ExportOutcome censored = exportTo(project(true), "censurado.mp4", env);
    ASSERT_TRUE(censored.succeeded()) << qPrintable(censored.message);
    const ExportOutcome plain = exportTo(project(false), "sin_censura.mp4");
    ASSERT_TRUE(plain.succeeded()) << qPrintable(plain.message);
    EXPECT_TRUE(statuses.contains("Composición lista. Aplicando censura automática..."));
    EXPECT_FALSE(statuses.filter(QRegularExpression(R"(^Aplicando censura al proyecto 1/\d+\.\.\.$)")).isEmpty());
    // Only the export is left: no composition, no frames.
    EXPECT_TRUE(QDir(fakes.folders->temporaryDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // Frames of the 30 fps export between the 12 fps censor frames too.
    for (double t = 0.1; t < kSeconds - 0.1; t += 0.37) {
        SCOPED_TRACE(QStringLiteral("t = %1 s").arg(t).toStdString());
        const cv::Mat withCensor = frameAt(*censored.savedCopy, t);
        const cv::Mat without = frameAt(*plain.savedCopy, t);
        ASSERT_FALSE(withCensor.empty());
        ASSERT_FALSE(without.empty());
        const QList<cv::Rect> shown = faces(without);
        ASSERT_EQ(shown.size(), 1) << "the face must be visible without censor";
        const cv::Rect face = shown.first();
        const bool censoredClip = t < 4.0;
        if (censoredClip) {
            EXPECT_TRUE(faces(withCensor).isEmpty());
            EXPECT_LT(detail(withCensor, face), 0.5 * detail(without, face));
        } else {
            EXPECT_EQ(faces(withCensor).size(), 1);
            EXPECT_LT(meanDifference(withCensor(face), without(face)), 3.0);
        }
        // Away from the face (twice its size around it) the pictures match.
        cv::Mat elsewhere(withCensor.size(), CV_8U, cv::Scalar(255));
        const cv::Rect around(face.x - face.width, face.y - face.height, face.width * 3, face.height * 3);
        elsewhere(around & cv::Rect(0, 0, kWidth, kHeight)) = 0;
        EXPECT_LT(meanDifference(withCensor, without, elsewhere), 1.5);
    }
}

// The censor reads raw frames from FFmpeg where PNG frames were once written
// and read back: the pictures are the same, pixel for pixel.
TEST_F(VideoFaceCensor, RawFramesAreThePngFramesPixelForPixel) {
    QTemporaryDir pngs;
    ASSERT_TRUE(test::runFfmpegDirectly({"-t", "1", "-i", source_, "-vf", "fps=12,scale=min(1280\\,iw):-2",
                                         pngs.filePath("frame_%06d.png")}));
    QProcess raw;
    raw.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
              {"-v", "error", "-t", "1", "-i", source_, "-an", "-vf", "fps=12,scale=1280:720", "-f", "rawvideo",
               "-pix_fmt", "bgr24", "pipe:1"});
    raw.waitForFinished(60000);
    const QByteArray bytes = raw.readAllStandardOutput();
    const QStringList files = QDir(pngs.path()).entryList({"*.png"}, QDir::Files, QDir::Name);
    const qsizetype frameBytes = qsizetype(kWidth) * kHeight * 3;
    ASSERT_GE(files.size(), 12);
    ASSERT_EQ(bytes.size(), files.size() * frameBytes);
    for (qsizetype k = 0; k < files.size(); ++k) {
        const QImage png = QImage(pngs.filePath(files[k])).convertToFormat(QImage::Format_BGR888);
        ASSERT_EQ(png.size(), QSize(kWidth, kHeight));
        qsizetype differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            const char* fromPipe = bytes.constData() + k * frameBytes + qsizetype(y) * kWidth * 3;
            differing += std::memcmp(png.constScanLine(y), fromPipe, kWidth * 3) != 0;
        }
        EXPECT_EQ(differing, 0) << "frame " << k;
    }
}

// Cancelling the export, or closing the editor that owns it, while the
// censor pass runs stops both FFmpeg runs and leaves no file.
TEST_F(VideoFaceCensor, StoppingThePassLeavesNoProcessAndNoFile) {
    for (const bool byClosingTheEditor : {false, true}) {
        SCOPED_TRACE(byClosingTheEditor ? "editor closed" : "cancel");
        test::ScopedFakeServices fakes;
        auto* editor = new QObject;
        std::shared_ptr<Job> job;
        int ffmpegDuringThePass = -1;
        ExportEnvironment env;
        env.owner = editor;
        env.started = [&job](const std::shared_ptr<Job>& started) { job = started; };
        env.observer.status = [&](const QString& status) {
            if (!status.startsWith("Aplicando censura al proyecto 9/") || ffmpegDuringThePass >= 0) return;
            ffmpegDuringThePass = test::childProcessCount(QStringLiteral("ffmpeg"));
            if (byClosingTheEditor) delete std::exchange(editor, nullptr);
            else job->cancel();
        };
        const ExportOutcome outcome = exportTo(project(true), "cancelado.mp4", env);
        delete editor;

        EXPECT_EQ(ffmpegDuringThePass, 2);  // decoding and encoding
        EXPECT_EQ(outcome.result, ExportOutcome::Result::cancelled);
        ASSERT_TRUE(job);
        EXPECT_EQ(job->state(), JobState::cancelled);
        EXPECT_EQ(test::childProcessCount(QStringLiteral("ffmpeg")), 0);
        EXPECT_FALSE(QFileInfo::exists(folder_->filePath("cancelado.mp4")));
        EXPECT_TRUE(QDir(fakes.folders->temporaryDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }
}

}  // namespace
}  // namespace vorela
