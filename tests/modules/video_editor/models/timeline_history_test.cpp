/*
 * Exercises undo and redo of a whole editor project. A snapshot is pushed with
 * rememberTimelineEdit before each change, undoTimelineEdit swaps the project back to it and
 * leaves an entry for redo, and redoTimelineEdit goes the other way. The order matters:
 * remembering after a change would store the changed state and undo would appear to do nothing.
 * The tests also cover the stack limit, the flag that says whether shortcuts are accepted, and
 * what must not go back in time, namely the revision and the id stamps.
 */
#include <gtest/gtest.h>

#include "modules/video_editor/models/timeline_history.h"
#include "support/fakes/fake_services.h"
#include "timeline_test_support.h"

namespace vorela {
namespace {

using namespace vorela::test;
using namespace vorela::timeline_ids;

// Gives each test its own project with one main clip, addressed as m0, and an empty history. The
// fake services are declared first, so they exist before the project and the history and outlive
// them.
class TimelineHistoryTest : public ::testing::Test {
protected:
    ScopedFakeServices fakes;
    EditorProject project;
    TimelineHistory history;

    void SetUp() override { project.timeline = backToBackMain(1, 400.0); }

    // One remembered edit: moves the main clip to `seconds`.
    void edit(double seconds) {
        // The snapshot is taken before the move, so it holds the position from before this edit. A
        // failed ASSERT inside this helper leaves the helper only; the calling test goes on.
        history.rememberTimelineEdit(project);
        ASSERT_TRUE(project.timeline.updateClip(project.timeline.tracks.first().clips().first().movedTo(seconds),
                                                kMainVideoTrack));
        project.touch();
    }
    double mainStart() const { return project.timeline.tracks.first().clips().first().startSeconds(); }
};

TEST_F(TimelineHistoryTest, KeepsTheEightyMostRecentEdits) {
    // Edit i stores the start i - 1, so 85 edits would store 0 to 84. The limit of 80 drops the
    // five oldest, 0 to 4, and the deepest undo therefore lands on 5.
    for (int i = 1; i <= 85; ++i) edit(i);
    EXPECT_EQ(history.undoStack.size(), 80);
    for (int i = 0; i < 80; ++i) ASSERT_TRUE(history.undoTimelineEdit(project, true));
    EXPECT_EQ(mainStart(), 5.0);  // the state before the sixth edit
    EXPECT_FALSE(history.undoTimelineEdit(project, true));
    EXPECT_EQ(history.redoStack.size(), 80);
}

TEST_F(TimelineHistoryTest, ANewEditAfterUndoClearsRedo) {
    edit(1);
    edit(2);
    ASSERT_TRUE(history.undoTimelineEdit(project, true));
    EXPECT_TRUE(history.canRedo());
    // The undone second edit is waiting for redo at this point. A new edit starts another branch,
    // and replaying the old one over it would overwrite the new work.
    edit(3);
    EXPECT_FALSE(history.canRedo());
    EXPECT_FALSE(history.redoTimelineEdit(project, true));
}

TEST_F(TimelineHistoryTest, UndoThenRedoGivesBackExactlyTheSameState) {
    edit(3);
    // The split and the direct field changes below do not go through edit(), so the test has to
    // remember the state itself. All of them belong to this single undo step.
    history.rememberTimelineEdit(project);
    ASSERT_TRUE(project.timeline.splitClip("m0", kMainVideoTrack, 10));
    project.audio.videoVolume = 0.3;
    project.social.committedSocialFormat = SocialFormat::square11;
    const TimelineHistorySnapshot after = captureTimelineHistorySnapshot(project);
    const int revision = project.revision;

    ASSERT_TRUE(history.undoTimelineEdit(project, true));
    EXPECT_EQ(project.timeline.tracks.first().clips().size(), 1);
    EXPECT_EQ(project.audio.videoVolume, 1.0);
    EXPECT_EQ(project.social.committedSocialFormat, SocialFormat::source);
    // Undo counts as a change of its own: the revision moves on by one instead of returning to its
    // earlier value.
    EXPECT_EQ(project.revision, revision + 1);
    ASSERT_TRUE(history.redoTimelineEdit(project, true));
    EXPECT_EQ(captureTimelineHistorySnapshot(project), after);
    EXPECT_EQ(project.social.committedSocialFormat, SocialFormat::square11);
}

TEST_F(TimelineHistoryTest, NothingHappensWhenShortcutsAreNotAcceptedOrStacksAreEmpty) {
    EXPECT_FALSE(history.undoTimelineEdit(project, true));
    edit(4);
    const int revision = project.revision;
    // With the flag false the call must leave both the project and the stack alone; the same undo
    // succeeds below once the flag is true.
    EXPECT_FALSE(history.undoTimelineEdit(project, false));
    EXPECT_EQ(mainStart(), 4.0);
    EXPECT_EQ(project.revision, revision);
    ASSERT_TRUE(history.undoTimelineEdit(project, true));
    EXPECT_FALSE(history.redoTimelineEdit(project, false));
}

TEST_F(TimelineHistoryTest, UndoBringsBackTheWholeProject) {
    // What is undone is what is saved and exported: watermarks, censor
    // settings, the music length, the trim range and the main video come
    // back together with the tracks built from them.
    edit(2);
    const EditorProject before = project;
    history.rememberTimelineEdit(project);
    project.watermark.videoWatermarks = {VideoWatermarkElement::newElement(0)};
    project.censor.manualCensorAreas = {ManualCensorArea(FractionRect{0.1, 0.1, 0.2, 0.2})};
    project.audio.musicDurationSeconds = 99;
    project.timeline.trimRange = {1, 2};
    project.video.processedVideo = QStringLiteral("/tmp/glimora_clip_1.mp4");
    ASSERT_TRUE(history.undoTimelineEdit(project, true));
    // Compared by content, not by revision, because the undo itself advances the revision.
    EXPECT_TRUE(project.sameContent(before));
    EXPECT_TRUE(project.watermark.videoWatermarks.isEmpty());
    EXPECT_EQ(project.timeline.trimRange, before.timeline.trimRange);
}

TEST_F(TimelineHistoryTest, RestoringKeepsIdStampsMovingForward) {
    history.rememberTimelineEdit(project);
    ASSERT_TRUE(project.timeline.splitClip("m0", kMainVideoTrack, 10));
    // A split selects its second half, so the selection gives the newly made id.
    const QString firstB = project.timeline.selectedClipId.value();
    ASSERT_TRUE(history.undoTimelineEdit(project, true));
    // Undo has restored the timeline from before the split and the clock now reads 5 s earlier.
    // Ids taken from either one alone could repeat, and a clip made now could then be confused
    // with one still held for redo.
    fakes.clock->current = fakes.clock->current.addMSecs(-5000);  // a clock that stepped back
    ASSERT_TRUE(project.timeline.splitClip("m0", kMainVideoTrack, 10));
    EXPECT_NE(project.timeline.selectedClipId.value(), firstB);
}

TEST_F(TimelineHistoryTest, UndoingAMusicChangeLetsTheMusicTrackFollowTheOldFile) {
    LegacyTimelineInputs in;
    in.sourceVideo = "C:\\v\\a.mp4";
    in.videoDurationSeconds = 10;
    in.videoTrimRange = {0, 10};
    in.musicFile = project.audio.musicFile = "C:\\m\\uno.mp3";
    // Starts from an empty timeline so that the tracks come from the sync inputs alone.
    project.timeline = {};
    project.timeline.syncLegacyTracks(in);

    history.rememberTimelineEdit(project);
    // The inputs and the project are changed together, because the sync reads the inputs while the
    // history saves the project.
    in.musicFile = project.audio.musicFile = "C:\\m\\dos.mp3";
    project.timeline.syncLegacyTracks(in);
    ASSERT_TRUE(history.undoTimelineEdit(project, true));
    EXPECT_EQ(project.audio.musicFile, "C:\\m\\uno.mp3");
    // The inputs still name the second file after the undo, so they must be refreshed from the
    // restored project before syncing. The music clip must then follow the first file again.
    in.musicFile = project.audio.musicFile;
    project.timeline.syncLegacyTracks(in);
    EXPECT_EQ(project.timeline.trackById(kMusicTrack)->clips().first().name(), "uno.mp3");
}

TEST_F(TimelineHistoryTest, SnapshotsShareClipsInsteadOfCopyingThem) {
    edit(1);
    const TimelineClip current = project.timeline.tracks.first().clips().first();
    history.rememberTimelineEdit(project);
    // The newest snapshot is last on the stack. Sharing clip data keeps a full stack of whole
    // projects cheap, since unchanged clips are not duplicated.
    EXPECT_TRUE(history.undoStack.last().project().timeline.tracks.first().clips().first().sharesDataWith(current));
}

}  // namespace
}  // namespace vorela
