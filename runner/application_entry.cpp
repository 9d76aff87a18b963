/*
 * Starts the application in a fixed order, video playback, then application-wide setup, then the
 * root frame, and supplies the process arguments as UTF-8 strings.
 */
#include "application_entry.h"

#include <QApplication>
#include <QStringList>

#include "video_backend.h"

namespace vorela::runner {

std::unique_ptr<GlimoraLiveToolsApp> startApplication(QApplication& app,
                                                      const std::vector<std::string>& /*arguments*/) {
    initialiseVideoPlayback();
    initialiseApplication(app);
    return std::make_unique<GlimoraLiveToolsApp>();
}

std::vector<std::string> entryArguments() {
    const QStringList all = QCoreApplication::arguments();
    std::vector<std::string> arguments;
    // Index 0 is the program name; with nothing after it the result is empty.
    for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(all[i].toStdString());
    return arguments;
}

}  // namespace vorela::runner
