#pragma once

#include <QImage>
#include <QSize>

#include "screen_table.h"

namespace vorela::screenshots {

// Renders one row at one window size: the screen on a navigation stack
// without transitions, every animation clock frozen at a fixed value, then
// grabbed after the pending events (layout, resizes) were handled.
QImage captureScreen(const ScreenShotRow& row, QSize size);

}  // namespace vorela::screenshots
