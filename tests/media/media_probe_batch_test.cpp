/*
 * Checks that probing many media files in one FFmpeg run gives the same answers as probing them
 * singly, and that a cache can stand in for FFmpeg. The fixture writes small real files, the batch
 * probe returns answers keyed by path, and a shared helper compares them with the single-file
 * probe. The cache test reuses one cache over several calls, so the order of its calls matters.
 * The last test needs no files: it feeds a fixed log to the functions that cut a run's output into
 * one section per input.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <qcoro/qcorotask.h>

#include "media/media_probe_batch.h"
#include "media/video_editor_ffmpeg_service.h"
#include "support/media_fixtures.h"

namespace vorela {
namespace {

const VideoEditorFfmpegService kFfmpeg;

// An ASSERT failing here leaves only this helper, so the caller's loop goes on to the next file;
// the trace names the file at fault. Checking that both pictures are present or both absent has to
// come before the block below, which tests one and dereferences both.
void expectSameAnswer(const ProbedExportInput& batch, const ProbedExportInput& alone, const QString& file) {
    SCOPED_TRACE(file.toStdString());
    EXPECT_EQ(batch.hasAudio, alone.hasAudio);
    EXPECT_EQ(batch.durationSeconds, alone.durationSeconds);
    ASSERT_EQ(batch.picture.has_value(), alone.picture.has_value());
    if (batch.picture) {
        EXPECT_EQ(batch.picture->codedSize, alone.picture->codedSize);
        EXPECT_DOUBLE_EQ(batch.picture->displayAspect, alone.picture->displayAspect);
    }
}

class MediaProbeBatch : public ::testing::Test {
protected:
    void SetUp() override {
        withSound_ = dir_.filePath("con sonido.mp4");
        // The blank and the single quotes in the name must survive the way to FFmpeg and back.
        silent_ = dir_.filePath("mudo 'uno'.mp4");
        tone_ = dir_.filePath("tono.mp3");
        notMedia_ = dir_.filePath("notas.mp4");
        ASSERT_TRUE(test::makeTestClip(withSound_, 320, 180, 1.0));
        // Upright and of another size than the first clip, so an answer handed to the wrong file
        // shows up as a different picture.
        ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i", "testsrc=size=240x320:rate=30", "-t", "0.5", "-c:v", "libx264",
                                     "-preset", "ultrafast", "-pix_fmt", "yuv420p", silent_}));
        ASSERT_TRUE(test::makeTone(tone_, 0.7));
        QFile text(notMedia_);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        // Never closed by hand: the destructor of the local QFile flushes and closes it when SetUp
        // returns, before a test body reads it.
        text.write("no es un video");
    }
    QTemporaryDir dir_;
    QString withSound_, silent_, tone_, notMedia_;
};

// Many files to one run give each file what probing it alone gives, even
// when the run fails for one of them (a file that is not media).
TEST_F(MediaProbeBatch, AnswersAsProbingEachAlone) {
    const QString missing = dir_.filePath("no existe.mp4");
    // The repeated path in the first set must not upset the matching of inputs to answers. The
    // file that is not media and the missing one need an entry too, since every path of a set is
    // looked up.
    const QList<QStringList> sets = {
        {withSound_, silent_, tone_, withSound_},         // one run succeeds
        {silent_, notMedia_, withSound_, tone_, missing},  // the run fails at the second file
        {silent_, silent_},                                // no sound anywhere: no stream to decode
    };
    for (const QStringList& files : sets) {
        const auto answers = QCoro::waitFor(probeExportInputs(kFfmpeg, files));
        for (const QString& file : files) {
            ASSERT_TRUE(answers.contains(file)) << file.toStdString();
            expectSameAnswer(answers.value(file), QCoro::waitFor(probeExportInput(kFfmpeg, file)), file);
        }
    }
    const auto answers = QCoro::waitFor(probeExportInputs(kFfmpeg, {withSound_, silent_, tone_}));
    EXPECT_TRUE(answers.value(withSound_).hasAudio);
    EXPECT_FALSE(answers.value(silent_).hasAudio);
    EXPECT_EQ(answers.value(silent_).picture->codedSize, QSize(240, 320));
    EXPECT_TRUE(answers.value(tone_).hasAudio);
    EXPECT_NEAR(*answers.value(tone_).durationSeconds, 0.7, 0.1);
}

// The cache answers for files it knows as long as they are unchanged,
// without FFmpeg (a cancelled probe runs nothing).
TEST_F(MediaProbeBatch, CacheKnowsUnchangedFilesOnly) {
    MediaProbeCache cache;
    const auto first = QCoro::waitFor(probeExportInputs(kFfmpeg, {withSound_, silent_}, {}, &cache));
    EXPECT_EQ(cache.size(), 2);
    // With a token cancelled in advance, an answer can come only from the cache.
    const CancelToken stopped = CancelToken::create();
    stopped.cancel();
    auto known = QCoro::waitFor(probeExportInputs(kFfmpeg, {withSound_, silent_}, stopped, &cache));
    ASSERT_EQ(known.size(), 2);
    expectSameAnswer(known.value(withSound_), first.value(withSound_), withSound_);
    expectSameAnswer(known.value(silent_), first.value(silent_), silent_);

    // Replaced by a silent picture of another size: probed again.
    QFile::remove(withSound_);
    // QFile::copy refuses to overwrite, so the old file has to be removed first.
    ASSERT_TRUE(QFile::copy(silent_, withSound_));
    known = QCoro::waitFor(probeExportInputs(kFfmpeg, {withSound_}, stopped, &cache));
    // No answer means that the old entry was rejected and that the cancelled probe put nothing in
    // its place.
    EXPECT_FALSE(known.contains(withSound_));
    known = QCoro::waitFor(probeExportInputs(kFfmpeg, {withSound_}, {}, &cache));
    EXPECT_FALSE(known.value(withSound_).hasAudio);
}

TEST(MediaProbeSections, SplitsARunLogByInput) {
    const QString log = QStringLiteral(
        "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'file:/a.mp4':\n"
        "  Duration: 00:00:01.00, start: 0.000000, bitrate: 10 kb/s\n"
        "  Stream #0:0[0x1](und): Video: h264 (avc1 / 0x31637661), yuv420p, 320x180 [SAR 1:1 DAR 16:9], 30 fps\n"
        "  Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, stereo, fltp, 2 kb/s\n"
        "Input #1, mp3, from 'file:/b.mp3':\n"
        "  Duration: 00:00:02.50, start: 0.000000, bitrate: 64 kb/s\n"
        "  Stream #1:0: Data: none\n"
        "Stream mapping:\n"
        "  Stream #0:1 -> #0:0 (aac (native) -> pcm_s16le (native))\n");
    const QHash<int, QString> sections = ffmpegInputSections(log);
    ASSERT_EQ(sections.size(), 2);
    EXPECT_TRUE(ffmpegSectionListsAudio(sections[0]));
    EXPECT_FALSE(ffmpegSectionListsAudio(sections[1]));  // the mapping's audio line is not part of it
    // 00:00:02.50 is the second input's own duration; a section reaching back into the first would
    // give 1.0.
    EXPECT_DOUBLE_EQ(*parseFfmpegDurationSeconds(sections[1]), 2.5);
    // A stream whose codec is listed as none does not count as sound.
    EXPECT_FALSE(ffmpegSectionListsAudio(QStringLiteral("  Stream #0:1: Audio: none (xyz1 / 0x31)\n")));
}

}  // namespace
}  // namespace vorela
