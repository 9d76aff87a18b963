#pragma once

#include <vector>

#include "screen_table.h"

namespace vorela::screenshots {

// The wheel, chest and raffle screens: each list (empty and filled), its
// editor, its play screen mid-animation and with the result, and the play
// screen in capture mode with a key colour. Names start with "wheel-",
// "chest-" and "raffle-".
std::vector<ScreenShotRow> liveToolShotRows();

}  // namespace vorela::screenshots
