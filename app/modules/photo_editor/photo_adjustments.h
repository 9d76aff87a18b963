#pragma once

namespace vorela {

// The five slider adjustments; the defaults are the neutral values.
struct PhotoAdjustments {
    double brightness = 0;   // 1.0 would add 255 to every channel
    double contrast = 1;     // factor around mid-grey 128
    double saturation = 1;   // factor around the pixel's luma
    double temperature = 0;  // positive warms (more red, less blue)
    double sharpness = 0;    // sharpening amount
};

}  // namespace vorela
