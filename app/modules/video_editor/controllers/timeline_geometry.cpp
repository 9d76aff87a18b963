/*
 * Turns seconds into pixels and back for the timeline, and derives ruler ticks, scroll offsets,
 * handle positions, waveform bars and filmstrip frames from them, as functions that depend on
 * their arguments alone. Zoom is clamped before it becomes a scale, so dividing by that scale
 * cannot divide by zero. A zoom change takes two steps: zoomAnchor runs with the old zoom and
 * offset, then anchoredScrollOffset turns its answer into an offset at the new zoom.
 */
#include "modules/video_editor/controllers/timeline_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorela::timeline_geometry {

namespace {

// std::clamp without its precondition: an empty range gives the low end,
// NaN gives the low end.
double clampTo(double v, double lo, double hi) {
    // Comparisons with NaN are false, so the negated test sends NaN to lo, where a plain v < lo
    // would let it through.
    if (!(v >= lo)) return lo;
    return v > hi ? std::max(lo, hi) : v;
}

double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

double clampZoom(double zoom) { return clampTo(finiteOrZero(zoom), kMinZoom, kMaxZoom); }

double scaleForZoom(double zoom) { return clampZoom(zoom) * kPixelsPerSecond; }

QString zoomLabel(double zoom) {
    const double z = clampZoom(zoom);
    return QString::number(z, 'f', z >= 1.0 ? 1 : 2) + QLatin1Char('x');
}

QString fmt(double seconds) {
    const double x = finiteOrZero(seconds);
    const qint64 whole = qint64(std::llround(std::fabs(x)));
    // The sign depends on the rounded value: -0.4 rounds to 0 and reads "0:00", not "-0:00".
    const QString sign = (x < 0 && whole > 0) ? QStringLiteral("-") : QString();
    return sign + QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString fmtPrecise(double seconds) {
    const double x = finiteOrZero(seconds);
    const qint64 ms = qint64(std::llround(std::fabs(x) * 1000.0));
    // The sign needs at least one tenth to show: -0.05 gives 50 ms and reads "0:00.0", while -0.1
    // reads "-0:00.1".
    const QString sign = (x < 0 && ms >= 100) ? QStringLiteral("-") : QString();
    const qint64 wholeSeconds = ms / 1000;
    return sign + QStringLiteral("%1:%2.%3")
                      .arg(wholeSeconds / 60)
                      .arg(wholeSeconds % 60, 2, 10, QLatin1Char('0'))
                      .arg((ms % 1000) / 100);
}

// The steps keep ticks at least 44 pixels apart over the allowed zoom range. Zoom 1 gives 42
// pixels per second, so a tick every 2 s, 84 pixels apart.
double rulerStep(double pixelsPerSecond) {
    if (pixelsPerSecond >= 500) return 0.1;
    if (pixelsPerSecond >= 240) return 0.25;
    if (pixelsPerSecond >= 120) return 0.5;
    if (pixelsPerSecond >= 48) return 1.0;
    if (pixelsPerSecond >= 22) return 2.0;
    return 5.0;
}

int rulerLabelEvery(double step) { return step >= 1.0 ? 2 : 4; }

QString rulerLabel(double t, double step) {
    if (step >= 1.0) return fmt(t);
    // Rounding first removes the error of multiplied steps, so a tick at 3.0000000000000004 is
    // recognised as whole and reads "3".
    const double rounded = std::round(t * 100.0) / 100.0;
    if (std::fabs(rounded - std::round(rounded)) < 1e-9) return QString::number(qint64(std::llround(rounded)));
    return QString::number(rounded, 'f', 2);
}

double timelineSpan(double availableWidth, double pixelsPerSecond, double compositionSeconds,
                    double workspaceSeconds) {
    const double w = std::max(1.0, availableWidth);
    const double p = pixelsPerSecond > 0 ? pixelsPerSecond : kPixelsPerSecond;
    // Room for two widths of time at this scale: 2100 pixels at 42 per second give 100 s, so a 30
    // s composition spans 130 s.
    const double visible = std::max(60.0, 2.0 * w / p);
    const double span = std::max(60.0, std::max(1.0, finiteOrZero(compositionSeconds)) + visible);
    return std::max(span, finiteOrZero(workspaceSeconds));
}

double contentWidth(double availableWidth, double pixelsPerSecond, double spanSeconds) {
    return std::max(std::max(1.0, availableWidth), spanSeconds * pixelsPerSecond + 24.0);
}

double extendWorkspaceTo(double workspaceSeconds, double x) {
    const double target = std::max(finiteOrZero(x), 60.0);
    // Growth starts beyond half a second and the result never shrinks: with a workspace of 90, x =
    // 90.4 keeps 90 and x = 91 gives 120.
    if (target <= workspaceSeconds + 0.5) return workspaceSeconds;
    return std::ceil(target / 30.0) * 30.0;
}

double initialWorkspace(double compositionSeconds) {
    return std::max(60.0, finiteOrZero(compositionSeconds) + 60.0);
}

double edgeScrollDelta(double x, double viewWidth) {
    constexpr double kLeftZone = 158.0;
    constexpr double kRightZone = 72.0;
    constexpr double kRamp = 72.0;
    // Full speed is reached 72 pixels into the zone, at x = 86, where the label column ends; x =
    // 122 is halfway and gives -15. This side is tested first, so it wins where the zones overlap
    // in a narrow view.
    if (x < kLeftZone) return -(4.0 + 22.0 * clampTo((kLeftZone - x) / kRamp, 0.0, 1.0));
    if (x > viewWidth - kRightZone) return 4.0 + 22.0 * clampTo((x - (viewWidth - kRightZone)) / kRamp, 0.0, 1.0);
    return 0.0;
}

ZoomAnchor zoomAnchor(double currentZoom, double scrollOffset, double viewportWidth, double maxSeconds,
                      std::optional<double> anchorSeconds, std::optional<double> anchorX) {
    const double width = std::max(0.0, viewportWidth);
    ZoomAnchor anchor;
    anchor.x = clampTo(anchorX.value_or(width / 2.0), 0.0, width);
    // With zoom 1, offset 420 and x 210 the time is 630 / 42 = 15 s. At zoom 2
    // anchoredScrollOffset then answers 15 * 84 - 210 = 1050.
    const double seconds = anchorSeconds ? *anchorSeconds : (scrollOffset + anchor.x) / scaleForZoom(currentZoom);
    anchor.seconds = clampTo(seconds, 0.0, std::max(0.0, maxSeconds));
    return anchor;
}

double anchoredScrollOffset(const ZoomAnchor& anchor, double newZoom, double maxScroll) {
    return clampTo(anchor.seconds * scaleForZoom(newZoom) - anchor.x, 0.0, std::max(0.0, maxScroll));
}

std::optional<double> followPlayheadOffset(double zoom, double playheadSeconds, double compositionSeconds,
                                           double viewportWidth, double scrollOffset, double maxScroll) {
    const double duration = std::max(1.0, finiteOrZero(compositionSeconds));
    const double playhead = clampTo(finiteOrZero(playheadSeconds), 0.0, duration);
    const double x = scaleForZoom(zoom) * playhead + kLabelColumnWidth;
    double target;
    // Between 18% and 72% of the viewport the playhead moves without scrolling. Past the right
    // limit it is put back at 42%, which leaves room to run before the next scroll: width 1000,
    // offset 0 and x = 800 give 380.
    if (x > scrollOffset + 0.72 * viewportWidth) {
        target = x - 0.42 * viewportWidth;
    } else if (x < scrollOffset + 0.18 * viewportWidth) {
        target = x - 0.18 * viewportWidth;
    } else {
        return std::nullopt;
    }
    target = clampTo(target, 0.0, std::max(0.0, maxScroll));
    // Tested after the clamp, so a view already at the end of its range is not asked to scroll
    // again.
    if (std::fabs(target - scrollOffset) <= 1.5) return std::nullopt;
    return target;
}

ScrollHandleGeometry scrollHandleGeometry(double trackWidth, double contentWidth, double offset, double maxScroll,
                                          bool active) {
    ScrollHandleGeometry g;
    const double w = std::max(1.0, trackWidth);
    // The thumb covers the visible share of the track, at least a tenth and at least 54 pixels: a
    // 400 pixel track over 1600 of content gives 100. When inactive it fills the track.
    g.thumbWidth = active ? std::max(54.0, clampTo(w / std::max(1.0, contentWidth), 0.1, 1.0) * w) : std::max(54.0, w);
    const double room = std::max(1.0, w - g.thumbWidth);
    g.thumbX = clampTo(offset / std::max(1.0, maxScroll) * room, 0.0, room);
    return g;
}

double scrollHandleJump(double x, double trackWidth, double thumbWidth, double maxScroll) {
    const double room = std::max(1.0, trackWidth - thumbWidth);
    // Reverses the thumbX formula: track 400, thumb 100, maxScroll 1200 and x = 200 give 150 / 300
    // * 1200 = 600.
    return clampTo((x - thumbWidth / 2.0) / room * maxScroll, 0.0, std::max(0.0, maxScroll));
}

double scrollHandleDrag(double offset, double dx, double trackWidth, double thumbWidth, double maxScroll) {
    const double room = std::max(1.0, trackWidth - thumbWidth);
    return clampTo(offset + dx / room * maxScroll, 0.0, std::max(0.0, maxScroll));
}

int waveformBarCount(int peakCount, double width) {
    return std::max(1, std::min(peakCount, int(std::floor(std::max(0.0, width) / 5.0))));
}

WaveformBar waveformBar(const double* peaks, int peakCount, int i, int n, double width, double height) {
    WaveformBar bar;
    // Spreads the bars from the first peak to the last: with 100 peaks and 10 bars, bar 3 reads
    // peak 33. The inner max avoids dividing by zero for a single bar, and with no peaks the array
    // is not read.
    const int index = std::clamp(int(std::lround(double(i) / std::max(1, n - 1) * (peakCount - 1))), 0,
                                 std::max(0, peakCount - 1));
    const double v = peakCount > 0 ? clampTo(finiteOrZero(peaks[index]), 0.0, 1.0) : 0.0;
    bar.height = std::max(3.0, v * height * 0.78);
    bar.centerX = (i + 0.5) * std::max(1.0, (width - 14.0) / n) + 7.0;
    return bar;
}

QStringList framesInWindow(const QStringList& frames, double sourceSeconds, double trimStart, double trimEnd) {
    const qsizetype n = frames.size();
    // Without a known source length the frames have no times, so the whole strip is returned.
    if (n == 0 || !(sourceSeconds > 0)) return frames;
    QStringList inside;
    qsizetype nearest = 0;
    double nearestDistance = std::numeric_limits<double>::max();
    const double middle = (trimStart + trimEnd) / 2.0;
    for (qsizetype i = 0; i < n; ++i) {
        // A frame stands for the middle of its share: 10 frames over 20 s sit at 1, 3, 5 and so
        // on, so the window [4, 8] takes those at 5 and 7. For [3.6, 4.4] none is inside, and the
        // frame at 3 wins its tie with 5 because the earlier one is kept.
        const double t = (double(i) + 0.5) * sourceSeconds / double(n);
        if (t >= trimStart && t <= trimEnd) inside.append(frames.at(i));
        if (std::fabs(t - middle) < nearestDistance) {
            nearestDistance = std::fabs(t - middle);
            nearest = i;
        }
    }
    if (inside.isEmpty()) inside.append(frames.at(nearest));
    return inside;
}

}  // namespace vorela::timeline_geometry
