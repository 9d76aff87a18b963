/*
 * Computes new in and out points for a dragged trim handle and returns them as new values, leaving
 * the caller to apply them. The travel dx counts from the start of the gesture, so a caller passes
 * the same starting window or clip throughout the drag; feeding a result back in would count the
 * movement twice.
 */
#include "modules/video_editor/controllers/timeline_trim.h"

#include <algorithm>
#include <cmath>

namespace vorela::timeline_trim {

namespace {

double clampTo(double v, double lo, double hi) {
    if (!(v >= lo)) return lo;
    return v > hi ? std::max(lo, hi) : v;
}

}  // namespace

TimeRange mainTrimWindow(const TimelineClip& clip) {
    const double source = std::max(kMinimumLength, clip.effectiveSourceDuration());
    // The start stays half a second before the source's end so that the end has room: with a 10 s
    // source, a start of 9.8 becomes 9.5 and the end 10.
    const double start = clampTo(clip.trimStartSeconds(), 0.0, std::max(0.0, source - kMinimumLength));
    const double end = clampTo(clip.effectiveTrimEnd(), start + kMinimumLength, source);
    return {start, end};
}

std::optional<TimeRange> trimMainByDelta(const TimeRange& window, double sourceSeconds, Handle handle, double dx,
                                         double pixelsPerSecond) {
    if (!(pixelsPerSecond > 0) || !std::isfinite(dx)) return std::nullopt;
    const double source = std::max(kMinimumLength, sourceSeconds);
    const double start0 = clampTo(window.start, 0.0, source);
    const double end0 = clampTo(window.end, start0 + kMinimumLength, source);
    TimeRange next{start0, end0};
    if (handle == Handle::start) {
        // For a window of 2 to 8, 84 pixels at 42 per second move the start to 4; it can go no
        // further than 7.5.
        next.start = clampTo(start0 + dx / pixelsPerSecond, 0.0, std::max(0.0, end0 - kMinimumLength));
        if (std::fabs(next.start - window.start) < kMinimumChange) return std::nullopt;
    } else {
        next.end = clampTo(end0 + dx / pixelsPerSecond, start0 + kMinimumLength, source);
        if (std::fabs(next.end - window.end) < kMinimumChange) return std::nullopt;
    }
    return next;
}

TimelineClip withMainTrim(const TimelineClip& clip, const TimeRange& window) {
    return clip
        .copyWith({.durationSeconds = window.length(), .trimStartSeconds = window.start, .trimEndSeconds = window.end})
        .normalized();
}

std::optional<TimelineClip> trimMusicByDelta(const TimelineClip& clip, Handle handle, double dx,
                                             double pixelsPerSecond, double spanSeconds) {
    if (!(pixelsPerSecond > 0) || !std::isfinite(dx)) return std::nullopt;
    const double end0 = clip.effectiveTrimEnd();
    const double trimStart = clip.trimStartSeconds();
    if (handle == Handle::start) {
        const double next = clampTo(trimStart + dx / pixelsPerSecond, 0.0, std::max(0.0, end0 - kMinimumLength));
        const double change = next - trimStart;
        if (std::fabs(change) < kMinimumChange) return std::nullopt;
        // Moving the start with the in point keeps the rest of the sound in place: start 10, in 2
        // and out 12 become start 12 and in 4, still ending at 20.
        const double start = clampTo(clip.startSeconds() + change, 0.0, std::max(0.0, spanSeconds - 0.25));
        return clip
            .copyWith({.startSeconds = start,
                       .durationSeconds = end0 - next,
                       .trimStartSeconds = next,
                       .trimEndSeconds = end0})
            .normalized();
    }
    // With an unknown source length the current end is the limit, so this handle can shorten the
    // clip but not lengthen it.
    const double limit = clip.sourceDurationSeconds().value_or(end0);
    const double next = clampTo(end0 + dx / pixelsPerSecond, trimStart + kMinimumLength, limit);
    if (std::fabs(next - end0) < kMinimumChange) return std::nullopt;
    return clip.copyWith({.durationSeconds = next - trimStart, .trimEndSeconds = next}).normalized();
}

}  // namespace vorela::timeline_trim
