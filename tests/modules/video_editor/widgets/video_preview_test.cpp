/*
 * Drives the preview widget with synthetic mouse and wheel events and checks what reaches the
 * editor session: clip position and scale, selection, undo steps and censor drafts. Each fixture
 * test starts with session, playback controller and preview wired together and playback standing
 * inside the overlay's time range. Gestures start from rectangles computed out of the current
 * composition, so expected values follow from pixels divided by the 800 × 450 video size. Two
 * tests render the widget into an image and sample its pixels; a separate test covers the clock
 * text.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QImage>
#include <QPainter>
#include <QWheelEvent>

#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/controllers/playback_layer_geometry.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/preview/premium_playback_bar.h"
#include "modules/video_editor/widgets/preview/video_preview.h"
#include "support/fakes/fake_services.h"
#include "support/input_events.h"

namespace vorela {
namespace {

using namespace vorela::timeline_ids;

// A 16:9 preview of a 20 s video with one overlay layer from 0 s to 10 s.
class VideoPreviewTest : public ::testing::Test {
protected:
    // Members are built top to bottom and destroyed in reverse: the fakes exist before the
    // session, and the preview goes before the playback controller and session it was given.
    test::ScopedFakeServices fakes;
    EditorSession session;
    PlaybackController playback{session};
    VideoPreview preview{session, playback};
    QString overlayId;
    QString overlayTrack;

    void SetUp() override {
        fakes.video->durationMs = 20'000;
        EditorProject p;
        p.video.sourceVideo = QStringLiteral("/videos/viaje.mp4");
        p.video.durationSeconds = 20;
        p.timeline.trimRange = {0, 20};
        session.replaceProject(p);
        session.perform([&](EditorProject& p) {
            overlayId = p.timeline.addSecondaryVideo(true, QStringLiteral("/videos/capa.mp4"), std::nullopt, 10, 0);
        });
        QCoro::waitFor(session.reconcileTimelineVideoRuntime());
        for (const TimelineTrack& t : session.project().timeline.tracks)
            if (t.clipById(overlayId)) overlayTrack = t.id();
        preview.resize(812, 462);  // a 800 × 450 video rectangle
        // One second lies inside the overlay's 0 to 10 s, so the composition holds a layer;
        // layerRect takes the first one and needs the list to be non-empty.
        playback.previewAt(1);
        ASSERT_EQ(preview.composition().layers().size(), 1);
    }

    TimelineClip overlay() const { return *session.timelineClipById(overlayId); }
    QRectF layerRect() { return preview.composition().geometryFor(preview.composition().layers().first(), preview.videoRect()); }
    // Sends one press, evenly spaced moves and a release. The last move has i == steps and lands
    // on the target. With 12 steps over -40 px each move covers about 3.3 px, so a test can tell
    // one undo step per gesture from one per move.
    void drag(QPointF from, QPointF to, int steps) {
        test::sendMouse(&preview, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= steps; ++i)
            test::sendMouse(&preview, QEvent::MouseMove, from + (to - from) * (double(i) / steps), Qt::LeftButton);
        test::sendMouse(&preview, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
};

TEST_F(VideoPreviewTest, OneMoveOfALayerIsOneUndoStepAndStopsAtTheEdge) {
    const TimelineClip before = overlay();
    const qsizetype steps = session.history().undoStack.size();
    const QRectF video = preview.videoRect();
    ASSERT_EQ(video.size(), QSizeF(800, 450));
    const QPointF grab = layerRect().center();

    drag(grab, grab + QPointF(-40, -30), 12);
    EXPECT_EQ(session.history().undoStack.size(), steps + 1);
    // Positions are fractions of the video: 40 px of 800 is 0.05 and 30 px of 450 is about 0.067.
    EXPECT_NEAR(overlay().positionX(), before.positionX() - 40.0 / 800, 1e-9);
    EXPECT_NEAR(overlay().positionY(), before.positionY() - 30.0 / 450, 1e-9);
    EXPECT_EQ(session.project().timeline.selectedClipId, overlayId);

    // A second gesture is a second step; dragged far past the right edge the
    // layer stops with its side on the edge.
    drag(layerRect().center(), layerRect().center() + QPointF(2000, 0), 5);
    EXPECT_EQ(session.history().undoStack.size(), steps + 2);
    // positionX is the layer's centre and scale its width as a fraction of the video, so a layer
    // of scale 0.4 would stop at 1 - 0.2 = 0.8.
    EXPECT_NEAR(overlay().positionX(), 1 - overlay().scale() / 2, 1e-9);
    EXPECT_NEAR(layerRect().right(), video.right(), 1e-6);

    session.undoTimelineEdit();
    session.undoTimelineEdit();
    EXPECT_DOUBLE_EQ(overlay().positionX(), before.positionX());
    EXPECT_DOUBLE_EQ(overlay().positionY(), before.positionY());
}

TEST_F(VideoPreviewTest, ScalingByTheHandleOrTheWheelIsOneStepAndStaysInItsRange) {
    const qsizetype steps = session.history().undoStack.size();
    const QRectF r = layerRect();
    const QPointF handle = r.bottomRight() - QPointF(6, 6);
    // Pulled towards the centre: never below the smallest scale.
    drag(handle, r.center() + QPointF(1, 1), 10);
    EXPECT_EQ(session.history().undoStack.size(), steps + 1);
    EXPECT_DOUBLE_EQ(overlay().scale(), kMinimumLayerScale);

    // Three wheel notches in a row make one step; growth stops at the fit scale.
    for (int i = 0; i < 30; ++i) {
        // An angle delta of 120 is one wheel notch. The layer's rectangle is read again for every
        // event because the previous notch may have changed its size.
        QWheelEvent wheel(layerRect().center(), preview.mapToGlobal(layerRect().center()), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&preview, &wheel);
    }
    // Counted from before both gestures: one step for the handle drag, one for the whole run of
    // notches.
    EXPECT_EQ(session.history().undoStack.size(), steps + 2);
    EXPECT_DOUBLE_EQ(overlay().scale(), 1.0);  // a 16:9 layer on a 16:9 video fits at full width
}

TEST_F(VideoPreviewTest, ALockedLayerCannotBeGrabbed) {
    session.perform([&](EditorProject& p) {
        TimelineClipFields f = overlay().fields();
        f.locked = true;
        p.timeline.updateClip(TimelineClip(f), overlayTrack);
    });
    ASSERT_TRUE(overlay().locked());
    // Counted after the locking edit, so that edit cannot be mistaken for a step made by the drag.
    const qsizetype steps = session.history().undoStack.size();
    const double x = overlay().positionX();
    drag(layerRect().center(), layerRect().center() + QPointF(-100, 0), 4);
    EXPECT_EQ(session.history().undoStack.size(), steps);
    EXPECT_DOUBLE_EQ(overlay().positionX(), x);
}

TEST_F(VideoPreviewTest, DrawingACensorAreaOnThePreviewClipsItToTheVideo) {
    // A copy from before drawing, compared at the end: the drawn area lives in the draft only and
    // the clip itself stays unchanged.
    const TimelineClip main = *session.timelineClipById(kMainVideoClip);
    session.selectClip(kMainVideoClip, kMainVideoTrack);
    session.openCensorMenu();
    session.enableManualCensor();
    ASSERT_TRUE(session.drafts().censor && session.drafts().censor->manualCensorDrawing);
    const QRectF video = preview.videoRect();
    const qsizetype steps = session.history().undoStack.size();

    drag(video.topLeft() + QPointF(100, 50), video.topLeft() + QPointF(103, 52), 2);  // 3 px: nothing
    EXPECT_TRUE(session.drafts().censor->manualCensorAreas.isEmpty());

    // Over the layer: drawing wins over the layer's gestures, and a drag
    // past the bottom right ends on the video's edge.
    drag(layerRect().center(), video.bottomRight() + QPointF(60, 60), 6);
    ASSERT_EQ(session.drafts().censor->manualCensorAreas.size(), 1);
    // The area is stored in fractions of the video. The drag began at the layer's centre, so left
    // and top equal the layer's position; the end lay 60 px outside and is cut to 1.0.
    const FractionRect r = session.drafts().censor->manualCensorAreas.first().rect();
    EXPECT_NEAR(r.left, overlay().positionX(), 1e-9);
    EXPECT_NEAR(r.top, overlay().positionY(), 1e-9);
    EXPECT_NEAR(r.right, 1.0, 1e-9);
    EXPECT_NEAR(r.bottom, 1.0, 1e-9);
    EXPECT_EQ(session.history().undoStack.size(), steps);
    EXPECT_EQ(overlay().positionX(), TimelineClip().positionX());
    EXPECT_EQ(*session.timelineClipById(kMainVideoClip), main);
}

TEST_F(VideoPreviewTest, PaintsTheFrameTheLayerAndTheCensorAreas) {
    // The main player's frame is grey, the layer's too; the checkerboard of
    // a censor area is drawn over the picture.
    session.selectClip(kMainVideoClip, kMainVideoTrack);
    session.openCensorMenu();
    session.enableManualCensor();
    const QRectF video = preview.videoRect();
    drag(video.topLeft() + QPointF(10, 10), video.topLeft() + QPointF(130, 130), 3);
    QImage image(preview.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    preview.render(painter);
    painter.end();
    if (qEnvironmentVariableIsSet("PV_SAVE")) image.save("/tmp/pv_preview.png");
    ASSERT_EQ(session.drafts().censor->manualCensorAreas.size(), 1);
    // This point is at (200, 225) inside the video, outside the censor area that ends at 130 px,
    // so it shows plain picture.
    const QColor picture = image.pixelColor(video.center().toPoint() - QPoint(200, 0));
    EXPECT_NEAR(picture.red(), 160, 12) << "the fake player's grey frame";
    // Neighbouring cells differ in brightness.
    const int cell = 13;
    const QPoint first = (video.topLeft() + QPointF(14, 66)).toPoint();  // below the label
    const QPoint next = first + QPoint(cell, 0);
    EXPECT_GT(std::abs(image.pixelColor(first).lightness() - image.pixelColor(next).lightness()), 60);
}

// An area drawn on the main picture stays on what it covered: after the
// clip is turned half a circle the preview shows it in the opposite corner,
// as the export pixelates it.
TEST_F(VideoPreviewTest, ACensorAreaTurnsWithItsClipOnThePreview) {
    session.selectClip(kMainVideoClip, kMainVideoTrack);
    session.openCensorMenu();
    session.enableManualCensor();
    const QRectF video = preview.videoRect();
    drag(video.topLeft() + QPointF(10, 10), video.topLeft() + QPointF(130, 130), 3);
    QCoro::waitFor(session.applyManualCensorVideo());
    ASSERT_EQ(session.timelineClipById(kMainVideoClip)->censorAreas().size(), 1);
    // Renders the preview afresh on each call and returns the brightness range over 14 samples in
    // a 39 px row. A checkerboard gives a wide range, flat grey a narrow one.
    const auto lightnessSpread = [&](QPointF at) {
        QImage image(preview.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        preview.render(painter);
        painter.end();
        int lowest = 255, highest = 0;
        for (int dx = 0; dx < 40; dx += 3) {
            const int l = image.pixelColor((at + QPointF(dx, 0)).toPoint()).lightness();
            lowest = std::min(lowest, l);
            highest = std::max(highest, l);
        }
        return highest - lowest;
    };
    const QPointF topLeft = video.topLeft() + QPointF(60, 90);
    // The drawn area covers 10 to 130 px on both axes. Turned by half a circle in 800 × 450 it
    // covers x 670 to 790 and y 320 to 440, which contains this row starting at (700, 360).
    const QPointF bottomRight = video.bottomRight() - QPointF(100, 90);
    EXPECT_GT(lightnessSpread(topLeft), 60);
    EXPECT_LT(lightnessSpread(bottomRight), 20);

    session.selectClip(kMainVideoClip, kMainVideoTrack);
    session.rotate180();
    EXPECT_LT(lightnessSpread(topLeft), 20);
    EXPECT_GT(lightnessSpread(bottomRight), 60);
}

TEST(PlaybackClockText, WholeSecondsNeverShowSixty) {
    // Fractions are cut off, not rounded: 59.6 stays 0:59, and 80.2 gives one minute and 20
    // seconds. Negative times show as 0:00.
    const std::pair<double, const char*> cases[] = {
        {0, "0:00"}, {5.9, "0:05"}, {59.6, "0:59"}, {60, "1:00"}, {80.2, "1:20"}, {3599.99, "59:59"}, {-3, "0:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(playbackClock(seconds), text) << seconds;
}

}  // namespace
}  // namespace vorela
