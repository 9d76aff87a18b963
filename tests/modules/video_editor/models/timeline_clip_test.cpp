/*
 * Checks the value types of the timeline model: clips, tracks, watermark elements and the enum
 * names. Clips and tracks behave as immutable values, so a change such as copyWith, movedTo or
 * addClip returns a new object and the tests look at the result. Clip limits are applied by
 * normalized(), which the clip tests call explicitly, while the track tests rely on addClip and
 * updateClip to apply them. sharesDataWith shows when an operation changed nothing and handed back
 * the same underlying data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "modules/video_editor/models/timeline_clip.h"
#include "modules/video_editor/models/timeline_track.h"

namespace vorela {
namespace {

// The clip is returned as built, without normalising. Source duration and trim end stay at their
// defaults, which is what lets the tests below see how missing values are filled in.
TimelineClip videoClip(const QString& id, double start, double duration) {
    return TimelineClip({.id = id, .type = TimelineClipType::video, .name = id, .startSeconds = start,
                         .durationSeconds = duration});
}

TEST(TimelineClip, MissingTrimEndAndSourceNormaliseToTheDuration) {
    // Just a start and a duration are given here, so the 4 s duration must supply both the source
    // length and the trim end, giving a trim window of 0 to 4.
    const TimelineClip c = videoClip("a", 1, 4).normalized();
    EXPECT_EQ(c.sourceDurationSeconds(), 4.0);
    EXPECT_EQ(c.trimEndSeconds(), 4.0);
    EXPECT_EQ(c.trimStartSeconds(), 0.0);
    EXPECT_EQ(c.durationSeconds(), 4.0);
    EXPECT_TRUE(c.isNormalized());
}

TEST(TimelineClip, LongDurationIsCutToTheTrimWindowAndFadesFollow) {
    // The trim window 5 to 8 holds 3 s of material, so the duration drops from 10 to 3. Each fade
    // is then limited by that new duration on its own: the fade-in goes from 6 to 3, and the
    // fade-out of 2 already fits. Their sum of 5 may exceed the clip length.
    const TimelineClip c = TimelineClip({.id = "a", .durationSeconds = 10, .sourceDurationSeconds = 20,
                                         .trimStartSeconds = 5, .trimEndSeconds = 8, .fadeInSeconds = 6,
                                         .fadeOutSeconds = 2})
                               .normalized();
    EXPECT_EQ(c.durationSeconds(), 3.0);
    EXPECT_EQ(c.fadeInSeconds(), 3.0);
    EXPECT_EQ(c.fadeOutSeconds(), 2.0);
}

TEST(TimelineClip, TrimWindowStaysInsideTheSource) {
    // Trim start 12 is pulled back to the source length of 10. Trim end 4 now lies before the
    // start and is raised to 10, so the window is empty and the duration of 50 becomes 0 rather
    // than negative.
    const TimelineClip c = TimelineClip({.id = "a", .startSeconds = -2, .durationSeconds = 50,
                                         .sourceDurationSeconds = 10, .trimStartSeconds = 12,
                                         .trimEndSeconds = 4})
                               .normalized();
    EXPECT_EQ(c.startSeconds(), 0.0);
    EXPECT_EQ(c.trimStartSeconds(), 10.0);
    EXPECT_EQ(c.trimEndSeconds(), 10.0);
    EXPECT_EQ(c.durationSeconds(), 0.0);
}


TEST(TimelineClip, LevelsAreClampedToTheirRanges) {
    const TimelineClip base = videoClip("a", 0, 5);
    // One out-of-range patch, the predicate its normalised clip must satisfy, and a label that
    // names the row when it fails.
    struct Case {
        const char* what;
        TimelineClipPatch patch;
        std::function<bool(const TimelineClip&)> check;
    };
    // Each row sets just the fields it is about; the rest keep the base clip's values. The NaN row
    // needs an explicit expectation of 0, because NaN passes through ordinary less-than and
    // greater-than clamping comparisons as false. Rotation is the row that must come through
    // unchanged.
    const std::vector<Case> cases = {
        {"pixel 1", {.censorPixelLevel = 1}, [](const TimelineClip& c) { return c.censorPixelLevel() == 2; }},
        {"pixel 50", {.censorPixelLevel = 50}, [](const TimelineClip& c) { return c.censorPixelLevel() == 30; }},
        {"every 0", {.censorDetectEvery = 0}, [](const TimelineClip& c) { return c.censorDetectEvery() == 1; }},
        {"every 12", {.censorDetectEvery = 12}, [](const TimelineClip& c) { return c.censorDetectEvery() == 8; }},
        {"scale 0.05", {.scale = 0.05}, [](const TimelineClip& c) { return c.scale() == 0.12; }},
        {"scale 3", {.scale = 3.0}, [](const TimelineClip& c) { return c.scale() == 1.0; }},
        {"volume", {.volume = 1.7}, [](const TimelineClip& c) { return c.volume() == 1.0; }},
        {"opacity", {.opacity = -1.0}, [](const TimelineClip& c) { return c.opacity() == 0.0; }},
        {"position", {.positionX = -0.2, .positionY = 1.4},
         [](const TimelineClip& c) { return c.positionX() == 0.0 && c.positionY() == 1.0; }},
        {"echo", {.audioEchoStrength = 2.0}, [](const TimelineClip& c) { return c.audioEchoStrength() == 1.0; }},
        {"box", {.censorBoxScale = 0.1}, [](const TimelineClip& c) { return c.censorBoxScale() == 0.7; }},
        {"box high", {.censorBoxScale = 9.0}, [](const TimelineClip& c) { return c.censorBoxScale() == 2.2; }},
        {"rotation untouched", {.rotation = 7.0}, [](const TimelineClip& c) { return c.rotation() == 7.0; }},
        {"nan start", {.startSeconds = std::nan("")}, [](const TimelineClip& c) { return c.startSeconds() == 0.0; }},
    };
    for (const Case& c : cases) {
        // The patch is applied first and normalised afterwards, since the expected limits are
        // those of normalized().
        EXPECT_TRUE(c.check(base.copyWith(c.patch).normalized())) << c.what;
    }
}

TEST(TimelineClip, CopyWithKeepsFileEnabledLockedAndCanClearTheGroup) {
    // Enabled and locked are both set against the usual state, so a copy that fell back to
    // defaults would be noticed.
    const TimelineClip c = TimelineClip({.id = "a", .sourceFile = "/v/a.mp4", .durationSeconds = 3,
                                         .enabled = false, .locked = true, .groupId = "g1"});
    const TimelineClip renamed = c.copyWith({.id = "b", .groupId = "g2"});
    EXPECT_EQ(renamed.id(), "b");
    EXPECT_EQ(renamed.groupId(), "g2");
    EXPECT_EQ(renamed.sourceFile(), "/v/a.mp4");
    EXPECT_FALSE(renamed.enabled());
    EXPECT_TRUE(renamed.locked());
    // Clearing wins when a patch carries both a new group and the clear flag. The flag is needed
    // because leaving groupId out of a patch means keeping the current group.
    EXPECT_FALSE(c.copyWith({.groupId = "g3", .clearGroupId = true}).groupId().has_value());
    EXPECT_EQ(c.groupId(), "g1");  // the original is untouched
}

TEST(TimelineClip, MovedToClampsAtZeroAndLeavesLockedOrDisabledClipsAlone) {
    EXPECT_EQ(videoClip("a", 4, 2).movedTo(-3).startSeconds(), 0.0);
    EXPECT_EQ(videoClip("a", 4, 2).movedTo(7.5).startSeconds(), 7.5);
    const TimelineClip locked = TimelineClip({.id = "l", .startSeconds = 4, .durationSeconds = 2, .locked = true});
    // Refusing the move returns the same shared data, not an equal copy, so callers can detect
    // that nothing happened.
    EXPECT_TRUE(locked.movedTo(9).sharesDataWith(locked));
    const TimelineClip disabled = TimelineClip({.id = "d", .startSeconds = 4, .durationSeconds = 2, .enabled = false});
    EXPECT_EQ(disabled.movedTo(9).startSeconds(), 4.0);
}

TEST(TimelineClip, NormalisedClipKeepsSharingItsData) {
    const TimelineClip c = videoClip("a", 0, 3).normalized();
    // Normalising a clip that already meets the limits must not allocate new data, otherwise
    // repeated normalising would break the sharing that other comparisons depend on.
    EXPECT_TRUE(c.normalized().sharesDataWith(c));
}

TEST(TimelineClip, FileNameIsTheLastPathSegment) {
    // Backslashes and forward slashes both count as separators, whatever platform runs the test,
    // and a name without any separator is returned whole.
    EXPECT_EQ(clipNameForFile("C:\\Videos\\viaje.mp4"), "viaje.mp4");
    EXPECT_EQ(clipNameForFile("/home/u/clip.mov"), "clip.mov");
    EXPECT_EQ(clipNameForFile("solo.mp4"), "solo.mp4");
}

TEST(TimelineTrack, AddUpdateRemoveKeepIdsUniqueAndNormalise) {
    TimelineTrack track("t", TimelineTrackType::video, "VIDEO");
    // addClip returns the new track, so the result has to be assigned. It also normalises the
    // clip, which turns the start of -1 into 0.
    track = track.addClip(videoClip("a", -1, 2));
    EXPECT_EQ(track.clips().size(), 1);
    EXPECT_EQ(track.clips().first().startSeconds(), 0.0);
    // A second clip with the id "a" is refused, and the track comes back sharing its old data.
    const TimelineTrack same = track.addClip(videoClip("a", 5, 2));
    EXPECT_TRUE(same.sharesDataWith(track));
    // The track now holds a at 6 to 8 and b at 3 to 4, stored in that order because an update
    // keeps the clip's position in the list.
    track = track.addClip(videoClip("b", 3, 1)).updateClip(videoClip("a", 6, 2).copyWith({.volume = 4.0}));
    EXPECT_EQ(track.clips().first().id(), "a");  // replaced in place
    EXPECT_EQ(track.clips().first().volume(), 1.0);
    EXPECT_TRUE(track.updateClip(videoClip("zz", 0, 1)).sharesDataWith(track));
    EXPECT_TRUE(track.removeClip("zz").sharesDataWith(track));
    EXPECT_EQ(track.removeClip("a").clips().size(), 1);
    // Ordering goes by start time, so b at 3 comes before a at 6, although clips() still lists a
    // first.
    EXPECT_EQ(track.orderedClips().first().id(), "b");
    EXPECT_EQ(track.endSeconds(), 8.0);
    // Both clips are videos; the search follows the stored order, not the start time, and finds a.
    EXPECT_EQ(track.clipByType(TimelineClipType::video)->id(), "a");
    EXPECT_FALSE(track.clipById(std::nullopt).has_value());
}

TEST(TimelineTrack, EndIgnoresDisabledClips) {
    // The disabled clip would end at 6. With it left out, the track ends at 0, the same as a track
    // without clips.
    TimelineTrack track("t", TimelineTrackType::video, "VIDEO",
                        {TimelineClip({.id = "d", .startSeconds = 4, .durationSeconds = 2, .enabled = false})});
    EXPECT_EQ(track.endSeconds(), 0.0);
    EXPECT_EQ(TimelineTrack().endSeconds(), 0.0);
}

TEST(VideoWatermarkElement, NewElementsStepDownAndStayOnTheFrame) {
    // The expected heights fit a step of 0.075 per element from 0.42: index 2 gives 0.42 + 0.15 =
    // 0.57. Index 20 would give 1.92 and is held at 0.92.
    EXPECT_DOUBLE_EQ(VideoWatermarkElement::newElement(0).y(), 0.42);
    EXPECT_DOUBLE_EQ(VideoWatermarkElement::newElement(2).y(), 0.57);
    EXPECT_DOUBLE_EQ(VideoWatermarkElement::newElement(20).y(), 0.92);
    const VideoWatermarkElement e = VideoWatermarkElement::newElement(0);
    EXPECT_EQ(e.text(), "VORELA");
    EXPECT_EQ(e.copyWith({.x = 0.2}).x(), 0.2);
    EXPECT_EQ(e.copyWith({.x = 0.2}).text(), "VORELA");
}

TEST(TimelineEnums, NamesRoundTrip) {
    for (auto f : {SocialFormat::source, SocialFormat::vertical916, SocialFormat::square11,
                   SocialFormat::landscape169, SocialFormat::portrait45}) {
        EXPECT_EQ(socialFormatFromString(toString(f)), f);
    }
    EXPECT_EQ(toString(TimelineClipType::originalAudio), "originalAudio");
    // Parsing is case-sensitive, and an unknown name gives an empty optional instead of a default
    // type.
    EXPECT_FALSE(timelineClipTypeFromString("Video").has_value());
}

}  // namespace
}  // namespace vorela
