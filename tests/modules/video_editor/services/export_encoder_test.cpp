/*
 * Runs half-second exports with made-up encoder lists and reads the debug log to learn which
 * encoder did the work. Each export goes through exportWith, which hands exportProject a shared
 * HardwareEncoderChoice. That object remembers what failed, so passing it twice shows what one
 * export teaches the next. The last test leaves exports aside and compares argument lists.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <qcoro/qcorotask.h>

#include "media/hardware_h264_encoder.h"
#include "media/video_editor_ffmpeg_service.h"
#include "modules/video_editor/services/export_flow.h"
#include "modules/video_editor/services/export_presets.h"
#include "modules/video_editor/services/export_test_support.h"
#include "support/fakes/fake_services.h"

// A hardware encoder is used when it passes a one-second trial; otherwise,
// and when it fails on the export itself, libx264 exactly as without one.
// No machine that runs these tests has one for sure: the candidates here
// are libx264 under another label, made to fail where the test needs it.

namespace vorela {
namespace {

const VideoEditorFfmpegService kFfmpeg;

// Encoding is done by the real libx264; the label "Prueba" is what the log lines carry and what
// tells this candidate from the fallback.
HardwareH264Encoder pretend(QStringList quality) {
    return {QStringLiteral("libx264"), QStringLiteral("Prueba"), {}, {}, std::move(quality)};
}

class ExportEncoderChoice : public ::testing::Test {
protected:
    void SetUp() override {
        video_ = dir_.filePath("v.mp4");
        // The clip needs sound: one test breaks only the audio settings, which a silent source
        // would never reach.
        ASSERT_TRUE(test::makeTestVideo(video_, 0.5, 160, 90, true));
    }
    ExportOutcome exportWith(const std::shared_ptr<HardwareEncoderChoice>& choice) {
        EditorProject p;
        p.timeline.tracks = {TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, "VIDEO",
                                           {test::mediaClip("m", TimelineClipType::video, video_, 0, 0.5, 0.5)})};
        ExportEnvironment env;
        env.ffmpeg = &kFfmpeg;
        env.hardwareEncoders = choice;
        return QCoro::waitFor(exportProject(p, ExportSettings{}, env));
    }
    QTemporaryDir dir_;
    QString video_;
};

TEST_F(ExportEncoderChoice, AFailedTrialFallsBackToLibx264) {
    test::ScopedFakeServices fakes;
    // A setting the encoder refuses: the trial fails.
    const auto choice = std::make_shared<HardwareEncoderChoice>(
        QList<HardwareH264Encoder>{pretend({QStringLiteral("-preset"), QStringLiteral("no-such-preset")})});
    const ExportOutcome outcome = exportWith(choice);
    ASSERT_TRUE(outcome.succeeded()) << outcome.message.toStdString();
    const QString log = fakes.debugLog->lines.join(u'\n');
    EXPECT_TRUE(log.contains("Hardware encoder Prueba not usable")) << log.toStdString();
    EXPECT_TRUE(log.contains("Export encoder: libx264 (no hardware encoder passed its trial)")) << log.toStdString();
    // The codec would be h264 from either encoder, so the log lines above prove the fallback and
    // the probe only checks its result.
    const test::ProbedExport probed = test::ffprobe(*outcome.outputVideo);
    EXPECT_EQ(probed.video.value("codec_name").toString(), "h264");
    EXPECT_EQ(probed.video.value("profile").toString(), "High");
}

TEST_F(ExportEncoderChoice, APassingEncoderIsUsedAndOneThatFailsTheExportIsDropped) {
    test::ScopedFakeServices fakes;
    // The literal "%1" is no CRF value, so a number has to take its place before FFmpeg runs.
    const auto works = std::make_shared<HardwareEncoderChoice>(
        QList<HardwareH264Encoder>{pretend({QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                                            QStringLiteral("-crf"), QStringLiteral("%1")})});
    ASSERT_TRUE(exportWith(works).succeeded());
    // On a list, contains compares whole lines, so this one must match exactly; the first test
    // searches the joined text for fragments.
    EXPECT_TRUE(fakes.debugLog->lines.contains("Export encoder: Prueba (libx264)"))
        << fakes.debugLog->lines.join(u'\n').toStdString();

    // Passes the trial (no sound there) but not an export with sound.
    fakes.debugLog->lines.clear();
    const auto breaks = std::make_shared<HardwareEncoderChoice>(QList<HardwareH264Encoder>{
        pretend({QStringLiteral("-crf"), QStringLiteral("%1"), QStringLiteral("-profile:a"), QStringLiteral("nonsense")})});
    const ExportOutcome outcome = exportWith(breaks);
    ASSERT_TRUE(outcome.succeeded()) << outcome.message.toStdString();
    QString log = fakes.debugLog->lines.join(u'\n');
    EXPECT_TRUE(log.contains("Hardware encoder failed, encoding again with libx264")) << log.toStdString();
    EXPECT_EQ(test::ffprobe(*outcome.outputVideo).audio.value("codec_name").toString(), "aac");
    // Not offered again.
    fakes.debugLog->lines.clear();
    // This must be the same object as before: a new HardwareEncoderChoice would know nothing of
    // the failure and would try Prueba again.
    ASSERT_TRUE(exportWith(breaks).succeeded());
    log = fakes.debugLog->lines.join(u'\n');
    EXPECT_FALSE(log.contains("Prueba")) << log.toStdString();
}

TEST(ExportEncoderArguments, HardwareReplacesOnlyTheVideoEncoder) {
    const QStringList x264 = finalExportEncodingArgs(QStringLiteral("FHD"));
    const QList<HardwareH264Encoder> known = hardwareH264Encoders();
    // The indexes below rely on this size and order: known[0] is NVENC and known[3] is VA-API.
    ASSERT_EQ(known.size(), 4);
    const QStringList nvenc = hardwareExportEncodingArgs(QStringLiteral("FHD"), known[0]);
    // Ten NVENC arguments stand where libx264 has six, so from index 10 here and index 6 there
    // both lists must be equal.
    EXPECT_EQ(nvenc.mid(0, 10), (QStringList{"-c:v", "h264_nvenc", "-preset", "p5", "-rc", "vbr", "-cq", "19", "-b:v", "0"}));
    EXPECT_EQ(nvenc.mid(10), x264.mid(6));
    // VA-API takes frames on its device: no "-pix_fmt".
    const QStringList vaapi = hardwareExportEncodingArgs(QStringLiteral("FHD"), known[3]);
    EXPECT_FALSE(vaapi.contains("-pix_fmt"));
    EXPECT_TRUE(vaapi.contains("h264_vaapi"));
    EXPECT_EQ(vaapi.last(), "+faststart");
}

}  // namespace
}  // namespace vorela
