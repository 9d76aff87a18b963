#pragma once

#include <QElapsedTimer>

#include "launch_options.h"
#include "ui/app/application_frame.h"

namespace vorela::runner {

// Gives the root frame the place of VORELA's one top-level window: title
// "VORELA", at (10, 10), 1280 × 720 logical pixels, and creates that window
// hidden. Answers false when the window system gave no window.
bool prepareMainWindow(GlimoraLiveToolsApp& frame);

// Shows the window once its first frame has been painted, so that it never
// appears empty: the frame paints itself once while still hidden, and its
// `firstFramePainted` signal shows it. Closing the window ends the process
// (exit code 0) even when other windows are open. Also applies the measuring
// and testing switches of `options`; `sinceStart` was started first thing in
// the process.
void showAtFirstFrame(GlimoraLiveToolsApp& frame, const LaunchOptions& options,
                      const QElapsedTimer& sinceStart);

}  // namespace vorela::runner
