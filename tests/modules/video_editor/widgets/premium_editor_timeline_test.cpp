/*
 * Drives a shown timeline widget with synthetic mouse, scroll and drop events and checks what
 * reaches the project, the undo history and the view state. The fixture builds the same project
 * before each test and feeds the widget's seeks back into the session as its playhead. Gestures
 * start from rectangles the widget itself reports, and distances use a scale of 42 px per second
 * before zooming, so 84 px stand for 2 s. A gesture is a press, some moves and a release. Work
 * that depends on timers or loading is awaited by running the event loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QThread>

#include "modules/video_editor/controllers/timeline_view_state.h"
#include "modules/video_editor/models/editor_project.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/timeline/premium_editor_timeline.h"
#include "modules/video_editor/widgets/timeline/timeline_overview.h"
#include "modules/video_editor/widgets/timeline/track_detail_editor.h"
#include "support/fakes/fake_services.h"
#include "support/media_fixtures.h"

namespace vorela {
namespace {

using namespace vorela::timeline_ids;
using timeline_trim::Handle;

// sendEvent delivers at once, without the event queue, so the widget has handled the event when
// this returns. `button` is the one that caused the event and `buttons` the ones still held: a
// move passes none and left, a release passes left and none. Swapping them would make a move look
// like one without a held button.
void mouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Presses at `from`, moves in `steps` equal steps to `to`, releases there.
void drag(QWidget* widget, QPointF from, QPointF to, int steps = 6) {
    mouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i) {
        // The cast keeps the division from truncating to 0 until the last step. With 20 steps over
        // 210 px the moves are 10.5 px apart, and the last one lands on `to` before the release.
        // When `from` equals `to` the pointer stays put, which is how the tests make a tap.
        mouse(widget, QEvent::MouseMove, from + (to - from) * (double(i) / steps), Qt::NoButton, Qt::LeftButton);
    }
    mouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Polls `done` while running the event loop on this thread, so timers and queued results can
// arrive in between. The condition is tested before the 10 s limit, and a timeout gives false
// rather than a test failure, so callers wrap the call in ASSERT_TRUE.
template <class Done>
bool waitUntil(Done done) {
    QDeadlineTimer limit(10000);
    while (!done()) {
        if (limit.hasExpired()) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

// A loaded 20 s video with 12 s of music at 6 s
// and one overlay layer holding a 4 s clip at 2 s.
class PremiumEditorTimelineTest : public ::testing::Test {
protected:
    // Declaration order matters because members are destroyed in reverse: the timeline goes first,
    // while the session and the `seeks` list used by its callback still exist, and the fakes
    // outlive them all.
    test::ScopedFakeServices fakes;
    EditorSession session;
    QList<double> seeks;
    std::unique_ptr<PremiumEditorTimeline> timeline;
    QString overlayTrack;
    QString overlayClip;

    void SetUp() override {
        fakes.video->durationMs = 20'000;
        EditorProject p;
        p.video.sourceVideo = QStringLiteral("/videos/viaje.mp4");
        p.video.durationSeconds = 20;
        p.timeline.trimRange = {0, 20};
        p.audio.musicFile = QStringLiteral("/music/tema.mp3");
        p.audio.musicDurationSeconds = 60;
        p.audio.musicTrimRange = {0, 12};
        p.audio.musicOffsetSeconds = 6;
        // The canonical tracks are put in place before the overlay is added, since its track is
        // then looked up by position at index 1. The prefix check at the end of SetUp catches a
        // different order.
        syncCanonicalTracks(p);
        overlayClip = p.timeline.addSecondaryVideo(true, QStringLiteral("/videos/capa.mp4"), std::nullopt, 4, 2);
        overlayTrack = p.timeline.tracks.at(1).id();
        session.replaceProject(p);
        // Recording the time as well as applying it lets a test prove that a gesture caused no
        // seek at all.
        timeline = std::make_unique<PremiumEditorTimeline>(session, [this](double t) {
            seeks << t;
            session.setPlayhead(t);
        });
        // Size, expanded detail and a round of events come before the ready check, because the
        // tests read card and handle rectangles that depend on a laid-out widget.
        timeline->resize(1100, 760);
        timeline->setDetailExpanded(true);
        timeline->show();
        QApplication::processEvents();
        ASSERT_TRUE(timeline->viewState().ready());
        ASSERT_TRUE(overlayTrack.startsWith(kOverlayPrefix));
    }

    TimelineOverview* overview() const { return timeline->overview(); }
    QWidget* lanes() const { return timeline->overview()->viewport(); }
    TrackDetailEditor* detail() const { return timeline->detailEditor(); }
    // Looks the clip up afresh and returns it by value, so a result does not follow later edits;
    // call it again after each gesture. Both lookups are dereferenced unchecked, so the track and
    // the clip must exist.
    TimelineClip clip(const QString& trackId, const QString& clipId) const {
        return *session.project().timeline.trackById(trackId)->clipById(clipId);
    }
    // Starts at 0 after SetUp, which is why tests can compare it with plain counts. Tests that
    // edit during their own preparation take a baseline first.
    qsizetype steps() const { return session.history().undoStack.size(); }
};

TEST_F(PremiumEditorTimelineTest, OneDragOfACardIsOneUndoStep) {
    const QRectF card = overview()->cardRect(overlayTrack, overlayClip);
    ASSERT_FALSE(card.isEmpty());
    // 5 s to the right at 42 px/s, in many small moves.
    drag(lanes(), card.center(), card.center() + QPointF(210, 0), 20);
    // The clip began at 2 s and 210 px add 5 s.
    EXPECT_NEAR(clip(overlayTrack, overlayClip).startSeconds(), 7.0, 0.011);
    EXPECT_EQ(steps(), 1);
    // The move state must be gone after the release, or the next press would start on top of an
    // old gesture.
    EXPECT_FALSE(timeline->viewState().clipMove());

    // A second drag is a second step; undo takes back one drag at a time.
    const QRectF moved = overview()->cardRect(overlayTrack, overlayClip);
    // 84 px to the left take 2 s off, from 7 s to 5 s. The first undo must therefore return to 7 s
    // and the second to 2 s, not to some position passed on the way.
    drag(lanes(), moved.center(), moved.center() - QPointF(84, 0), 8);
    EXPECT_EQ(steps(), 2);
    session.undoTimelineEdit();
    EXPECT_NEAR(clip(overlayTrack, overlayClip).startSeconds(), 7.0, 0.011);
    session.undoTimelineEdit();
    EXPECT_NEAR(clip(overlayTrack, overlayClip).startSeconds(), 2.0, 1e-9);
}

TEST_F(PremiumEditorTimelineTest, ADragSnapsTheEndOntoThePlayhead) {
    session.setPlayhead(10.0);
    const QRectF card = overview()->cardRect(overlayTrack, overlayClip);
    // The 4 s clip at 2 s dragged by 3.9 s ends at 9.9 s: it snaps to end at 10.
    const QPointF from = card.center();
    // The events are sent one by one instead of through drag(), because the guide line can be read
    // only while the move is in progress.
    mouse(lanes(), QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    mouse(lanes(), QEvent::MouseMove, from + QPointF(3.9 * 42, 0), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(timeline->viewState().clipMove());
    EXPECT_EQ(timeline->viewState().clipMove()->current().guideSeconds, 10.0);
    mouse(lanes(), QEvent::MouseButtonRelease, from + QPointF(3.9 * 42, 0), Qt::LeftButton, Qt::NoButton);
    // 10 s minus the clip's 4 s length. The result is exact because the snap replaces the
    // pointer's 5.9 s.
    EXPECT_DOUBLE_EQ(clip(overlayTrack, overlayClip).startSeconds(), 6.0);
}

TEST_F(PremiumEditorTimelineTest, AStillPointerAtTheEdgeKeepsScrollingAndMovingInOneStep) {
    // Scrolled away from 0 so that there is room for the view to scroll back to the left.
    overview()->horizontalScrollBar()->setValue(100);
    const QRectF card = overview()->cardRect(overlayTrack, overlayClip);
    ASSERT_GT(card.center().x(), 86);
    const double startBefore = clip(overlayTrack, overlayClip).startSeconds();
    mouse(lanes(), QEvent::MouseButtonPress, card.center(), Qt::LeftButton, Qt::LeftButton);
    mouse(lanes(), QEvent::MouseMove, card.center() + QPointF(12, 0), Qt::NoButton, Qt::LeftButton);
    const QPointF left(100, card.center().y());  // inside the left 158 px, and it stays there
    mouse(lanes(), QEvent::MouseMove, left, Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(timeline->viewState().edgeAutoScrollActive());
    const double startAtEdge = clip(overlayTrack, overlayClip).startSeconds();
    // The start must still be above 0 here, or the ticks below would have no room to carry the
    // clip further left.
    ASSERT_GT(startAtEdge, 0.0);
    // The ticks are run by hand, so the test does not wait for a timer. No mouse event is sent
    // between them: the clip moves on because the content slides under a still pointer.
    for (int i = 0; i < 3; ++i) timeline->viewState().tickEdgeAutoScroll();
    EXPECT_LT(overview()->horizontalScrollBar()->value(), 100);
    EXPECT_LT(clip(overlayTrack, overlayClip).startSeconds(), startAtEdge);
    mouse(lanes(), QEvent::MouseButtonRelease, left, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(timeline->viewState().edgeAutoScrollActive());
    // The moves and the scroll ticks belong to one press and release, so together they make a
    // single undo step.
    EXPECT_EQ(steps(), 1);
    EXPECT_LT(clip(overlayTrack, overlayClip).startSeconds(), startBefore);
}

TEST_F(PremiumEditorTimelineTest, TrimHandlesOfASplitPieceTrimThatPieceInOneStep) {
    ASSERT_TRUE(session.splitClip(kMainVideoClip, kMainVideoTrack, 8));
    const QList<TimelineClip> pieces = session.project().timeline.trackById(kMainVideoTrack)->orderedClips();
    ASSERT_EQ(pieces.size(), 2);
    // Taken after the split, which is an edit of its own and must not be counted with the trim.
    const qsizetype before = steps();
    // Tapping the second piece selects it and shows its handles.
    const QRectF second = detail()->mainClipRect(pieces.at(1).id());
    // A one-step drag of no length is a tap. The handles are looked up after it because they
    // belong to the selected piece.
    drag(detail(), second.center(), second.center(), 1);
    const QRectF handle = detail()->trimHandleRect(Handle::end);
    ASSERT_FALSE(handle.isEmpty());
    EXPECT_NEAR(handle.center().x(), second.right() - 6, 1.0);  // at the piece's own end, not the video's

    // Two seconds off its end, in many small moves.
    drag(detail(), handle.center(), handle.center() - QPointF(84, 0), 12);
    const QList<TimelineClip> after = session.project().timeline.trackById(kMainVideoTrack)->orderedClips();
    // The first piece runs from 0 to 8 s and must stay untouched field by field. The second ran
    // from 8 to 20 s; 84 px off its end leave 18 s, with its start still at 8 s.
    EXPECT_EQ(after.at(0).fields(), pieces.at(0).fields());
    EXPECT_NEAR(after.at(1).effectiveTrimEnd(), 18.0, 1e-9);
    EXPECT_NEAR(after.at(1).trimStartSeconds(), 8.0, 1e-9);
    EXPECT_EQ(steps(), before + 1);
    EXPECT_FALSE(timeline->viewState().trim());
}

TEST_F(PremiumEditorTimelineTest, TheWholeVideoTrimsByItsRangeAndStopsHalfASecondShort) {
    const QRectF whole = detail()->mainClipRect(kMainVideoClip);
    drag(detail(), whole.center(), whole.center(), 1);
    const QRectF handle = detail()->trimHandleRect(Handle::start);
    ASSERT_FALSE(handle.isEmpty());
    // An unsplit video is trimmed through the timeline's trimRange: 42 px move its start from 0 to
    // 1 s.
    drag(detail(), handle.center(), handle.center() + QPointF(42, 0), 3);
    EXPECT_EQ(session.project().timeline.trimRange, (TimeRange{1, 20}));
    // The handle is looked up again because the first drag moved it. 5000 px would be about 119 s,
    // far past the end, so the start is held at 20 - 0.5 = 19.5 s.
    drag(detail(), detail()->trimHandleRect(Handle::start).center(),
         detail()->trimHandleRect(Handle::start).center() + QPointF(5000, 0), 3);
    EXPECT_EQ(session.project().timeline.trimRange, (TimeRange{19.5, 20}));
    EXPECT_EQ(steps(), 2);
}

TEST_F(PremiumEditorTimelineTest, TheMenuActsOnItsClipEvenWhenTheSelectionMoves) {
    const QString other = session.project().timeline.trackById(kMusicTrack)->clips().first().id();
    // Returns while the menu is still open, which lets the test change the selection before an
    // action is chosen. Opening it also selects the clip it was opened on.
    timeline->showClipContextMenu(overlayTrack, overlayClip, QPoint(10, 10));
    auto* menu = timeline->findChild<QMenu*>(QStringLiteral("timelineClipMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(session.project().timeline.selectedClipId, overlayClip);
    // Meanwhile the selection goes elsewhere.
    session.selectClip(other, kMusicTrack);
    QAction* remove = nullptr;
    for (QAction* a : menu->actions()) {
        // The action is found by its data, not its label. The label is checked apart, with the
        // shortcut text after the tab.
        if (a->data().toString() == QLatin1String("delete")) remove = a;
    }
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), "Eliminar\tSupr");
    remove->trigger();
    // The overlay clip goes although the music clip is now selected, so the menu keeps the ids it
    // was opened with.
    EXPECT_FALSE(session.timelineClipById(overlayClip).has_value());
    EXPECT_TRUE(session.project().timeline.trackById(kMusicTrack)->hasClip(other));
    menu->close();
}

TEST_F(PremiumEditorTimelineTest, AHeldCardTravelsToANewTrack) {
    const qsizetype tracksBefore = session.project().timeline.tracks.size();
    const QRectF card = overview()->cardRect(overlayTrack, overlayClip);
    mouse(lanes(), QEvent::MouseButtonPress, card.center(), Qt::LeftButton, Qt::LeftButton);
    // No move is sent: holding the press still while the event loop runs is what turns it into a
    // track drag.
    ASSERT_TRUE(waitUntil([&] { return timeline->viewState().trackDrag().has_value(); }));
    const QPointF target = overview()->newTrackLaneRect().center();
    mouse(lanes(), QEvent::MouseMove, target, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(timeline->viewState().trackDrag()->hoverTarget, TimelineViewState::kNewTrackTarget);
    mouse(lanes(), QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton);
    // The clip was its layer's only one, so the layer itself may be gone. Both outcomes pass, as
    // long as the old layer no longer holds the clip; for the same reason the track count below
    // may stay equal.
    const auto layer = session.project().timeline.trackById(overlayTrack);
    EXPECT_FALSE(layer && layer->hasClip(overlayClip));
    EXPECT_TRUE(session.timelineClipById(overlayClip).has_value());
    EXPECT_GE(session.project().timeline.tracks.size(), tracksBefore);
    EXPECT_FALSE(timeline->viewState().trackDrag());
    EXPECT_EQ(steps(), 1);
}

TEST_F(PremiumEditorTimelineTest, WhileBusyOnlyTappingSelects) {
    session.setBusy(true);
    const QRectF card = overview()->cardRect(overlayTrack, overlayClip);
    drag(lanes(), card.center(), card.center() + QPointF(200, 0));
    EXPECT_EQ(clip(overlayTrack, overlayClip).startSeconds(), 2.0);
    // A tap still changes the selection while busy, but neither gesture may leave an undo step or
    // a seek.
    drag(lanes(), card.center(), card.center(), 1);
    EXPECT_EQ(session.project().timeline.selectedClipId, overlayClip);
    timeline->showClipContextMenu(overlayTrack, overlayClip, QPoint(10, 10));
    EXPECT_EQ(timeline->findChild<QMenu*>(QStringLiteral("timelineClipMenu")), nullptr);
    EXPECT_EQ(steps(), 0);
    EXPECT_TRUE(seeks.isEmpty());
}

TEST_F(PremiumEditorTimelineTest, ZoomKeepsTheTimeUnderTheAnchor) {
    detail()->setScrollOffset(300);
    const double width = detail()->width() - 86.0;
    // The time in the middle of the view is (offset + width / 2) / 42. With a width of 1000 that
    // is 800 / 42, about 19.05 s; at zoom 2 the offset must become 1100 so that 1600 / 84 gives
    // the same time. The tolerance is one pixel at the new scale.
    const double middleBefore = (detail()->scrollOffset() + width / 2) / 42.0;
    timeline->viewState().changeZoom(2.0);
    QApplication::processEvents();
    EXPECT_EQ(session.state().ui.audioTimelineZoom, 2.0);
    EXPECT_NEAR((detail()->scrollOffset() + width / 2) / 84.0, middleBefore, 1.0 / 84);
}

}  // namespace
}  // namespace vorela

namespace vorela {
namespace {

// The screen asks which lane lies under a dropped file: both the overview's
// lanes and the detailed editor's rows answer, anything else is no lane.
TEST_F(PremiumEditorTimelineTest, TellsTheTrackUnderAPointOfEitherView) {
    // laneRect is in viewport coordinates while trackIdAt expects the timeline's own, hence the
    // mapping.
    const auto onOverview = [&](const QString& trackId) {
        return lanes()->mapTo(timeline.get(), overview()->laneRect(trackId).center().toPoint());
    };
    EXPECT_EQ(timeline->trackIdAt(onOverview(overlayTrack)), overlayTrack);
    EXPECT_EQ(timeline->trackIdAt(onOverview(kMainVideoTrack)), kMainVideoTrack);
    EXPECT_EQ(timeline->trackIdAt(QPoint(4, 4)), QString());
    EXPECT_EQ(timeline->trackIdAt(QPoint(-10, 5000)), QString());

    QStringList rows;
    // Samples the detail view's middle column every 4 px, so the test does not depend on where a
    // row sits, just on both tracks being found somewhere.
    for (int y = 0; y < detail()->height(); y += 4)
        rows << timeline->trackIdAt(detail()->mapTo(timeline.get(), QPoint(detail()->width() / 2, y)));
    EXPECT_TRUE(rows.contains(kMainVideoTrack));
    EXPECT_TRUE(rows.contains(overlayTrack));
}

TEST_F(PremiumEditorTimelineTest, AVideoFileDroppedOnALayerJoinsItAndASoundBecomesTheMusic) {
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("nueva.mp4"));
    const QString sound = dir.filePath(QStringLiteral("voz.mp3"));
    ASSERT_TRUE(test::makeTestClip(video, 160, 90, 1));
    ASSERT_TRUE(test::makeTone(sound, 2));
    // Sends the enter before the drop, as Qt does for a real drag. The events hold a pointer to
    // the mime data, so it has to live until both have been handled.
    const auto dropAt = [&](const QString& file, QPointF at) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lanes(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lanes(), &drop);
    };
    const qsizetype layerClips = session.project().timeline.trackById(overlayTrack)->clips().size();
    dropAt(video, overview()->laneRect(overlayTrack).center());
    // Importing finishes after the drop event returns, so the result is awaited rather than read
    // at once.
    ASSERT_TRUE(waitUntil([&] { return session.project().timeline.trackById(overlayTrack)->clips().size() > layerClips; }));

    dropAt(sound, overview()->laneRect(kMainVideoTrack).center());
    // The sound lands on the main video's lane and still becomes the music. Waiting for busy to
    // clear as well keeps the refusal below from being caused by an unfinished import.
    ASSERT_TRUE(waitUntil([&] { return session.project().audio.musicFile == sound && !session.state().ui.busy; }));

    // Something that is neither is refused.
    const QString text = dir.filePath(QStringLiteral("notas.txt"));
    QFile(text).open(QIODevice::WriteOnly);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(text)});
    QDragEnterEvent enter(QPoint(300, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Starting from ignored means that isAccepted() can turn true only if a handler accepts the
    // event.
    enter.ignore();
    QApplication::sendEvent(lanes(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

}  // namespace
}  // namespace vorela
