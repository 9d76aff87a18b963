/*
 * Covers the editing operations of the timeline state: split, paste, duplicate, group, remove,
 * move between tracks, drag and select. Most operations take a clip id and a track id, report
 * refusal through their return value, and leave the new or affected clips selected, so many checks
 * read the result through the selection. Changes to the main video track are mirrored into the
 * original audio track unless that audio was removed. New ids contain a time stamp, which a fixed
 * clock makes predictable.
 */
#include <gtest/gtest.h>

#include "modules/video_editor/models/editor_timeline_state.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "support/fakes/fake_services.h"
#include "timeline_test_support.h"

namespace vorela {
namespace {

using namespace vorela::test;
using namespace vorela::timeline_ids;

class TimelineOperations : public ::testing::Test {
protected:
    ScopedFakeServices fakes;  // fixed clock: stamps start at this time and count up
    // Builds the stamp text expected inside new ids, in microseconds. It matches the first stamp
    // handed out in a test; later ones count up from there.
    QString stamp(qint64 offset = 0) const {
        return QString::number(fakes.clock->microsecondsSinceEpoch() + offset);
    }
};

TEST_F(TimelineOperations, SplitNeedsAQuarterSecondOnEachSide) {
    struct Case {
        double x;
        bool splits;
    };
    // The clip runs from 2 to 6, so the allowed cuts run from 2.25 to 5.75 with both ends
    // included. These limits are exact in binary floating point, so the edge cases do not depend
    // on rounding. The last two positions lie outside the clip.
    for (const Case& c : {Case{2.2, false}, Case{5.8, false}, Case{2.25, true}, Case{5.75, true}, Case{1.0, false},
                          Case{9.0, false}}) {
        EditorTimelineState t;
        t.tracks = {videoTrack("v", "CAPA 1", {videoClip("c", 2, 4)})};
        const QList<TimelineTrack> before = t.tracks;
        EXPECT_EQ(t.splitClip("c", "v", c.x), c.splits) << c.x;
        if (!c.splits) {
            EXPECT_EQ(t.tracks, before) << c.x;
        }
    }
}

TEST_F(TimelineOperations, SplitMakesTwoHalvesWithTheirTrimsAndFades) {
    EditorTimelineState t;
    // The cut at 3 falls 1 s into the clip, which is 6 in source time (trim start 5 + 1). The
    // first half therefore gets the window 5 to 6 and the second 6 to 9. Both fades are 3 s long,
    // so they overfill the first half and just fit the second.
    const TimelineClip c = TimelineClip({.id = "c", .name = "c", .startSeconds = 2, .durationSeconds = 4,
                                         .sourceDurationSeconds = 20, .trimStartSeconds = 5, .trimEndSeconds = 9,
                                         .fadeInSeconds = 3, .fadeOutSeconds = 3, .groupId = "g"})
                               .normalized();
    t.tracks = {videoTrack("v", "CAPA 1", {videoClip("before", 0, 1), c, videoClip("after", 8, 1)})};
    ASSERT_TRUE(t.splitClip("c", "v", 3));
    const QList<TimelineClip>& clips = t.tracks.first().clips();
    // The two halves take the original's place between its neighbours and share one stamp; the
    // letters a and b tell them apart.
    ASSERT_EQ(idsOf(clips), (QStringList{"before", "c-a-" + stamp(), "c-b-" + stamp(), "after"}));
    const TimelineClip& a = clips.at(1);
    const TimelineClip& b = clips.at(2);
    EXPECT_EQ(a.startSeconds(), 2.0);
    EXPECT_EQ(a.durationSeconds(), 1.0);
    EXPECT_EQ(a.trimStartSeconds(), 5.0);
    EXPECT_EQ(a.trimEndSeconds(), 6.0);
    EXPECT_EQ(a.fadeOutSeconds(), 1.0);  // cut to the half
    EXPECT_EQ(a.fadeInSeconds(), 1.0);   // normalised into the half
    EXPECT_EQ(b.startSeconds(), 3.0);
    EXPECT_EQ(b.durationSeconds(), 3.0);
    EXPECT_EQ(b.trimStartSeconds(), 6.0);
    EXPECT_EQ(b.trimEndSeconds(), 9.0);
    EXPECT_EQ(b.fadeInSeconds(), 3.0);
    EXPECT_EQ(b.fadeOutSeconds(), 3.0);
    EXPECT_EQ(a.groupId(), "g");
    EXPECT_EQ(b.groupId(), "g");
    // The selection moves to the second half, because the original id no longer exists.
    EXPECT_EQ(t.selectedClipId, b.id());
    EXPECT_EQ(t.selectedClipIds, IdSet{b.id()});
    EXPECT_TRUE(t.editedTrackIds.contains("v"));
}

TEST_F(TimelineOperations, SplitRefusesLockedAndDisabledClips) {
    EditorTimelineState t;
    t.tracks = {videoTrack("v", "CAPA 1",
                           {lockedClip("l", 0, 4),
                            TimelineClip({.id = "d", .startSeconds = 5, .durationSeconds = 4, .enabled = false})})};
    // Both cut points lie in the middle of their clips, so the refusal comes from the locked or
    // disabled state and not from the quarter-second rule.
    EXPECT_FALSE(t.splitClip("l", "v", 2));
    EXPECT_FALSE(t.splitClip("d", "v", 7));
    EXPECT_FALSE(t.splitClip("missing", "v", 2));
    EXPECT_FALSE(t.splitClip("l", "nope", 2));
}

TEST_F(TimelineOperations, SplittingTheMainVideoMirrorsTheOriginalAudio) {
    EditorTimelineState t = loadedTimeline();
    // The volume is changed before the split so that a mirror rebuilt with default values would
    // show up.
    ASSERT_TRUE(t.updateClip(t.tracks.at(1).clips().first().copyWith({.volume = 0.4}), kOriginalAudioTrack));
    ASSERT_TRUE(t.splitClip(kMainVideoClip, kMainVideoTrack, 4));
    const TimelineTrack audio = *t.trackById(kOriginalAudioTrack);
    ASSERT_EQ(audio.clips().size(), 2);
    const TimelineTrack main = *t.trackById(kMainVideoTrack);
    // Clips are compared by index: the mirrored audio has to keep the order of the video clips.
    for (int i = 0; i < 2; ++i) {
        const TimelineClip& mirrored = audio.clips().at(i);
        const TimelineClip& video = main.clips().at(i);
        EXPECT_EQ(mirrored.id(), kOriginalAudioClipPrefix + video.id());
        EXPECT_EQ(mirrored.type(), TimelineClipType::originalAudio);
        EXPECT_EQ(mirrored.name(), "Audio original");
        EXPECT_EQ(mirrored.volume(), 0.4);  // taken from the earlier original-audio clip
        EXPECT_EQ(mirrored.startSeconds(), video.startSeconds());
        EXPECT_EQ(mirrored.trimStartSeconds(), video.trimStartSeconds());
        EXPECT_EQ(mirrored.sourceFile(), video.sourceFile());
    }
}

TEST_F(TimelineOperations, PasteChecksTheTrackKind) {
    EditorTimelineState t = loadedTimeline();
    // Copying fills the clipboard once and the failed paste does not empty it, so the next paste
    // onto the music track can still use it.
    ASSERT_TRUE(t.copyClip(kMusicClip, kMusicTrack));
    EXPECT_FALSE(t.pasteClip(kMainVideoTrack, 3));
    EXPECT_TRUE(t.pasteClip(kMusicTrack, 3));
    ASSERT_TRUE(t.copyClip(kMainVideoClip, kMainVideoTrack));
    EXPECT_FALSE(t.pasteClip(kOriginalAudioTrack, 0));
    EXPECT_FALSE(t.pasteClip("missing", 0));
    EditorTimelineState empty;
    // The clipboard belongs to the state, not to the tracks, so a second state with the same
    // tracks has nothing to paste.
    empty.tracks = t.tracks;
    EXPECT_FALSE(empty.pasteClip(kMainVideoTrack, 0));
}

TEST_F(TimelineOperations, PasteKeepsSpacingAndMapsGroupsToNewOnes) {
    EditorTimelineState t;
    // Clips a and b share a group, c has a group to itself and d has none, which covers the three
    // ways a group can be carried over.
    t.tracks = {videoTrack("v", "CAPA 1",
                           {videoClip("a", 2, 1, {.groupId = "g1"}), videoClip("b", 4, 1, {.groupId = "g1"}),
                            videoClip("c", 6, 1, {.groupId = "g2"}), videoClip("d", 8, 1)})};
    t.clipboardClips = t.tracks.first().clips();
    // The earliest copied clip, at 2, lands on 20. The others move by the same 18 s, so 4, 6 and 8
    // become 22, 24 and 26.
    ASSERT_TRUE(t.pasteClip("v", 20));
    const QList<TimelineClip> clips = t.tracks.first().clips();
    ASSERT_EQ(clips.size(), 8);
    const QString s = stamp();
    const QStringList expectedIds = {"a-paste-" + s + "-0", "b-paste-" + s + "-1", "c-paste-" + s + "-2",
                                     "d-paste-" + s + "-3"};
    EXPECT_EQ(idsOf(clips.mid(4)), expectedIds);
    EXPECT_EQ(startsOf(TimelineTrack("x", TimelineTrackType::video, "", clips.mid(4))),
              (QList<double>{20, 22, 24, 26}));
    EXPECT_EQ(clips.at(4).name(), "a copia");
    // Old groups get new ids, numbered in the order they are first met: g1 becomes 0 and g2
    // becomes 1. Keeping the old ids would tie the copies to their originals, and selecting one
    // would select both sets.
    EXPECT_EQ(clips.at(4).groupId(), "group-paste-" + s + "-0");
    EXPECT_EQ(clips.at(5).groupId(), "group-paste-" + s + "-0");
    EXPECT_EQ(clips.at(6).groupId(), "group-paste-" + s + "-1");
    EXPECT_FALSE(clips.at(7).groupId().has_value());
    // The list is compared in order, so the selection has to follow the paste order, with the last
    // pasted clip as the primary one.
    EXPECT_EQ(t.selectedClipIds.values(), expectedIds);
    EXPECT_EQ(t.selectedClipId, expectedIds.last());
}

TEST_F(TimelineOperations, DuplicateFollowsTheOriginalsAndSkipsLockedClips) {
    EditorTimelineState t;
    // The editable clips span 1 to 6. Copies begin at that end and keep their spacing: a goes to
    // 6, and b to 6 + (5 - 1) = 10. The locked clip is selected as well but gets no copy.
    t.tracks = {videoTrack("v", "CAPA 1", {videoClip("a", 1, 2), videoClip("b", 5, 1), lockedClip("l", 3, 1)})};
    t.selectClip("a", "v");
    t.toggleClipSelection("b", "v");
    t.toggleClipSelection("l", "v");
    ASSERT_TRUE(t.duplicateClip("a", "v"));
    const QList<TimelineClip> copies = t.selectedClips();
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(copies.at(0).startSeconds(), 6.0);  // end of the originals (6) + 0
    EXPECT_EQ(copies.at(1).startSeconds(), 10.0);
    EXPECT_EQ(copies.at(0).id(), "a-copy-" + stamp() + "-0");
    EXPECT_EQ(t.selectedClipId, copies.at(1).id());

    // Nothing is selected here, so the clip named in the call is the one considered, and being
    // locked it leaves nothing to duplicate.
    EditorTimelineState onlyLocked;
    onlyLocked.tracks = {videoTrack("v", "CAPA 1", {lockedClip("l", 0, 1)})};
    EXPECT_FALSE(onlyLocked.duplicateClip("l", "v"));
}

TEST_F(TimelineOperations, GroupingNeedsTwoEditableClips) {
    EditorTimelineState t;
    t.tracks = {videoTrack("v", "CAPA 1", {videoClip("a", 0, 1), videoClip("b", 2, 1), lockedClip("l", 4, 1)})};
    t.selectClip("a", "v");
    EXPECT_FALSE(t.groupSelectedClips("a", "v"));  // one selected clip
    t.toggleClipSelection("l", "v");
    EXPECT_FALSE(t.groupSelectedClips("a", "v"));  // the second one is locked
    EXPECT_FALSE(t.tracks.first().clipById("a")->groupId().has_value());
    t.toggleClipSelection("b", "v");
    // Two editable clips are now selected, which is enough. The locked one stays in the selection
    // but outside the group.
    ASSERT_TRUE(t.groupSelectedClips("a", "v"));
    const TimelineTrack track = t.tracks.first();
    EXPECT_EQ(track.clipById("a")->groupId(), "group-" + stamp());
    EXPECT_EQ(track.clipById("b")->groupId(), "group-" + stamp());
    EXPECT_FALSE(track.clipById("l")->groupId().has_value());
    EXPECT_EQ(t.selectedClipIds, (IdSet{"a", "l", "b"}));
    EXPECT_EQ(t.selectedClipId, "a");

    // Selecting one member selects the whole group; ungrouping frees all.
    t.clearSelection();
    t.selectClip("b", "v");
    EXPECT_EQ(t.selectedClipIds, (IdSet{"a", "b"}));
    EXPECT_TRUE(t.hasGroupedSelection());
    ASSERT_TRUE(t.ungroupSelectedClips("b", "v"));
    EXPECT_FALSE(t.tracks.first().clipById("a")->groupId().has_value());
    // The group is already gone, so a second call has nothing to release and reports false.
    EXPECT_FALSE(t.ungroupSelectedClips("b", "v"));
}

TEST_F(TimelineOperations, UngroupMakesThePrimaryClipOneOfTheUngroupedClips) {
    EditorTimelineState t;
    t.tracks = {videoTrack("v", "CAPA 1", {videoClip("a", 0, 1, {.groupId = "g"}), videoClip("b", 2, 1, {.groupId = "g"})}),
                videoTrack("w", "CAPA 2", {videoClip("other", 0, 1)})};
    // The selection starts on another track. Ungrouping has to move the track, the clip set and
    // the primary clip together; a primary clip left as "other" could not be found on track v.
    t.selectClip("other", "w");
    ASSERT_TRUE(t.ungroupSelectedClips("a", "v"));
    EXPECT_EQ(t.selectedTrackId, "v");
    EXPECT_EQ(t.selectedClipIds, (IdSet{"a", "b"}));
    EXPECT_EQ(t.selectedClipId, "b");
    EXPECT_TRUE(t.selectedClip().has_value());
}

TEST_F(TimelineOperations, RemovingMainClipsClosesTheGaps) {
    // Names the clips to remove from a main track of back-to-back 2 s clips and the starts
    // expected for those that remain.
    struct Case {
        const char* what;
        int count;
        QStringList removed;
        QList<double> startsAfter;
    };
    // With four clips at 0, 2, 4 and 6, removing m0 and m2 leaves m1 and m3, which close up to 0
    // and 2. Each gap must be closed with the earlier ones already counted, or m3 would end up too
    // late.
    const QList<Case> cases = {
        {"middle of three", 3, {"m1"}, {0, 2}},
        {"second and third of four", 4, {"m1", "m2"}, {0, 2}},
        {"first and third of four", 4, {"m0", "m2"}, {0, 2}},
        {"last", 3, {"m2"}, {0, 2}},
    };
    for (const Case& c : cases) {
        EditorTimelineState t = backToBackMain(c.count);
        t.selectClip(c.removed.first(), kMainVideoTrack);
        // The first clip is selected plainly and the rest are toggled, since another plain
        // selection would replace the earlier one.
        for (const QString& id : c.removed.mid(1)) t.toggleClipSelection(id, kMainVideoTrack);
        ASSERT_TRUE(t.removeSelectedClips(c.removed.first(), kMainVideoTrack)) << c.what;
        const TimelineTrack main = *t.trackById(kMainVideoTrack);
        EXPECT_EQ(startsOf(main), c.startsAfter) << c.what;
        EXPECT_EQ(startsOf(*t.trackById(kOriginalAudioTrack)), c.startsAfter) << c.what;  // mirrored
        EXPECT_FALSE(t.selectedTrackId.has_value()) << c.what;
        EXPECT_TRUE(t.selectedClipIds.isEmpty()) << c.what;
    }
}

TEST_F(TimelineOperations, RemovingFromOtherTracksLeavesTheRestInPlace) {
    EditorTimelineState t;
    t.tracks = {videoTrack("v", "CAPA 1", {videoClip("a", 0, 2), videoClip("b", 2, 2), videoClip("c", 4, 2)})};
    // Works without a selection by using the clip named in the call. The repeat below fails
    // because b is no longer there. The clip at 4 stays put: closing gaps is a rule of the main
    // track.
    ASSERT_TRUE(t.removeSelectedClips("b", "v"));
    EXPECT_EQ(startsOf(t.tracks.first()), (QList<double>{0, 4}));
    EXPECT_FALSE(t.removeSelectedClips("b", "v"));
}

TEST_F(TimelineOperations, MoveToNewTrackRules) {
    EditorTimelineState t = loadedTimeline();
    // The refusal depends on where the clip sits, not on its id: further down the same clip does
    // move to a new track once it is on an overlay.
    EXPECT_FALSE(t.moveClipToNewTrack(kMainVideoClip, kMainVideoTrack));
    EXPECT_FALSE(t.moveClipToNewTrack(kOriginalAudioClip, kOriginalAudioTrack));

    // The main clip may go to an existing overlay track.
    const QString overlayClip = t.addSecondaryVideo(true, "C:\\v\\capa.mp4", std::nullopt, 3, 1);
    const QString overlay = *t.selectedTrackId;
    ASSERT_TRUE(t.moveClipToTrack(kMainVideoClip, kMainVideoTrack, overlay));
    EXPECT_EQ(t.selectedTrackId, overlay);
    EXPECT_EQ(t.selectedClipId, kMainVideoClip);

    // Moving the music clip out makes "AUDIO 1" at the end; the canonical
    // music track stays even when emptied.
    ASSERT_TRUE(t.moveClipToNewTrack(kMusicClip, kMusicTrack));
    EXPECT_EQ(labelsOf(t), (QStringList{"VIDEO", "CAPA 1", "AUDIO DEL VIDEO", "AUDIO AGREGADO", "AUDIO 1"}));
    EXPECT_TRUE(t.tracks.last().id().startsWith("audio-track-"));
    EXPECT_EQ(t.selectedTrackId, t.tracks.last().id());

    // A video clip goes to a new overlay before the first audio track; the
    // emptied user track disappears.
    ASSERT_TRUE(t.moveClipToNewTrack(overlayClip, overlay));
    // The overlay CAPA 1 still exists while the new track is numbered, so the label becomes CAPA 3
    // and not CAPA 1 again. The emptied overlay is removed afterwards, whereas the emptied VIDEO
    // track stays.
    ASSERT_TRUE(t.moveClipToNewTrack(kMainVideoClip, overlay));
    EXPECT_EQ(labelsOf(t), (QStringList{"VIDEO", "CAPA 2", "CAPA 3", "AUDIO DEL VIDEO", "AUDIO AGREGADO", "AUDIO 1"}));
    EXPECT_FALSE(t.trackById(overlay).has_value());
}

TEST_F(TimelineOperations, MoveToTrackRules) {
    EditorTimelineState t = loadedTimeline();
    // Moving a clip to the track it is already on is refused instead of counting as a change.
    EXPECT_FALSE(t.moveClipToTrack(kMusicClip, kMusicTrack, kMusicTrack));
    EXPECT_FALSE(t.moveClipToTrack(kMusicClip, kMusicTrack, kMainVideoTrack));  // kinds differ
    EXPECT_FALSE(t.moveClipToTrack(kMainVideoClip, kMainVideoTrack, kMusicTrack));
    // Onto the main track a clip is appended after the last main clip.
    t.addSecondaryVideo(true, "C:\\v\\capa.mp4", std::nullopt, 3, 1);
    const QString overlay = *t.selectedTrackId;
    const QString clip = *t.selectedClipId;
    ASSERT_TRUE(t.moveClipToTrack(clip, overlay, kMainVideoTrack));
    // The main clip ends at 10, so the moved clip starts there and its own start of 1 is dropped.
    EXPECT_EQ(t.trackById(kMainVideoTrack)->clipById(clip)->startSeconds(), 10.0);
    // Source and target both changed, so both must be marked as edited.
    EXPECT_TRUE(t.editedTrackIds.contains(overlay));
    EXPECT_TRUE(t.editedTrackIds.contains(kMainVideoTrack));
}

TEST_F(TimelineOperations, NewOverlayTakesTheSmallestFreeNumber) {
    EditorTimelineState t = loadedTimeline();
    // Numbers 1 and 3 are taken, so the new overlay becomes CAPA 2. The number does not decide the
    // position: it goes after the existing overlays, just before the first audio track.
    t.tracks.insert(1, videoTrack("o1", "CAPA 1", {videoClip("x", 0, 1)}));
    t.tracks.insert(2, videoTrack("o3", "CAPA 3", {videoClip("y", 0, 1)}));
    // A duration of 0.1 is raised to 0.5 and a start of -4 to 0.
    t.addSecondaryVideo(true, "C:\\v\\nueva.mp4", std::nullopt, 0.1, -4);
    EXPECT_EQ(labelsOf(t), (QStringList{"VIDEO", "CAPA 1", "CAPA 3", "CAPA 2", "AUDIO DEL VIDEO", "AUDIO AGREGADO"}));
    const TimelineClip added = *t.selectedClip();
    EXPECT_EQ(added.name(), "nueva.mp4");
    EXPECT_EQ(added.durationSeconds(), 0.5);
    EXPECT_EQ(added.startSeconds(), 0.0);
    EXPECT_EQ(added.scale(), 0.38);

    // Into an existing overlay: appended at its end.
    const QString id = t.addSecondaryVideo(false, "C:\\v\\otra.mp4", QString("o1"), 2, 0);
    EXPECT_EQ(t.trackById("o1")->clipById(id)->startSeconds(), 1.0);
    EXPECT_EQ(t.selectedTrackId, "o1");
}

TEST_F(TimelineOperations, DetachedAudioLabelsCountTheAudioTracks) {
    EditorTimelineState t = loadedTimeline();
    const QString first = t.addIndependentAudioTrack(musicClip("det1", 0, 4));
    // The music track counts but the original audio track does not, so the detached track is
    // number 2. Without a music track, as below, the label carries no number.
    EXPECT_EQ(t.trackById(first)->label(), "AUDIO SEPARADO 2");
    EXPECT_EQ(t.tracks.last().id(), first);
    EXPECT_EQ(t.selectedTrackId, first);
    EXPECT_EQ(t.selectedClipId, "det1");

    EditorTimelineState noMusic;
    noMusic.tracks = {videoTrack(kMainVideoTrack, "VIDEO", {}), audioTrack(kOriginalAudioTrack, "AUDIO DEL VIDEO", {})};
    EXPECT_EQ(noMusic.trackById(noMusic.addIndependentAudioTrack(musicClip("d", 0, 1)))->label(), "AUDIO SEPARADO");
    // A clip that is not audio is refused, and an empty id stands for the failure.
    EXPECT_TRUE(noMusic.addIndependentAudioTrack(videoClip("v", 0, 1)).isEmpty());
}

TEST_F(TimelineOperations, RemovedOriginalAudioStaysRemoved) {
    EditorTimelineState t = loadedTimeline();
    t.selectClip(kOriginalAudioClip, kOriginalAudioTrack);
    ASSERT_TRUE(t.removeOriginalAudioCompletely());
    EXPECT_TRUE(t.originalAudioRemoved());
    EXPECT_TRUE(t.trackById(kOriginalAudioTrack)->muted());
    // The removed clip was selected, so the selection falls back to the main video clip instead of
    // pointing at something gone.
    EXPECT_EQ(t.selectedTrackId, kMainVideoTrack);
    EXPECT_EQ(t.selectedClipIds, IdSet{kMainVideoClip});

    // Moving and splitting the main clip would normally refresh the mirrored audio. The clip now
    // covers 2 to 12, which makes 5 a valid cut; neither step may bring the audio back.
    ASSERT_TRUE(t.updateClip(t.trackById(kMainVideoTrack)->clips().first().movedTo(2), kMainVideoTrack));
    ASSERT_TRUE(t.splitClip(kMainVideoClip, kMainVideoTrack, 5));
    EXPECT_TRUE(t.trackById(kOriginalAudioTrack)->clips().isEmpty());
    // The paths are those already synced, so this sync does not look like loading another video
    // and must respect the removal.
    LegacyTimelineInputs same;
    same.sourceVideo = t.syncedVideoPath;
    same.musicFile = t.syncedMusicPath;
    same.videoDurationSeconds = 10;
    same.videoTrimRange = {0, 10};
    t.syncLegacyTracks(same);
    EXPECT_TRUE(t.originalAudioRemoved());
}

TEST_F(TimelineOperations, DragMovesTheWholeSelectionWithoutPassingZero) {
    EditorTimelineState t;
    t.tracks = {videoTrack("v", "CAPA 1", {videoClip("a", 3, 1), videoClip("b", 6, 1), lockedClip("l", 8, 1)})};
    t.selectClip("a", "v");
    t.toggleClipSelection("b", "v");
    t.toggleClipSelection("l", "v");
    // The limit comes from the earliest moving clip: a can go back 3 s at most, so b also moves 3
    // and their spacing holds. The locked clip stays at 8 although it is selected.
    ASSERT_TRUE(t.moveClipByDrag("b", "v", 1));  // delta −5, raised to −3
    EXPECT_EQ(startsOf(t.tracks.first()), (QList<double>{0, 3, 8}));
    EXPECT_FALSE(t.moveClipByDrag("l", "v", 0));
    // A plain selection drops b and l, so the next drag moves a alone. It already stands at 0, and
    // a drag to -2 still reports success while leaving it there.
    t.selectClip("a", "v");
    ASSERT_TRUE(t.moveClipByDrag("a", "v", -2));
    EXPECT_EQ(t.tracks.first().clips().first().startSeconds(), 0.0);
}

TEST_F(TimelineOperations, SelectionRules) {
    EditorTimelineState t;
    t.tracks = {videoTrack("v", "CAPA 1", {videoClip("a", 0, 1), videoClip("b", 2, 1), videoClip("c", 4, 1)}),
                videoTrack("w", "CAPA 2", {videoClip("x", 0, 1)})};
    t.selectClip("a", "v");
    t.toggleClipSelection("b", "v");
    EXPECT_EQ(t.selectedClipIds, (IdSet{"a", "b"}));
    EXPECT_EQ(t.selectedClipId, "a");
    // Toggling off the primary clip passes that role to the clip still selected. Once the last one
    // is toggled off no clip is primary, but the track stays selected.
    t.toggleClipSelection("a", "v");
    EXPECT_EQ(t.selectedClipId, "b");
    t.toggleClipSelection("b", "v");
    EXPECT_FALSE(t.selectedClipId.has_value());
    EXPECT_EQ(t.selectedTrackId, "v");
    t.toggleClipSelection("x", "w");  // another track: plain selection there
    EXPECT_EQ(t.selectedClipIds, IdSet{"x"});
    // An unknown id is ignored when toggling, whereas a plain selection of an unknown clip or
    // track clears what was selected.
    t.toggleClipSelection("nope", "w");
    EXPECT_EQ(t.selectedClipIds, IdSet{"x"});
    t.selectClip("nope", "v");
    EXPECT_FALSE(t.selectedTrackId.has_value());
    t.selectTrack("w");
    EXPECT_EQ(t.selectedTrackId, "w");
    EXPECT_TRUE(t.selectedClipIds.isEmpty());
    t.selectTrack("zz");
    EXPECT_FALSE(t.selectedTrackId.has_value());
}

TEST_F(TimelineOperations, EffectiveClipSetFollowsSelectionThenGroup) {
    EditorTimelineState t;
    t.tracks = {videoTrack("v", "CAPA 1", {videoClip("a", 0, 1, {.groupId = "g"}), videoClip("b", 2, 1),
                                            videoClip("c", 4, 1, {.groupId = "g"})})};
    // Nothing is selected yet, so the set is the clip's group, or the clip alone when it has none.
    EXPECT_EQ(t.effectiveClipSet("a", "v"), (IdSet{"a", "c"}));
    EXPECT_EQ(t.effectiveClipSet("b", "v"), IdSet{"b"});
    EXPECT_TRUE(t.effectiveClipSet("zz", "v").isEmpty());
    t.selectClip("b", "v");
    // Toggling adds just this clip, not the rest of its group. The selection then takes precedence
    // over the group, so c stays out of the set.
    t.toggleClipSelection("a", "v");
    EXPECT_EQ(t.effectiveClipSet("a", "v"), (IdSet{"b", "a"}));
    ASSERT_TRUE(t.copyClip("a", "v"));
    EXPECT_EQ(idsOf(t.clipboardClips), (QStringList{"a", "b"}));  // track order
}

}  // namespace
}  // namespace vorela
