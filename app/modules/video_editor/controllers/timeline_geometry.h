#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vorela::timeline_geometry {

// The timeline's time axis: 42 pixels per second at zoom 1, time drawn from
// the left edge of the time area at 0 s, a track-label column to its left.
inline constexpr double kPixelsPerSecond = 42.0;
inline constexpr double kMinZoom = 0.25;
inline constexpr double kMaxZoom = 24.0;
inline constexpr double kZoomStep = 1.25;
inline constexpr int kLabelColumnWidth = 86;
inline constexpr int kRulerHeight = 22;
inline constexpr int kLaneHeight = 40;

double clampZoom(double zoom);
// Pixels per second at that zoom (clamped).
double scaleForZoom(double zoom);
// "1.0x" from zoom 1 up, "0.80x" below.
QString zoomLabel(double zoom);

// Minutes and whole seconds ("1:15" for 75.4). The seconds are rounded
// before they are split, so 59.6 reads "1:00". Infinite or undefined
// values count as 0; negative times carry a sign.
QString fmt(double seconds);
// Minutes, seconds and cut tenths of the value rounded to milliseconds
// ("1:15.4" for 75.46, "0:59.9" for 59.96).
QString fmtPrecise(double seconds);

// --- Ruler -----------------------------------------------------------------
// Seconds between ticks for a scale in pixels per second.
double rulerStep(double pixelsPerSecond);
// Every how many ticks a label is written.
int rulerLabelEvery(double step);
// The label of the tick at t seconds: fmt for steps of a second or more,
// else the seconds with two decimals (none when whole).
QString rulerLabel(double t, double step);

// --- Extent ----------------------------------------------------------------
// Seconds the time area shows: at least 60, the composition plus a screen
// or two of room, never less than the workspace.
double timelineSpan(double availableWidth, double pixelsPerSecond, double compositionSeconds,
                    double workspaceSeconds);
// Width of the scrolling content for that span.
double contentWidth(double availableWidth, double pixelsPerSecond, double spanSeconds);
// The workspace grown to reach x (at least 60 s), in steps of 30 s; the
// workspace unchanged when x is within half a second of it.
double extendWorkspaceTo(double workspaceSeconds, double x);
// The starting workspace for a composition.
double initialWorkspace(double compositionSeconds);
// The overview grows its workspace by a minute once a scroll lands this
// close (pixels) to the right end.
inline constexpr double kWorkspaceGrowMargin = 140.0;

// --- Edge auto-scroll --------------------------------------------------------
// Pixels per 16 ms tick for a pointer at x in a view w pixels wide:
// negative near the left edge (within 158 px, labels included), positive
// within 72 px of the right edge, 4 to 26 px faster towards the edge.
double edgeScrollDelta(double x, double viewWidth);
inline constexpr double kEdgeScrollMinimum = 0.1;
inline constexpr int kEdgeScrollIntervalMs = 16;

// --- Zoom anchoring ----------------------------------------------------------
struct ZoomAnchor {
    double seconds = 0;  // time that stays under the anchor
    double x = 0;        // viewport x of the anchor
};
// Anchor for a zoom change: x given or the middle of the viewport (clamped
// to it); time given or the time under x at the current zoom, clamped to
// [0, maxSeconds].
ZoomAnchor zoomAnchor(double currentZoom, double scrollOffset, double viewportWidth, double maxSeconds,
                      std::optional<double> anchorSeconds = {}, std::optional<double> anchorX = {});
// The scroll offset that keeps the anchor's time under its x at newZoom,
// clamped to [0, maxScroll].
double anchoredScrollOffset(const ZoomAnchor& anchor, double newZoom, double maxScroll);

// --- Following the playhead --------------------------------------------------
// The offset that brings the playhead back into the viewport's comfortable
// middle, or none when it is already there (or the change is under 1.5 px).
std::optional<double> followPlayheadOffset(double zoom, double playheadSeconds, double compositionSeconds,
                                           double viewportWidth, double scrollOffset, double maxScroll);

// --- Scroll handle -------------------------------------------------------------
struct ScrollHandleGeometry {
    double thumbWidth = 54;
    double thumbX = 0;
};
// Thumb of the handle for a track `trackWidth` wide, content contentWidth
// wide, scrolled to offset of maxScroll.
ScrollHandleGeometry scrollHandleGeometry(double trackWidth, double contentWidth, double offset, double maxScroll,
                                          bool active);
// The offset that puts the thumb's centre under x.
double scrollHandleJump(double x, double trackWidth, double thumbWidth, double maxScroll);
// The offset after dragging the thumb by dx.
double scrollHandleDrag(double offset, double dx, double trackWidth, double thumbWidth, double maxScroll);

// --- Waveform bars -----------------------------------------------------------
struct WaveformBar {
    double centerX = 0;
    double height = 0;
};
// Number of bars for peakCount peaks in a box w wide (one every 5 px).
int waveformBarCount(int peakCount, double width);
// Bar i of n over peaks, in a box w by h.
WaveformBar waveformBar(const double* peaks, int peakCount, int i, int n, double width, double height);

// --- Filmstrip -----------------------------------------------------------------
// The frames of a filmstrip spread evenly over a source sourceSeconds long
// that fall inside [trimStart, trimEnd] (a piece of a split video shows its
// own part); the nearest frame when none does.
QStringList framesInWindow(const QStringList& frames, double sourceSeconds, double trimStart, double trimEnd);

}  // namespace vorela::timeline_geometry
