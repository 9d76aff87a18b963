/*
 * Sets the numeric category alone; other locale categories stay as they were.
 */
#include "video_backend.h"

#include <clocale>

namespace vorela::runner {

void initialiseVideoPlayback() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace vorela::runner
