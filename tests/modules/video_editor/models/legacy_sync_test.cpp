/*
 * Tests how the three canonical tracks (video, its original audio, added music) are rebuilt from
 * the editor's plain settings. syncLegacyTracks is called again and again on one
 * EditorTimelineState: a track follows the inputs until it is edited, and an edited track is kept
 * until its source file changes. The tests therefore sync once, edit or change an input, and sync
 * again. The last test goes the other way, from a dragged music clip back to the project's music
 * offset.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "modules/video_editor/models/canonical_timeline.h"
#include "modules/video_editor/models/editor_project.h"
#include "support/fakes/fake_services.h"
#include "timeline_test_support.h"

namespace vorela {
namespace {

using namespace vorela::test;
using namespace vorela::timeline_ids;

// Both trim ranges lie inside their media, so the expected lengths follow directly: the video
// keeps 9 - 1 = 8 s of 12, and the music 40 - 10 = 30 s of 100, placed at 2 s and so ending at 32
// s. Tests that need another case change their own copy.
LegacyTimelineInputs inputs() {
    LegacyTimelineInputs in;
    in.sourceVideo = QStringLiteral("C:\\Videos\\viaje.mp4");
    in.videoDurationSeconds = 12;
    in.videoTrimRange = {1, 9};
    in.videoVolume = 0.6;
    in.musicFile = QStringLiteral("C:\\Music\\tema.mp3");
    in.musicDurationSeconds = 100;
    in.musicTrimRange = {10, 40};
    in.musicOffsetSeconds = 2;
    in.musicVolume = 0.5;
    return in;
}

class LegacySync : public ::testing::Test {
protected:
    // Lives as long as one test, so the fake services are in place before its body runs and are
    // released after it.
    ScopedFakeServices fakes;
};

TEST_F(LegacySync, BuildsTheThreeCanonicalTracks) {
    EditorTimelineState t;
    t.syncLegacyTracks(inputs());
    ASSERT_EQ(labelsOf(t), (QStringList{"VIDEO", "AUDIO DEL VIDEO", "AUDIO AGREGADO"}));
    const TimelineClip main = t.tracks.at(0).clips().first();
    EXPECT_EQ(main.id(), kMainVideoClip);
    EXPECT_EQ(main.name(), "viaje.mp4");
    EXPECT_EQ(main.trimStartSeconds(), 1.0);
    EXPECT_EQ(main.trimEndSeconds(), 9.0);
    EXPECT_EQ(main.durationSeconds(), 8.0);
    EXPECT_EQ(main.sourceDurationSeconds(), 12.0);
    const TimelineClip original = t.tracks.at(1).clips().first();
    EXPECT_EQ(original.id(), kOriginalAudioClip);
    EXPECT_EQ(original.volume(), 0.6);
    EXPECT_FALSE(original.muted());
    const TimelineClip music = t.tracks.at(2).clips().first();
    EXPECT_EQ(music.startSeconds(), 2.0);
    EXPECT_EQ(music.trimStartSeconds(), 10.0);
    EXPECT_EQ(music.durationSeconds(), 30.0);
    EXPECT_EQ(music.volume(), 0.5);
    EXPECT_EQ(t.syncedVideoPath, inputs().sourceVideo);
    EXPECT_EQ(t.syncedMusicPath, inputs().musicFile);
}

// A volume of 0 is expressed as muted on both the track and its clip. A project without music
// still has three tracks; the third is just empty.
TEST_F(LegacySync, SilentVideoMutesTheOriginalAudioAndNoMusicLeavesItsTrackEmpty) {
    LegacyTimelineInputs in = inputs();
    in.videoVolume = 0.0;
    in.musicFile.reset();
    in.videoTrimRange = {20, 5};  // outside the video: clamped
    EditorTimelineState t;
    t.syncLegacyTracks(in);
    EXPECT_TRUE(t.tracks.at(1).muted());
    EXPECT_TRUE(t.tracks.at(1).clips().first().muted());
    EXPECT_TRUE(t.tracks.at(2).clips().isEmpty());
    // The range {20, 5} starts beyond the 12 s video and ends before it starts, and must give a
    // length of 0, not a negative one.
    EXPECT_EQ(t.tracks.at(0).clips().first().durationSeconds(), 0.0);
}

TEST_F(LegacySync, FollowsTheEditorUntilATrackIsEdited) {
    EditorTimelineState t;
    LegacyTimelineInputs in = inputs();
    t.syncLegacyTracks(in);
    in.videoTrimRange = {2, 6};
    in.musicVolume = 0.2;
    t.syncLegacyTracks(in);
    // Nothing was edited yet, so the second sync takes over the new range: 6 - 2 = 4 s.
    EXPECT_EQ(t.tracks.at(0).clips().first().durationSeconds(), 4.0);
    EXPECT_EQ(t.tracks.at(2).clips().first().volume(), 0.2);

    // Once edited, the main track belongs to the timeline.
    ASSERT_TRUE(t.splitClip(kMainVideoClip, kMainVideoTrack, 3));
    // Were the main track still following the editor, this range would bring back a single 12 s
    // clip; two clips show that the split was kept.
    in.videoTrimRange = {0, 12};
    t.syncLegacyTracks(in);
    EXPECT_EQ(t.tracks.at(0).clips().size(), 2);
    // The original audio mirrors the split halves, so it no longer holds the
    // canonical clip and is left alone too.
    EXPECT_EQ(t.tracks.at(1).clips().size(), 2);
}

TEST_F(LegacySync, ANewMusicFileReleasesTheEditedMusicTrack) {
    EditorTimelineState t;
    LegacyTimelineInputs in = inputs();
    t.syncLegacyTracks(in);
    // Any successful edit marks the track, here a plain move to 7 s. The inputs still say 2 s,
    // which tells the two sources apart below.
    ASSERT_TRUE(t.updateClip(t.tracks.at(2).clips().first().movedTo(7), kMusicTrack));
    t.syncLegacyTracks(in);
    EXPECT_EQ(t.tracks.at(2).clips().first().startSeconds(), 7.0);  // edited: kept
    in.musicFile = QStringLiteral("C:\\Music\\otro.mp3");
    t.syncLegacyTracks(in);
    // Another file name ends the protection: the clip is built from the inputs again, back at 2 s,
    // and the edited mark is removed so that later syncs reach the track.
    EXPECT_EQ(t.tracks.at(2).clips().first().name(), "otro.mp3");
    EXPECT_EQ(t.tracks.at(2).clips().first().startSeconds(), 2.0);
    EXPECT_FALSE(t.editedTrackIds.contains(kMusicTrack));
}

TEST_F(LegacySync, ANewMusicFileReplacesTheMusicTrackEvenAfterSplitOrPaste) {
    struct Case {
        const char* name;
        std::function<bool(EditorTimelineState&)> edit;
    };
    // The music lies at 2 to 32 s, so the split at 10 falls inside it and the paste at 40 falls
    // behind it. Copying alone changes no track, hence the paste in the same step.
    const std::vector<Case> cases = {
        {"split", [](EditorTimelineState& t) { return t.splitClip(kMusicClip, kMusicTrack, 10); }},
        {"paste", [](EditorTimelineState& t) { return t.copyClip(kMusicClip, kMusicTrack) && t.pasteClip(kMusicTrack, 40); }},
        {"duplicate", [](EditorTimelineState& t) { return t.duplicateClip(kMusicClip, kMusicTrack); }},
    };
    for (const Case& c : cases) {
        EditorTimelineState t;
        LegacyTimelineInputs in = inputs();
        t.syncLegacyTracks(in);
        ASSERT_TRUE(c.edit(t)) << c.name;
        // The edit must really have left several clips, or the check for a single one after the
        // sync would prove nothing.
        ASSERT_GT(t.tracks.at(2).clips().size(), 1) << c.name;
        in.musicFile = QStringLiteral("C:\\Music\\otro.mp3");
        t.syncLegacyTracks(in);
        ASSERT_EQ(t.tracks.at(2).clips().size(), 1) << c.name;
        EXPECT_EQ(t.tracks.at(2).clips().first().id(), kMusicClip) << c.name;
        EXPECT_EQ(t.tracks.at(2).clips().first().sourceFile(), in.musicFile) << c.name;
        // The edits may have selected a clip that the rebuild removes. On the music track the
        // selection must be empty or include the canonical clip.
        EXPECT_TRUE(t.selectedClipIds.isEmpty() || t.selectedTrackId != kMusicTrack ||
                    t.selectedClipIds.contains(kMusicClip)) << c.name;
    }
}

TEST_F(LegacySync, ANewVideoRebuildsEverythingAndForgetsEdits) {
    EditorTimelineState t;
    LegacyTimelineInputs in = inputs();
    t.syncLegacyTracks(in);
    // Gives the state an extra track and an edit to forget; the copy after it fills the clipboard,
    // which a new video must empty as well.
    t.addSecondaryVideo(true, "C:\\v\\capa.mp4", std::nullopt, 3, 0);
    ASSERT_TRUE(t.copyClip(kMusicClip, kMusicTrack));
    in.sourceVideo = QStringLiteral("C:\\Videos\\otro.mp4");
    t.syncLegacyTracks(in);
    EXPECT_EQ(t.tracks.size(), 3);
    EXPECT_TRUE(t.editedTrackIds.isEmpty());
    EXPECT_TRUE(t.clipboardClips.isEmpty());
    EXPECT_FALSE(t.selectedTrackId.has_value());  // the overlay is gone
}

TEST_F(LegacySync, KeepsAValidSelection) {
    EditorTimelineState t;
    LegacyTimelineInputs in = inputs();
    t.syncLegacyTracks(in);
    t.selectClip(kMusicClip, kMusicTrack);
    in.musicFile.reset();  // the music clip disappears
    t.syncLegacyTracks(in);
    // The music track outlives its clip, so the track stays selected while both clip selections
    // are cleared.
    EXPECT_EQ(t.selectedTrackId, kMusicTrack);
    EXPECT_FALSE(t.selectedClipId.has_value());
    EXPECT_TRUE(t.selectedClipIds.isEmpty());
}

TEST_F(LegacySync, UnchangedInputsKeepSharingTheTracks) {
    EditorTimelineState t;
    t.syncLegacyTracks(inputs());
    // This copy shares its data with the current tracks. A sync that rebuilt equal tracks would
    // still compare equal, so the check below asks for shared data instead.
    const QList<TimelineTrack> before = t.tracks;
    t.syncLegacyTracks(inputs());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(t.tracks.at(i).sharesDataWith(before.at(i)));
}

}  // namespace
}  // namespace vorela

namespace vorela {
namespace {

TEST_F(LegacySync, DraggingTheMusicMovesTheMusicOffset) {
    EditorProject p;
    p.audio.musicFile = QStringLiteral("C:\\Music\\tema.mp3");
    p.timeline.trimRange = {0, 10};
    p.video.sourceVideo = QStringLiteral("C:\\v\\a.mp4");
    p.video.durationSeconds = 10;
    // The drag needs an existing music clip, and this sync creates it from the audio settings.
    syncCanonicalTracks(p);
    p.timeline.selectClip(timeline_ids::kMusicClip, timeline_ids::kMusicTrack);
    ASSERT_TRUE(dragTimelineClip(p, timeline_ids::kMusicClip, timeline_ids::kMusicTrack, 6.5));
    EXPECT_EQ(p.audio.musicOffsetSeconds, 6.5);
    // The edited music track keeps its place when the layout syncs again.
    syncCanonicalTracks(p);
    EXPECT_EQ(p.timeline.trackById(timeline_ids::kMusicTrack)->clips().first().startSeconds(), 6.5);
    // An unknown clip is refused and must leave the offset as it was.
    EXPECT_FALSE(dragTimelineClip(p, "missing", timeline_ids::kMusicTrack, 1));
    EXPECT_EQ(p.audio.musicOffsetSeconds, 6.5);
}

}  // namespace
}  // namespace vorela
