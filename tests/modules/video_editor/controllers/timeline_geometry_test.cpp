#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "modules/video_editor/controllers/timeline_geometry.h"

namespace vorela::timeline_geometry {
namespace {

TEST(TimelineFormatTest, MinutesAndSecondsNeverShowSixtySeconds) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "0:00"},       {75.4, "1:15"},   {59.4, "0:59"},  {59.6, "1:00"},   {59.5, "1:00"},
        {119.7, "2:00"},   {3600, "60:00"},  {-5, "-0:05"},   {-0.2, "0:00"},
        {std::numeric_limits<double>::infinity(), "0:00"},    {std::nan(""), "0:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(fmt(c.seconds), c.text) << c.seconds;
}

TEST(TimelineFormatTest, PreciseTimeCutsTheTenthsAfterRoundingToMilliseconds) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {59.96, "0:59.9"}, {75.46, "1:15.4"}, {59.9996, "1:00.0"}, {0.0994, "0:00.0"}, {0.0996, "0:00.1"},
        {600.05, "10:00.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(fmtPrecise(c.seconds), c.text) << c.seconds;
}

TEST(TimelineFormatTest, ZoomLabelHasOneDecimalFromOneAndTwoBelow) {
    EXPECT_EQ(zoomLabel(1.0), "1.0x");
    EXPECT_EQ(zoomLabel(0.8), "0.80x");
    EXPECT_EQ(zoomLabel(24 * 1.25), "24.0x");  // clamped
    EXPECT_EQ(zoomLabel(0.1), "0.25x");
    EXPECT_EQ(scaleForZoom(2), 84);
}

TEST(TimelineRulerTest, StepFollowsTheScaleAndLabelsEveryFewTicks) {
    const struct {
        double scale, step;
        int every;
    } cases[] = {
        {1008, 0.1, 4}, {500, 0.1, 4}, {499, 0.25, 4}, {240, 0.25, 4}, {120, 0.5, 4}, {119.9, 1, 2},
        {48, 1, 2},     {47, 2, 2},    {22, 2, 2},     {21.9, 5, 2},   {10.5, 5, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rulerStep(c.scale), c.step) << c.scale;
        EXPECT_EQ(rulerLabelEvery(rulerStep(c.scale)), c.every) << c.scale;
    }
    EXPECT_EQ(rulerLabel(75, 1), "1:15");
    EXPECT_EQ(rulerLabel(0.5, 0.25), "0.50");
    EXPECT_EQ(rulerLabel(2.0000000001, 0.1), "2");
}

TEST(TimelineExtentTest, SpanAndWorkspace) {
    // 1000 px at zoom 1 show 47.6 s; a screen is at least 60 s of room.
    EXPECT_DOUBLE_EQ(timelineSpan(1000, 42, 30, 90), 90);
    EXPECT_DOUBLE_EQ(timelineSpan(1000, 42, 30, 0), 90);
    EXPECT_DOUBLE_EQ(timelineSpan(4200, 42, 30, 0), 230);  // two screens of 100 s
    EXPECT_DOUBLE_EQ(timelineSpan(1000, 42, 0, 0), 61);    // an empty project counts as 1 s
    EXPECT_DOUBLE_EQ(contentWidth(1000, 42, 90), 90 * 42 + 24);
    EXPECT_DOUBLE_EQ(contentWidth(5000, 42, 90), 5000);

    EXPECT_EQ(initialWorkspace(10), 70);
    EXPECT_EQ(initialWorkspace(0), 60);
    const struct {
        double workspace, x, result;
    } grow[] = {
        {90, 90.4, 90},  // within half a second: unchanged
        {90, 91, 120},   // rounded up to a multiple of 30
        {90, 20, 90},    {0, 10, 60}, {120, 151, 180},
    };
    for (const auto& g : grow) EXPECT_EQ(extendWorkspaceTo(g.workspace, g.x), g.result) << g.x;
}

TEST(TimelineEdgeScrollTest, SpeedRampsTowardsEitherEdge) {
    const struct {
        double x, speed;
    } cases[] = {
        {157.9, -4.0 - 22.0 * 0.1 / 72}, {158, 0}, {500, 0}, {86, -26}, {0, -26}, {-40, -26},
        {122, -15},                       {928, 0}, {964, 15}, {1000, 26}, {1200, 26},
    };
    for (const auto& c : cases) EXPECT_NEAR(edgeScrollDelta(c.x, 1000), c.speed, 1e-9) << c.x;
}

TEST(TimelineZoomTest, TheTimeUnderTheAnchorStaysPut) {
    // Viewport of 600 px scrolled to 420 px at zoom 1: the middle shows 17.14 s.
    const ZoomAnchor middle = zoomAnchor(1, 420, 600, 200);
    EXPECT_DOUBLE_EQ(middle.x, 300);
    EXPECT_DOUBLE_EQ(middle.seconds, 720.0 / 42);
    const double offset = anchoredScrollOffset(middle, 2, 1e6);
    EXPECT_NEAR((offset + middle.x) / scaleForZoom(2), middle.seconds, 1e-9);

    // Given anchors are clamped: x to the viewport, time to the maximum.
    const ZoomAnchor given = zoomAnchor(1, 0, 600, 30, 45.0, 900.0);
    EXPECT_EQ(given.x, 600);
    EXPECT_EQ(given.seconds, 30);
    // A collapsed editor has no viewport: the anchor is at x 0.
    EXPECT_EQ(zoomAnchor(1, 0, 0, 30).x, 0);
    // The offset stays inside the scroll range.
    EXPECT_EQ(anchoredScrollOffset({1, 300}, 1, 1000), 0);
    EXPECT_EQ(anchoredScrollOffset({100, 0}, 4, 1000), 1000);
}

TEST(TimelineFollowTest, PlayheadIsBroughtBackToTheComfortableMiddle) {
    // Playhead at 10 s, zoom 1, viewport 600 from 0: x = 506 > 432 → 254.
    EXPECT_DOUBLE_EQ(*followPlayheadOffset(1, 10, 60, 600, 0, 5000), 254);
    // Inside the middle band: nothing.
    EXPECT_FALSE(followPlayheadOffset(1, 5, 60, 600, 0, 5000));
    // Left of 18 %: back to 18 %.
    EXPECT_DOUBLE_EQ(*followPlayheadOffset(1, 10, 60, 600, 500, 5000), 506 - 108);
    // Clamped to the range, and no move under 1.5 px.
    EXPECT_DOUBLE_EQ(*followPlayheadOffset(1, 10, 60, 600, 0, 100), 100);
    EXPECT_FALSE(followPlayheadOffset(1, 10, 60, 600, 99, 100));
    // The playhead is clamped to the composition.
    EXPECT_EQ(followPlayheadOffset(1, 500, 10, 600, 0, 1e6), followPlayheadOffset(1, 10, 10, 600, 0, 1e6));
}

TEST(TimelineScrollHandleTest, ThumbFollowsTheOffsetAndPointer) {
    const ScrollHandleGeometry g = scrollHandleGeometry(500, 2000, 750, 1500, true);
    EXPECT_DOUBLE_EQ(g.thumbWidth, 125);
    EXPECT_DOUBLE_EQ(g.thumbX, 750.0 / 1500 * 375);
    EXPECT_DOUBLE_EQ(scrollHandleGeometry(500, 1e6, 0, 1e6, true).thumbWidth, 54);  // never thinner than 54
    EXPECT_DOUBLE_EQ(scrollHandleGeometry(500, 400, 0, 0, false).thumbWidth, 500);
    // A tap puts the thumb's centre under the pointer.
    EXPECT_DOUBLE_EQ(scrollHandleJump(250, 500, 125, 1500), (250 - 62.5) / 375 * 1500);
    EXPECT_DOUBLE_EQ(scrollHandleJump(0, 500, 125, 1500), 0);
    EXPECT_DOUBLE_EQ(scrollHandleJump(500, 500, 125, 1500), 1500);
    EXPECT_DOUBLE_EQ(scrollHandleDrag(100, 37.5, 500, 125, 1500), 250);
}

TEST(TimelineWaveformTest, OneBarEveryFivePixels) {
    std::vector<double> peaks(1000, 0.5);
    peaks[999] = 2.0;  // out of range: clamped to 1
    const int n = waveformBarCount(int(peaks.size()), 200);
    EXPECT_EQ(n, 40);
    const WaveformBar first = waveformBar(peaks.data(), 1000, 0, n, 200, 28);
    EXPECT_DOUBLE_EQ(first.centerX, 0.5 * (186.0 / 40) + 7);
    EXPECT_DOUBLE_EQ(first.height, 0.5 * 28 * 0.78);
    EXPECT_DOUBLE_EQ(waveformBar(peaks.data(), 1000, n - 1, n, 200, 28).height, 28 * 0.78);
    // Fewer peaks than room: one bar per peak; a silent peak still shows 3 px.
    const double quiet[] = {0.0, 1.0};
    EXPECT_EQ(waveformBarCount(2, 200), 2);
    EXPECT_EQ(waveformBar(quiet, 2, 0, 2, 200, 28).height, 3);
    EXPECT_EQ(waveformBarCount(0, 200), 1);
}

}  // namespace
}  // namespace vorela::timeline_geometry

namespace vorela::timeline_geometry {
namespace {

TEST(TimelineFilmstripTest, APieceShowsTheFramesOfItsOwnPart) {
    const QStringList frames = {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9"};  // one per second of 10
    EXPECT_EQ(framesInWindow(frames, 10, 0, 10), frames);
    EXPECT_EQ(framesInWindow(frames, 10, 6, 10).join(','), "f6,f7,f8,f9");
    EXPECT_EQ(framesInWindow(frames, 10, 4.6, 4.9).join(','), "f4");  // none inside: the nearest
    EXPECT_EQ(framesInWindow({}, 10, 0, 10), QStringList());
    EXPECT_EQ(framesInWindow(frames, 0, 0, 10), frames);  // unknown length: all of them
}

}  // namespace
}  // namespace vorela::timeline_geometry
