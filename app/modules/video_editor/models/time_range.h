#pragma once

namespace vorela {

// A span of time in seconds (trim ranges of the main video and the music).
struct TimeRange {
    double start = 0.0;
    double end = 0.0;

    double length() const { return end - start; }
    bool operator==(const TimeRange&) const = default;
};

}  // namespace vorela
