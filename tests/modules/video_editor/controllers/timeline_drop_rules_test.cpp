/*
 * Checks the rules that decide whether a timeline clip may be dragged, dropped or edited, all
 * against one fixed set of tracks. The rules are plain functions over that list and ids, so
 * nothing is moved and the tests can run in any order. Drops are judged for a source, target and
 * clip together, whereas starting a drag looks at ids and a flag without the track list.
 */
#include <gtest/gtest.h>

#include "modules/video_editor/controllers/timeline_drop_rules.h"
#include "modules/video_editor/models/timeline_test_support.h"

namespace vorela::timeline_drop_rules {
namespace {

using namespace timeline_ids;
using test::audioTrack;
using test::lockedClip;
using test::musicClip;
using test::videoClip;
using test::videoTrack;

// Holds one clip for each reason to refuse: "lk" is locked, "off" is disabled, and the main
// video's own clip shares its track with the ordinary "m2". The empty tracks serve as free
// targets, so a refusal there cannot come from an overlap.
QList<TimelineTrack> tracks() {
    // The enabled flag is changed on a copy of the clip's fields, from which a new clip is then
    // built.
    TimelineClipFields off = videoClip("off", 20, 2).fields();
    off.enabled = false;
    return {
        videoTrack(kMainVideoTrack, kMainVideoLabel, {videoClip(kMainVideoClip, 0, 10), videoClip("m2", 10, 4)}),
        videoTrack("video-overlay-1", "CAPA 1", {videoClip("o1", 2, 3), lockedClip("lk", 6, 2), TimelineClip(off)}),
        videoTrack("video-overlay-2", "CAPA 2", {}),
        audioTrack(kOriginalAudioTrack, kOriginalAudioLabel,
                   {test::clipOf(kOriginalAudioClip, TimelineClipType::originalAudio, 0, 10)}),
        audioTrack(kMusicTrack, kMusicLabel, {musicClip("mu", 0, 5)}),
        audioTrack("audio-track-1", "AUDIO 1", {}),
    };
}

TEST(TimelineDropRulesTest, OverviewLanesTakeClipsOfTheirKind) {
    const struct {
        const char *source, *target, *clip;
        bool accepted;
    } cases[] = {
        {"video-overlay-1", "video-overlay-2", "o1", true},
        {"video-overlay-1", "video-main", "o1", true},
        {"video-overlay-1", "audio-track-1", "o1", false},  // video clip on an audio lane
        {"audio-music", "video-overlay-2", "mu", false},    // music on a video lane
        {"audio-music", "audio-track-1", "mu", true},       // music on another audio lane
        {"audio-music", "audio-music", "mu", false},        // its own lane
        {"video-overlay-1", "video-overlay-2", "lk", false},  // locked
        {"video-overlay-1", "video-overlay-2", "off", false},  // disabled
        {"video-overlay-1", "video-overlay-2", "gone", false},
        {"video-overlay-1", "video-overlay-9", "o1", false},  // no such track
        {"audio-original", "audio-track-1", "audio-original-clip", true},
    };
    const QList<TimelineTrack> t = tracks();
    // The table spells track and clip ids as literals, so they have to match the timeline_ids
    // constants used in tracks(); a mismatch would read as a missing track or clip and be refused.
    for (const auto& c : cases) {
        EXPECT_EQ(isCompatibleTrackDrop(t, c.source, c.target, c.clip), c.accepted)
            << c.clip << " " << c.source << " -> " << c.target;
    }
}

TEST(TimelineDropRulesTest, DetailRowsTakeOnlyVideoBetweenVideoTracks) {
    const QList<TimelineTrack> t = tracks();
    EXPECT_TRUE(isCompatibleDetailDrop(t, "video-overlay-1", kMainVideoTrack, "o1"));
    // "m2" may leave the main track, so that track is not closed as a source.
    EXPECT_TRUE(isCompatibleDetailDrop(t, kMainVideoTrack, "video-overlay-2", "m2"));
    EXPECT_FALSE(isCompatibleDetailDrop(t, kMusicTrack, "video-overlay-2", "mu"));
    EXPECT_FALSE(isCompatibleDetailDrop(t, "video-overlay-1", "video-overlay-1", "o1"));
    // kEmptyOverlayTarget is not among the tracks of the fixture, and a detail row does not accept
    // it as a target.
    EXPECT_FALSE(isCompatibleDetailDrop(t, "video-overlay-1", kEmptyOverlayTarget, "o1"));
}

TEST(TimelineDropRulesTest, NewTrackTargetsAndDragStart) {
    const QList<TimelineTrack> t = tracks();
    EXPECT_TRUE(canDropOnNewTrack(t, "video-overlay-1", "o1"));
    EXPECT_TRUE(canDropOnNewTrack(t, kMainVideoTrack, "m2"));
    EXPECT_TRUE(canDropOnNewTrack(t, kMusicTrack, "mu"));
    EXPECT_FALSE(canDropOnNewTrack(t, kMainVideoTrack, kMainVideoClip));
    // The same clip is accepted on the existing "audio-track-1" in the table above; here it is the
    // new track that is refused.
    EXPECT_FALSE(canDropOnNewTrack(t, kOriginalAudioTrack, kOriginalAudioClip));
    EXPECT_FALSE(canDropOnNewTrack(t, "video-overlay-1", "lk"));

    // The main video's own clip never leaves its track, but still moves in time.
    EXPECT_FALSE(canStartTrackDrag(kMainVideoTrack, kMainVideoClip, true));
    // The main clip is refused with either value of the last argument, so its id decides and not
    // the flag.
    EXPECT_FALSE(canStartTrackDrag(kMainVideoTrack, kMainVideoClip, false));
    EXPECT_TRUE(canEditClip(t, true, kMainVideoTrack, kMainVideoClip));
    EXPECT_FALSE(canStartTrackDrag(kOriginalAudioTrack, kOriginalAudioClip, true));
    // Same track and flag as the refused main clip, which shows the ban covers that one clip and
    // not the whole track.
    EXPECT_TRUE(canStartTrackDrag(kMainVideoTrack, "m2", true));

    EXPECT_FALSE(canEditClip(t, false, kMainVideoTrack, "m2"));  // not ready
    EXPECT_FALSE(canEditClip(t, true, "video-overlay-1", "lk"));
    EXPECT_FALSE(canEditClip(t, true, "video-overlay-1", "off"));
    // "o1" is editable as such but lives on "video-overlay-1"; the clip must be found on the track
    // that is named with it.
    EXPECT_FALSE(canEditClip(t, true, "video-overlay-2", "o1"));  // wrong track
}

}  // namespace
}  // namespace vorela::timeline_drop_rules
