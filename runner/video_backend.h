#pragma once

namespace vorela::runner {

// Prepares the process for libmpv, the back end of every video player:
// libmpv refuses to create a player unless numbers are formatted the "C"
// way, and the application object sets the user's locale when it starts.
// Call after the application object exists and before any player is made.
void initialiseVideoPlayback();

}  // namespace vorela::runner
