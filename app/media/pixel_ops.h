#pragma once

#include <opencv2/core.hpp>
#include <algorithm>
#include <cmath>

// Small helpers shared by the photo filters. Channels are 8-bit; every
// written value is rounded half away from zero and clamped to 0..255.
namespace vorela::pixel_ops {

inline uchar clampRound(float v) {
    // After clamping to 0.5..255.5 the value is non-negative, so truncating
    // v + 0.5 rounds half away from zero.
    return static_cast<uchar>(static_cast<int>(std::min(std::max(v + 0.5f, 0.f), 255.f)));
}

inline int roundHalfAway(double v) { return static_cast<int>(std::lround(v)); }

inline float luma(float r, float g, float b) { return 0.299f * r + 0.587f * g + 0.114f * b; }

// Runs body(y) for every row in [begin, end) on all cores, in row bands.
template <class Body>
void forEachRow(int begin, int end, const Body& body) {
    if (end <= begin) return;
    cv::parallel_for_(cv::Range(begin, end), [&](const cv::Range& r) {
        for (int y = r.start; y < r.end; ++y) body(y);
    });
}

}  // namespace vorela::pixel_ops
