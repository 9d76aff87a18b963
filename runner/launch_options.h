#pragma once

#include <optional>

namespace vorela::runner {

// Switches for measuring and testing the runner, read from the environment:
// - VORELA_EXIT_AFTER_FIRST_FRAME=1: print the time from start-up to the
//   first painted frame on standard output, then end with exit code 0.
// - VORELA_CLOSE_AFTER_MS=N: close the window N ms after it was shown, the
//   same way the user's close button does.
// Without them VORELA runs until the user closes its window.
struct LaunchOptions {
    bool exitAfterFirstFrame = false;
    std::optional<int> closeAfterMs;
};

LaunchOptions readLaunchOptions();

}  // namespace vorela::runner
