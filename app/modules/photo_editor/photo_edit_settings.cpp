/*
 * Decides whether the current settings would alter the photo, comparing sliders to their neutral
 * values with a small tolerance.
 */
#include "modules/photo_editor/photo_edit_settings.h"

#include <cmath>

namespace vorela {

// A watermark of blanks alone does not count.
bool hasVisibleWatermarks(const QList<WatermarkElement>& watermarks) {
    for (const WatermarkElement& w : watermarks)
        if (!w.text.trimmed().isEmpty()) return true;
    return false;
}

bool hasEdits(const PhotoEditSettings& s) {
    constexpr double eps = 0.0001;
    const PhotoAdjustments& a = s.adjustments;
    // The double modulo maps negative turns too: -1 becomes 3, while 4 and -4 become 0, which is
    // no edit.
    return s.aiTool != AiTool::none || hasVisibleWatermarks(s.watermarks) || s.squareCrop ||
           ((s.rotationTurns % 4) + 4) % 4 != 0 || std::abs(a.brightness) > eps ||
           std::abs(a.contrast - 1) > eps || std::abs(a.saturation - 1) > eps ||
           std::abs(a.temperature) > eps || std::abs(a.sharpness) > eps;
}

}  // namespace vorela
