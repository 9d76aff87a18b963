#pragma once

#include <QImage>
#include <QSize>

#include "shot_registry.h"

namespace vorela::screenshots {

// Takes one shot at one window size, through the path the application
// takes: a shown window with a navigation stack, the screen pushed with its
// real transition, `prepare`, and the picture once every transition has
// ended. Only the looping scenery (paint::AnimationClock) is held at a fixed
// clock. Throws std::runtime_error when the shot cannot be taken.
QImage captureShot(const Shot& shot, QSize size);

}  // namespace vorela::screenshots
