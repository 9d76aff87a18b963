/*
 * Checks the two steps from FFmpeg's progress output to a progress bar: the parser turns key=value
 * text, fed in pieces of any length, into a position in milliseconds, and the fraction function
 * relates such a position to an expected duration in seconds.
 */
#include <gtest/gtest.h>

#include "media/ffmpeg_progress.h"

namespace vorela {
namespace {

TEST(FfmpegProgressFraction, ClampsAndNeedsAnExpectedDuration) {
    EXPECT_FALSE(ffmpegProgressFraction(1000, std::nullopt));
    EXPECT_FALSE(ffmpegProgressFraction(1000, 0.0));
    EXPECT_FALSE(ffmpegProgressFraction(1000, -3.0));
    EXPECT_FALSE(ffmpegProgressFraction(1000, std::nan("")));
    // 2500 ms of 10 s is a quarter.
    EXPECT_DOUBLE_EQ(*ffmpegProgressFraction(2500, 10.0), 0.25);
    EXPECT_DOUBLE_EQ(*ffmpegProgressFraction(15000, 10.0), 0.995);  // beyond the end
    EXPECT_DOUBLE_EQ(*ffmpegProgressFraction(10000, 10.0), 0.995);  // never 1 while running
    EXPECT_DOUBLE_EQ(*ffmpegProgressFraction(-40, 10.0), 0.0);
}

TEST(FfmpegProgressParser, ReadsMicrosecondKeysAcrossChunksAndSkipsNotAvailable) {
    FfmpegProgressParser parser;
    // out_time_ms is in microseconds too, despite its name.
    EXPECT_FALSE(parser.feed("frame=10\nout_time_us=N/A\nout_time_ms=N/A\nout_time=N/A\nprogress=continue\n"));
    // Without its line end the value could still grow, so nothing is reported yet; the next chunk
    // completes it to 1500000 microseconds, which is 1500 ms.
    EXPECT_FALSE(parser.feed("frame=20\nout_time_us=1500"));  // split mid-line
    const auto first = parser.feed("000\nout_time_ms=1500000\nprogress=continue\n");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->count(), 1500);
    const auto onlyMs = parser.feed("out_time_ms=2250000\nout_time=00:00:02.250000\nprogress=continue\n");
    ASSERT_TRUE(onlyMs);
    EXPECT_EQ(onlyMs->count(), 2250);
    // With the clock form alone, 1 min 5.5 s becomes 65500 ms.
    const auto clock = parser.feed("out_time=00:01:05.500000\nprogress=end\n");
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->count(), 65500);
}

}  // namespace
}  // namespace vorela
