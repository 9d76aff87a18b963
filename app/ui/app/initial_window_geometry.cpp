/*
 * Fits the default window rectangle into a given screen area.
 */
#include "ui/app/initial_window_geometry.h"

#include <algorithm>

namespace vorela {

QRect initialWindowGeometry(const QRect& available) {
    QRect window(10, 10, 1280, 720);
    if (available.isEmpty()) return window;
    window.translate(available.topLeft());
    window.setSize(window.size().boundedTo(available.size()));
    // The size is already bounded, so the upper limit is never below the lower; right() is left +
    // width - 1, hence the + 1.
    const int x = std::clamp(window.x(), available.left(), available.right() + 1 - window.width());
    const int y = std::clamp(window.y(), available.top(), available.bottom() + 1 - window.height());
    window.moveTo(x, y);
    return window;
}

}  // namespace vorela
