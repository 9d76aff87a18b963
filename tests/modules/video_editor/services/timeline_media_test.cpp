/*
 * Checks the pure calculations behind timeline media: cache keys, thumbnail counts, waveform bars
 * and the choice of a preview proxy. The tests share no state and touch no media file; the
 * waveform test builds its audio in memory as 16-bit samples.
 */
#include <gtest/gtest.h>

#include <QtEndian>
#include <cmath>

#include "modules/video_editor/services/timeline_media.h"

namespace vorela {
namespace {

TEST(TimelineMedia, CacheKeyIsTheClearedTopBitFnv1a) {
    // The plain 64-bit FNV-1a of "abc" is e71fa2190541574b; clearing the top bit turns the leading
    // e into 6.
    EXPECT_EQ(fnv1aKey("abc"), "671fa2190541574b");
    EXPECT_EQ(fnv1aKey("").size(), 16);
    // Every field of the file takes part in the key.
    const QString base = stableThumbnailCacheKey("C:\\v\\a.mp4", 1000, 5, 10);
    EXPECT_NE(stableThumbnailCacheKey("C:\\v\\b.mp4", 1000, 5, 10), base);
    EXPECT_NE(stableThumbnailCacheKey("C:\\v\\a.mp4", 1001, 5, 10), base);
    EXPECT_NE(stableThumbnailCacheKey("C:\\v\\a.mp4", 1000, 6, 10), base);
    EXPECT_NE(stableThumbnailCacheKey("C:\\v\\a.mp4", 1000, 5, 10.001), base);
    EXPECT_EQ(stableThumbnailCacheKey("C:\\v\\a.mp4", 1000, 5, 10.0001), base);  // three decimals
}

TEST(TimelineMedia, ThumbnailCounts) {
    // From 1.5 s up the counts fit half the seconds, 12.5 giving 13, held between 6 and 18.
    const std::pair<double, int> cases[] = {{0.8, 1}, {1.0, 1}, {1.5, 6}, {10, 6}, {13, 7}, {25, 13}, {120, 18}, {3600, 18}};
    for (const auto& [seconds, count] : cases) EXPECT_EQ(thumbnailCount(seconds), count) << seconds;
}

QByteArray samples(const QList<qint16>& values) {
    QByteArray bytes(values.size() * 2, '\0');
    // The byte order is fixed, so the input is the same on every host.
    for (qsizetype i = 0; i < values.size(); ++i) qToLittleEndian(values.at(i), bytes.data() + 2 * i);
    return bytes;
}

TEST(TimelineMedia, WaveformBarsAreNormalisedToTheLoudest) {
    // 1 s gives 48 bars; 96 samples make two per bar.
    QList<qint16> values;
    // The first 24 bars hold 1000; the rest alternate in sign, so a bar that averaged signed
    // values would come out as 0.
    for (int i = 0; i < 96; ++i) values.append(i < 48 ? 1000 : (i % 2 ? -8000 : 8000));
    const QList<double> levels = waveformLevels(samples(values), 1.0);
    ASSERT_EQ(levels.size(), 48);
    EXPECT_DOUBLE_EQ(levels.first(), 0.125);  // 1000 / 8000
    EXPECT_DOUBLE_EQ(levels.last(), 1.0);
    // Silence stays as it is; quiet bars never go under 0.04.
    EXPECT_TRUE(waveformLevels(samples(QList<qint16>(96, 0)), 1.0).count(0.0) == 48);
    QList<qint16> quiet(96, 10);
    quiet[95] = 30000;
    EXPECT_DOUBLE_EQ(waveformLevels(samples(quiet), 1.0).first(), 0.04);
    // Three bytes hold just one whole sample, which yields no bars.
    EXPECT_TRUE(waveformLevels(QByteArray(3, '\0'), 1.0).isEmpty());
}

TEST(TimelineMedia, OnlyPicturesBeyondHdGetAProxy) {
    EXPECT_TRUE(needsPreviewProxy(1920, 1080));
    // An upright 720×1280 has as many pixels as 1280×720, so the limit is not on the area.
    EXPECT_TRUE(needsPreviewProxy(720, 1280));
    EXPECT_FALSE(needsPreviewProxy(1280, 720));
}

}  // namespace
}  // namespace vorela
