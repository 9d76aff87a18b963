#pragma once

#include "modules/video_editor/models/time_range.h"

namespace vorela {

// The audio panel's placement and trim of the music, as numbers: where the
// music enters the video and which fragment of the file plays. Steps of the
// −/+ buttons are 0.1 s; no fragment is shorter than 0.1 s.
class MusicPlacement {
public:
    // videoSeconds and musicSeconds count as at least 0.1 s.
    MusicPlacement(double videoSeconds, double musicSeconds, TimeRange musicRange, double offsetSeconds);

    double videoSeconds() const { return video_; }
    double musicSeconds() const { return music_; }
    // The range made safe: inside 0..music, end after start (by 0.1 s when
    // they met).
    TimeRange range() const { return range_; }
    double length() const { return range_.end - range_.start; }
    double offset() const { return offset_; }

    // Entry point: moved by delta (±0.1), held to 0..video.
    double steppedOffset(double delta) const;
    // "Al final": the fragment ends with the video.
    double offsetAtEnd() const;
    // The fragment's start and end from a button step or a slider value.
    TimeRange withStart(double start) const;
    TimeRange steppedStart(double delta) const { return withStart(range_.start + delta); }
    TimeRange withEnd(double end) const;
    TimeRange steppedEnd(double delta) const { return withEnd(range_.end + delta); }
    // "Usar audio completo".
    TimeRange wholeFile() const { return {0.0, music_}; }

    // Slider steps over 0..maximum: one per 0.1 s, 1 to 1000.
    static int sliderSteps(double maximum);

private:
    double video_;
    double music_;
    TimeRange range_;
    double offset_;
};

}  // namespace vorela
