#include <gtest/gtest.h>

#include "modules/video_editor/controllers/timeline_trim.h"
#include "modules/video_editor/models/timeline_test_support.h"

namespace vorela::timeline_trim {
namespace {

TimelineClip sourceClip(const QString& id, TimelineClipType type, double start, double sourceLength,
                        double trimStart, double trimEnd) {
    return TimelineClip({.id = id,
                         .type = type,
                         .name = id,
                         .sourceFile = QStringLiteral("/m/a.mp4"),
                         .startSeconds = start,
                         .durationSeconds = trimEnd - trimStart,
                         .sourceDurationSeconds = sourceLength,
                         .trimStartSeconds = trimStart,
                         .trimEndSeconds = trimEnd})
        .normalized();
}

TEST(TimelineTrimTest, MainHandlesMoveByPixelsAndKeepHalfASecond) {
    const TimeRange window{0, 10};
    const struct {
        const char* what;
        Handle handle;
        double dx, scale;
        std::optional<TimeRange> result;
    } cases[] = {
        {"42 px right at zoom 1: one second", Handle::start, 42, 42, TimeRange{1, 10}},
        {"start stops 0.5 s before the end", Handle::start, 10000, 42, TimeRange{9.5, 10}},
        {"start stops at 0", Handle::start, -100, 42, std::nullopt},  // already at 0: no change
        {"end moves left", Handle::end, -84, 42, TimeRange{0, 8}},
        {"end stops at the source", Handle::end, 420, 42, std::nullopt},
        {"end stops 0.5 s after the start", Handle::end, -10000, 42, TimeRange{0, 0.5}},
        {"0.0005 s is ignored", Handle::start, 0.0005 * 42, 42, std::nullopt},
        {"no scale, no trim", Handle::start, 42, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto r = trimMainByDelta(window, 10, c.handle, c.dx, c.scale);
        ASSERT_EQ(r.has_value(), c.result.has_value()) << c.what;
        if (r) {
            EXPECT_NEAR(r->start, c.result->start, 1e-9) << c.what;
            EXPECT_NEAR(r->end, c.result->end, 1e-9) << c.what;
        }
    }
}

TEST(TimelineTrimTest, APieceTrimsWithinItsOwnWindow) {
    // The second half of a split 10 s video: source 5..10 at timeline 5.
    const TimelineClip piece = sourceClip("b", TimelineClipType::video, 5, 10, 5, 10);
    const TimeRange window = mainTrimWindow(piece);
    EXPECT_EQ(window, (TimeRange{5, 10}));
    // The left handle dragged left reaches back into the source, down to 0.
    const auto back = trimMainByDelta(window, 10, Handle::start, -42, 42);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (TimeRange{4, 10}));
    const TimelineClip trimmed = withMainTrim(piece, *back);
    EXPECT_EQ(trimmed.trimStartSeconds(), 4);
    EXPECT_EQ(trimmed.durationSeconds(), 6);
    EXPECT_EQ(trimmed.startSeconds(), 5);  // stays where it is on the timeline
}

TEST(TimelineTrimTest, MusicStartHandleMovesTheClipWithItsInPoint) {
    // 30 s of a 60 s song placed at 4 s.
    const TimelineClip music = sourceClip("mu", TimelineClipType::music, 4, 60, 10, 40);
    const auto later = trimMusicByDelta(music, Handle::start, 84, 42, 120);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->trimStartSeconds(), 12);
    EXPECT_EQ(later->startSeconds(), 6);
    EXPECT_EQ(later->durationSeconds(), 28);
    // Dragged left past the timeline's start: the in point moves, the start stays at 0.
    const auto earlier = trimMusicByDelta(music, Handle::start, -42 * 8, 42, 120);
    ASSERT_TRUE(earlier);
    EXPECT_EQ(earlier->trimStartSeconds(), 2);
    EXPECT_EQ(earlier->startSeconds(), 0);
    // Never past the span minus 0.25 s.
    const auto late = trimMusicByDelta(music, Handle::start, 42 * 20, 42, 10);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->startSeconds(), 9.75);
    // The end handle stops at the song's end and half a second after the in point.
    EXPECT_EQ(trimMusicByDelta(music, Handle::end, 42 * 100, 42, 120)->effectiveTrimEnd(), 60);
    EXPECT_EQ(trimMusicByDelta(music, Handle::end, -42 * 100, 42, 120)->durationSeconds(), 0.5);
    EXPECT_FALSE(trimMusicByDelta(music, Handle::end, 0.0004 * 42, 42, 120));
}

}  // namespace
}  // namespace vorela::timeline_trim
