/*
 * Checks edits made by dragging on the timeline: moving and trimming clips, and zooming. A drag
 * reaches the session as many small calls that carry the same gesture key, and the session joins
 * them into one undo step. For trims given in pixels, the trim helpers first turn the distance
 * into a new range or clip, which the test then passes to the session. The tests also check that
 * the clips on the tracks and the project's own trim range, music range and music offset keep
 * saying the same thing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "modules/video_editor/controllers/timeline_trim.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/session/editor_session.h"
#include "support/fakes/fake_services.h"

namespace vorela {
namespace {

using namespace vorela::timeline_ids;

// A loaded 20 s video with music, as the editor has it after loading.
class EditorSessionGestureTest : public ::testing::Test {
protected:
    test::ScopedFakeServices fakes;
    EditorSession session;

    // The music file is 60 s long but only its first 30 s are used, so the range in use and the
    // file's length can be told apart.
    void SetUp() override {
        EditorProject p;
        p.video.sourceVideo = QStringLiteral("/videos/viaje.mp4");
        p.video.durationSeconds = 20;
        p.timeline.trimRange = {0, 20};
        p.audio.musicFile = QStringLiteral("/music/tema.mp3");
        p.audio.musicDurationSeconds = 60;
        p.audio.musicTrimRange = {0, 30};
        session.replaceProject(p);
    }

    // Returns a copy, so it can be kept and compared after later edits. The track must exist,
    // because the result of the lookup is read without a test.
    TimelineTrack track(const QString& id) const { return *session.project().timeline.trackById(id); }
    qsizetype steps() const { return session.history().undoStack.size(); }
};

TEST_F(EditorSessionGestureTest, OneDragIsOneUndoStep) {
    // The key is made once, before the first move, and handed to every move of the drag. That is
    // what joins the four moves into one step.
    const QString first = session.newGestureKey(QStringLiteral("move"));
    for (double x : {1.0, 2.5, 4.0, 6.0}) ASSERT_TRUE(session.moveClip(kMusicClip, kMusicTrack, x, first));
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(session.project().audio.musicOffsetSeconds, 6.0);

    const QString second = session.newGestureKey(QStringLiteral("move"));
    // The same label still gives a different key, so two drags in a row do not merge.
    EXPECT_NE(first, second);
    for (double x : {7.0, 8.0}) session.moveClip(kMusicClip, kMusicTrack, x, second);
    EXPECT_EQ(steps(), 2);

    session.undoTimelineEdit();
    // Undo returns to where the first drag ended, at 6, and not to the 7 in the middle of the
    // second drag.
    EXPECT_EQ(track(kMusicTrack).clips().first().startSeconds(), 6.0);
    session.undoTimelineEdit();
    EXPECT_EQ(track(kMusicTrack).clips().first().startSeconds(), 0.0);
    EXPECT_EQ(session.project().audio.musicOffsetSeconds, 0.0);
}

// While the main video is in one piece, trimming its clip is the same as setting the project's
// trim range. Starting at 2 of 20 leaves a clip of 18 s.
TEST_F(EditorSessionGestureTest, TrimmingTheWholeVideoMovesTheTrimRange) {
    const QString key = session.newGestureKey(QStringLiteral("trim"));
    ASSERT_TRUE(session.trimMainVideoClip(kMainVideoClip, {1, 20}, key));
    ASSERT_TRUE(session.trimMainVideoClip(kMainVideoClip, {2, 20}, key));
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(session.project().timeline.trimRange, (TimeRange{2, 20}));
    const TimelineClip main = track(kMainVideoTrack).clips().first();
    EXPECT_EQ(main.trimStartSeconds(), 2);
    EXPECT_EQ(main.durationSeconds(), 18);
    // The track still follows the trim panel afterwards.
    EXPECT_FALSE(session.project().timeline.editedTrackIds.contains(kMainVideoTrack));
}

TEST_F(EditorSessionGestureTest, AfterASplitEachPieceTrimsItsOwnPart) {
    ASSERT_TRUE(session.splitClip(kMainVideoClip, kMainVideoTrack, 8));
    const QList<TimelineClip> pieces = track(kMainVideoTrack).orderedClips();
    ASSERT_EQ(pieces.size(), 2);
    const TimelineClip second = pieces.at(1);
    // The handles start from the piece's own window, not the whole video's.
    const TimeRange window = timeline_trim::mainTrimWindow(second);
    EXPECT_EQ(window, (TimeRange{8, 20}));

    // The end handle is dragged 84 pixels to the left at 42 pixels per second, which is 2 s, so
    // the window from 8 to 20 becomes 8 to 18.
    const auto trimmed = timeline_trim::trimMainByDelta(window, 20, timeline_trim::Handle::end, -42 * 2, 42);
    ASSERT_TRUE(trimmed);
    ASSERT_TRUE(session.trimMainVideoClip(second.id(), *trimmed, session.newGestureKey(QStringLiteral("trim"))));
    const QList<TimelineClip> after = track(kMainVideoTrack).orderedClips();
    EXPECT_EQ(after.at(0).fields(), pieces.at(0).fields());  // the other piece is untouched
    EXPECT_EQ(after.at(1).trimStartSeconds(), 8);
    EXPECT_EQ(after.at(1).effectiveTrimEnd(), 18);
    // Trimming the end must not move the piece on the timeline.
    EXPECT_EQ(after.at(1).startSeconds(), second.startSeconds());
    EXPECT_EQ(session.project().timeline.trimRange, (TimeRange{0, 20}));  // the whole video's range stays
}

// Dragging the start handle 126 pixels at 42 per second cuts 3 s. The range 0 to 30 becomes 3 to
// 30, and the clip starts 3 s later, so the remaining 27 s still sound at the same moments as
// before.
TEST_F(EditorSessionGestureTest, TrimmingTheOnlyMusicClipMovesOffsetAndRange) {
    const TimelineClip music = track(kMusicTrack).clips().first();
    const auto later = timeline_trim::trimMusicByDelta(music, timeline_trim::Handle::start, 42 * 3, 42, 120);
    ASSERT_TRUE(later);
    ASSERT_TRUE(session.trimMusicClip(*later, session.newGestureKey(QStringLiteral("trim"))));
    EXPECT_EQ(session.project().audio.musicTrimRange, (TimeRange{3, 30}));
    EXPECT_EQ(session.project().audio.musicOffsetSeconds, 3);
    const TimelineClip stored = track(kMusicTrack).clips().first();
    EXPECT_EQ(stored.startSeconds(), 3);
    EXPECT_EQ(stored.durationSeconds(), 27);
    EXPECT_EQ(steps(), 1);
}

// The music moved or trimmed on the timeline while the audio panel is open
// stays where it was put when the panel's changes are applied; the panel's
// own change (the music level) goes in too, and the preview plays the
// moved music meanwhile.
TEST_F(EditorSessionGestureTest, MusicMovedWhileTheAudioPanelIsOpenSurvivesApply) {
    // One way of changing the music on the timeline, with the range and offset the project must
    // hold after the panel is applied.
    struct Case {
        const char* name;
        std::function<void()> timelineEdit;
        TimeRange range;
        double offset;
    };
    const std::vector<Case> cases{
        {"drag", [&] { session.moveClip(kMusicClip, kMusicTrack, 5, session.newGestureKey(QStringLiteral("move"))); },
         {0, 30}, 5},
        {"trim", [&] {
             // The clip is read when the case runs, after the project was put back, so the trim
             // starts from the original music and not from the case before.
             const auto later = timeline_trim::trimMusicByDelta(track(kMusicTrack).clips().first(),
                                                                timeline_trim::Handle::start, 42 * 3, 42, 120);
             ASSERT_TRUE(later);
             session.trimMusicClip(*later, session.newGestureKey(QStringLiteral("trim")));
         },
         {3, 30}, 3},
    };
    // A copy, so that each case starts from the same project, without the drag or volume of the
    // one before.
    const EditorProject original = session.project();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.replaceProject(original);
        session.selectClip(kMusicClip, kMusicTrack);
        session.openAudioMenu();
        ASSERT_TRUE(session.drafts().audio);
        // With the panel open this goes into the draft, not into the project.
        session.editAudioSettings([](EditorAudioState& a) { a.musicVolume = 0.4; });
        c.timelineEdit();
        // The settings in effect combine both sides: the offset from the timeline edit and the
        // volume from the draft.
        EXPECT_EQ(session.effectiveAudioSettings().musicOffsetSeconds, c.offset);
        EXPECT_EQ(session.effectiveAudioSettings().musicVolume, 0.4);
        session.applyAudioAndClose();
        ASSERT_FALSE(session.drafts().audio);
        EXPECT_EQ(session.project().audio.musicTrimRange, c.range);
        EXPECT_EQ(session.project().audio.musicOffsetSeconds, c.offset);
        EXPECT_EQ(session.project().audio.musicVolume, 0.4);
        EXPECT_EQ(track(kMusicTrack).clips().first().startSeconds(), c.offset);
    }
    // A music file chosen in the panel brings its own placement.
    session.replaceProject(original);
    session.selectClip(kMusicClip, kMusicTrack);
    session.openAudioMenu();
    // The move to 5 belongs to the old file. Once the draft names another file, the draft's range
    // and its offset of 0 must win over that move.
    session.moveClip(kMusicClip, kMusicTrack, 5, session.newGestureKey(QStringLiteral("move")));
    session.editAudioSettings([](EditorAudioState& a) {
        a.musicFile = QStringLiteral("/music/otro.mp3");
        a.musicTrimRange = {0, 12};
        a.musicOffsetSeconds = 0;
    });
    session.applyAudioAndClose();
    EXPECT_EQ(session.project().audio.musicFile, QStringLiteral("/music/otro.mp3"));
    EXPECT_EQ(session.project().audio.musicOffsetSeconds, 0);
    EXPECT_EQ(session.project().audio.musicTrimRange, (TimeRange{0, 12}));
}

// Zoom is kept between 0.25 and 24: 100 comes down to 24 and 0.1 goes up to 0.25. It belongs to
// the view and not to the project, so undo has nothing to take back.
TEST_F(EditorSessionGestureTest, ZoomIsClampedAndRecordsNoStep) {
    session.setTimelineZoom(100);
    EXPECT_EQ(session.state().ui.audioTimelineZoom, 24);
    session.setTimelineZoom(0.1);
    EXPECT_EQ(session.state().ui.audioTimelineZoom, 0.25);
    EXPECT_EQ(steps(), 0);
}

}  // namespace
}  // namespace vorela
