/*
 * Places each new element lower than the last: 0.42 after none, 0.57 after two, at most 0.92.
 */
#include "media/watermark_element.h"

#include <algorithm>

namespace vorela {

WatermarkElement WatermarkElement::newElement(int elementsBefore) {
    WatermarkElement e;
    e.text = QStringLiteral("Nuevo dato");
    e.y = std::clamp(0.42 + 0.075 * elementsBefore, 0.08, 0.92);
    e.opacity = 0.9;
    e.spacing = 0.42;
    return e;
}

}  // namespace vorela
