/*
 * Checks where a dragged clip lands on the timeline. snapClipMove takes a proposed start, the
 * clip's length, the playhead, the scale in pixels per second and the track, and gives back the
 * start to use and, when an edge was met, the time of the guide. ClipMoveGesture is tested on top
 * of it: it sums pixel steps between calls, so the order of the updates in its test matters.
 */
#include <gtest/gtest.h>

#include <optional>

#include "modules/video_editor/controllers/timeline_snapping.h"
#include "modules/video_editor/models/timeline_test_support.h"

namespace vorela {
namespace {

using test::videoClip;

// The moved clip "x" is 2 s long; its track also holds "a" at [10, 14].
const QList<TimelineClip> kTrack = {videoClip("x", 30, 2), videoClip("a", 10, 4)};

// The guide is the time that was met and the start is where the clip lands, so they differ when
// the clip's end snaps: proposed 37.9 ends at 39.9, meets the playhead at 40 and lands at 38. An
// empty guide means nothing snapped.
struct SnapCase {
    const char* what;
    double proposed, playhead, scale;
    double start;
    std::optional<double> guide;
};

TEST(TimelineSnappingTest, NearestCandidateWithinTenPixelsWins) {
    // Ten pixels are 10 / 42 = 0.238 s at zoom 1 but 0.95 s at 10.5 px/s, which is where the 0.35
    // s cap takes over. The tie at 14.125 uses binary fractions, so both distances are exactly
    // 0.125.
    const SnapCase cases[] = {
        {"no candidate near: stays", 20.0, 40.0, 42, 20.0, std::nullopt},
        {"timeline start", 0.2, 40.0, 42, 0.0, 0.0},
        {"below zero counts as zero", -3.0, 40.0, 42, 0.0, 0.0},
        {"start onto the playhead", 40.2, 40.0, 42, 40.0, 40.0},
        {"end onto the playhead (end 0.1 s before it)", 37.9, 40.0, 42, 38.0, 40.0},
        {"start onto another clip's end", 14.1, 40.0, 42, 14.0, 14.0},
        {"end onto another clip's start", 7.8, 40.0, 42, 8.0, 10.0},
        {"just inside 10 px at zoom 1", 14.0 + 10.0 / 42 - 0.001, 40.0, 42, 14.0, 14.0},
        {"just outside 10 px at zoom 1", 14.0 + 10.0 / 42 + 0.001, 40.0, 42, 14.0 + 10.0 / 42 + 0.001,
         std::nullopt},
        {"zoom 0.25: threshold capped at 0.35 s", 14.34, 40.0, 10.5, 14.0, 14.0},
        {"zoom 0.25: 0.36 s is too far", 14.36, 40.0, 10.5, 14.36, std::nullopt},
        {"zoom 24: threshold 0.03 s", 14.029, 40.0, 1008, 14.0, 14.0},
        {"zoom 24: 0.031 s is too far", 14.031, 40.0, 1008, 14.031, std::nullopt},
        // Equal distances: the earlier candidate wins.
        {"tie: 0 before the playhead", 0.1, 0.2, 42, 0.0, 0.0},
        {"tie: the playhead before other clips", 14.125, 14.25, 42, 14.25, 14.25},
        {"exact: the clip's end on the playhead", 11.0, 13.0, 42, 11.0, 13.0},
        {"nearer beats earlier", 13.95, 13.8, 42, 14.0, 14.0},
    };
    for (const SnapCase& c : cases) {
        const SnapResult r = snapClipMove(c.proposed, 2.0, c.playhead, c.scale, kTrack, "x");
        EXPECT_NEAR(r.startSeconds, c.start, 1e-9) << c.what;
        EXPECT_EQ(r.guideSeconds.has_value(), c.guide.has_value()) << c.what;
        // Dereferenced only when both sides hold a value; a mismatch is already reported by the
        // check before.
        if (r.guideSeconds && c.guide) EXPECT_NEAR(*r.guideSeconds, *c.guide, 1e-9) << c.what;
    }
}

TEST(TimelineSnappingTest, OnlyOtherEnabledClipsAreCandidates) {
    const QList<TimelineClip> track = {videoClip("x", 30, 2), videoClip("off", 10, 4)};
    TimelineClipFields f = videoClip("off", 10, 4).fields();
    f.enabled = false;
    const QList<TimelineClip> withDisabled = {videoClip("x", 30, 2), TimelineClip(f)};
    EXPECT_FALSE(snapClipMove(14.1, 2, 40, 42, withDisabled, "x").guideSeconds);
    // The moved clip's own edges are no candidates either.
    EXPECT_FALSE(snapClipMove(30.1, 2, 40, 42, {videoClip("x", 30, 2)}, "x").guideSeconds);
    // The same position with the clip enabled does snap, so the refusal above comes from the
    // disabled flag and not from the distance.
    EXPECT_TRUE(snapClipMove(14.1, 2, 40, 42, track, "x").guideSeconds);
}

TEST(TimelineSnappingTest, GestureAccumulatesPixelsAndRoundsToHundredths) {
    ClipMoveGesture move("video-main", "x", 30, 2);
    // 84 px at 42 px/s: 2 s later; nothing to snap to at 32.
    EXPECT_DOUBLE_EQ(move.update(84, 42, 60, kTrack).startSeconds, 32.0);
    // The step is 1 px, not the total: 85 px / 42 = 2.0238 s after the start at 30.
    EXPECT_DOUBLE_EQ(move.update(1, 42, 60, kTrack).startSeconds, 32.02);  // 32.0238 rounded
    // Dragged far left: clamped at 0, where it snaps with a guide.
    const SnapResult left = move.update(-5000, 42, 60, kTrack);
    EXPECT_EQ(left.startSeconds, 0);
    EXPECT_EQ(left.guideSeconds, 0.0);
    // A scale of 0 is ignored.
    EXPECT_EQ(move.update(400, 0, 60, kTrack).startSeconds, 0);
}

}  // namespace
}  // namespace vorela
