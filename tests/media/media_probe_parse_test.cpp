/*
 * Feeds fixed pieces of FFmpeg's log to the parsers for duration and picture, so it needs neither
 * FFmpeg nor files. Both return an empty optional when the text lacks what they look for, which is
 * why results are tested before their fields are read.
 */
#include <gtest/gtest.h>

#include "media/media_probe.h"

namespace vorela {
namespace {

TEST(FfmpegDurationParse, ReadsTheDurationLine) {
    EXPECT_DOUBLE_EQ(*parseFfmpegDurationSeconds(QStringLiteral(
                         "Input #0, mov,mp4, from 'a.mp4':\n  Duration: 00:01:05.50, start: 0.000000, bitrate: 1 kb/s\n")),
                     65.5);
    // No blank after the colon and no fraction: 1 * 3600 + 0 * 60 + 2 = 3602.
    EXPECT_DOUBLE_EQ(*parseFfmpegDurationSeconds(QStringLiteral("Duration:01:00:02")), 3602.0);
    // An unknown duration gives no value rather than 0.
    EXPECT_FALSE(parseFfmpegDurationSeconds(QStringLiteral("  Duration: N/A, start: 0.000000, bitrate: N/A\n")));
    EXPECT_FALSE(parseFfmpegDurationSeconds(QString()));
}

TEST(FfmpegPictureParse, AppliesSampleAspectAndQuarterTurns) {
    const auto plain = parseFfmpegVideoPicture(QStringLiteral(
        "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(progressive), 1280x720 [SAR 1:1 DAR "
        "16:9], 25 fps\n"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->codedSize, QSize(1280, 720));
    EXPECT_NEAR(plain->displayAspect, 16.0 / 9.0, 1e-9);
    EXPECT_EQ(plain->codec, "h264");

    const auto anamorphic = parseFfmpegVideoPicture(QStringLiteral(
        "  Stream #0:0: Video: mpeg2video (Main), yuv420p(tv, top first), 720x576 [SAR 64:45 DAR 16:9], 25 fps\n"));
    ASSERT_TRUE(anamorphic);
    // Pixels are not square here: 720 * 64 / 45 = 1024, and 1024 / 576 is 16:9, while the bare 720
    // / 576 would be 1.25.
    EXPECT_NEAR(anamorphic->displayAspect, 720.0 * 64 / 45 / 576, 1e-9);
    EXPECT_EQ(anamorphic->codec, "mpeg2video");

    const auto hevc = parseFfmpegVideoPicture(QStringLiteral(
        "  Stream #0:0[0x1](und): Video: hevc (Main) (hvc1 / 0x31637668), yuv420p(tv, progressive), 3840x2160, 30 fps\n"));
    ASSERT_TRUE(hevc);
    EXPECT_EQ(hevc->codec, "hevc");
    EXPECT_EQ(hevc->codedSize, QSize(3840, 2160));

    const auto turned = parseFfmpegVideoPicture(QStringLiteral(
        "  Stream #0:0[0x1](und): Video: h264 (avc1 / 0x31637661), yuv420p(tv, bt709), 1920x1080, 30 fps\n"
        "    Side data:\n      displaymatrix: rotation of -90.00 degrees\n"));
    ASSERT_TRUE(turned);
    // A quarter turn swaps the sides: 1080 / 1920 = 0.5625 instead of 1.78.
    EXPECT_NEAR(turned->displayAspect, 1080.0 / 1920.0, 1e-9);

    EXPECT_FALSE(parseFfmpegVideoPicture(QStringLiteral("  Stream #0:0: Audio: aac (LC), 48000 Hz, stereo, fltp\n")));
}

}  // namespace
}  // namespace vorela
