/*
 * Creates text watermarks, derives changed copies and converts them to the type the painter takes.
 * Both newElement and copyWith fill a plain fields struct and move it into a new element, so
 * existing elements never change.
 */
#include "modules/video_editor/models/video_watermark_element.h"

#include <algorithm>

namespace vorela {

VideoWatermarkElement VideoWatermarkElement::newElement(int existingCount) {
    VideoWatermarkElementFields f;
    // Negative counts act as 0. Three elements give 0.42 + 0.225 = 0.645; from seven on, 0.945 and
    // above is held at 0.92, so later ones share that height.
    f.y = std::clamp(0.42 + 0.075 * std::max(0, existingCount), 0.08, 0.92);
    return VideoWatermarkElement(std::move(f));
}

WatermarkElement VideoWatermarkElement::mark() const {
    return WatermarkElement{.text = f_.text,
                            .x = f_.x,
                            .y = f_.y,
                            .sizeRatio = f_.sizeRatio,
                            .rotation = f_.rotation,
                            .opacity = f_.opacity,
                            .outlineOnly = f_.outlineOnly,
                            .repeated = f_.repeated,
                            .spacing = f_.spacing};
}

VideoWatermarkElement VideoWatermarkElement::copyWith(const VideoWatermarkElementPatch& p) const {
    VideoWatermarkElementFields f = f_;
    // Each test asks whether a value was given, so false and 0 are applied too.
    if (p.text) f.text = *p.text;
    if (p.x) f.x = *p.x;
    if (p.y) f.y = *p.y;
    if (p.sizeRatio) f.sizeRatio = *p.sizeRatio;
    if (p.rotation) f.rotation = *p.rotation;
    if (p.opacity) f.opacity = *p.opacity;
    if (p.outlineOnly) f.outlineOnly = *p.outlineOnly;
    if (p.repeated) f.repeated = *p.repeated;
    if (p.spacing) f.spacing = *p.spacing;
    return VideoWatermarkElement(std::move(f));
}

}  // namespace vorela
