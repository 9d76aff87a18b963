/*
 * Turns two environment variables into launch options, keeping the defaults for unset or unusable
 * values.
 */
#include "launch_options.h"

#include <QString>
#include <QtGlobal>

namespace vorela::runner {

LaunchOptions readLaunchOptions() {
    LaunchOptions options;
    options.exitAfterFirstFrame = qEnvironmentVariable("VORELA_EXIT_AFTER_FIRST_FRAME") == QLatin1String("1");
    bool valid = false;
    const int closeAfter = qEnvironmentVariableIntValue("VORELA_CLOSE_AFTER_MS", &valid);
    // 0 is accepted; -5 or text leaves the option empty.
    if (valid && closeAfter >= 0) options.closeAfterMs = closeAfter;
    return options;
}

}  // namespace vorela::runner
