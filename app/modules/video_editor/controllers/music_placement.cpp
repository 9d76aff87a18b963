/*
 * Holds raw lengths, trim and offset inside the two media once, at construction, and keeps the
 * results. Later edits are computed from those stored values and returned, so the object itself
 * does not change.
 */
#include "modules/video_editor/controllers/music_placement.h"

#include <algorithm>
#include <cmath>

namespace vorela {

namespace {
constexpr double kStep = 0.1;
// clamp would let a NaN through, so non-finite input becomes 0 first.
double finite(double x) { return std::isfinite(x) ? x : 0.0; }
}  // namespace

MusicPlacement::MusicPlacement(double videoSeconds, double musicSeconds, TimeRange musicRange, double offsetSeconds)
    : video_(std::max(kStep, finite(videoSeconds))), music_(std::max(kStep, finite(musicSeconds))) {
    double start = std::clamp(finite(musicRange.start), 0.0, music_);
    double end = std::clamp(finite(musicRange.end), 0.0, music_);
    // Touching ends are pulled apart: 5..5 becomes 5..5.1. At the end of a 30 s file, 30..30
    // cannot grow, so the start moves back to 29.9.
    if (end <= start) {
        end = std::min(music_, start + kStep);
        if (end <= start) start = std::max(0.0, end - kStep);
    }
    range_ = {start, end};
    offset_ = std::clamp(finite(offsetSeconds), 0.0, video_);
}

double MusicPlacement::steppedOffset(double delta) const { return std::clamp(offset_ + delta, 0.0, video_); }

double MusicPlacement::offsetAtEnd() const { return std::max(0.0, video_ - length()); }

TimeRange MusicPlacement::withStart(double start) const {
    return {std::clamp(finite(start), 0.0, std::max(0.0, range_.end - kStep)), range_.end};
}

TimeRange MusicPlacement::withEnd(double end) const {
    return {range_.start, std::clamp(finite(end), std::min(music_, range_.start + kStep), music_)};
}

int MusicPlacement::sliderSteps(double maximum) {
    return std::clamp(static_cast<int>(std::lround(finite(maximum) * 10)), 1, 1000);
}

}  // namespace vorela
