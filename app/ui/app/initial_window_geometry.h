#pragma once

#include <QRect>

namespace vorela {

// Where the main window opens: 10 pixels from the top-left corner of the
// screen's available area, 1280 × 720 logical pixels, moved and shrunk as
// little as needed to lie inside that area (a laptop at 1024 × 600 or a
// remote desktop at 800 × 600 sees the whole window, not its top-left
// corner). An empty area changes nothing.
QRect initialWindowGeometry(const QRect& available);

}  // namespace vorela
