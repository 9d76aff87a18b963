#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/app/application_frame.h"

class QApplication;

namespace vorela::runner {

// The application's entry, run once the platform services are registered:
// brings up the video playback back end, then the application-wide fonts and
// theme, and builds the root frame (hidden), whose first screen is the
// splash. `arguments` are the process's command-line arguments without the
// program name, as UTF-8 texts; the application has no command-line options
// and does not read them.
std::unique_ptr<GlimoraLiveToolsApp> startApplication(QApplication& app,
                                                      const std::vector<std::string>& arguments);

// The process's command-line arguments without the program name, as UTF-8.
std::vector<std::string> entryArguments();

}  // namespace vorela::runner
