#include <QApplication>
#include <QElapsedTimer>

#include "application_entry.h"
#include "launch_options.h"
#include "main_window.h"
#include "service_registration.h"
#include "startup_failure.h"
#include "title_bar_theme_follower.h"

#ifdef _WIN32
#include "win32/console.h"
#endif

// VORELA's process entry: the one top-level window, the platform services
// and the application. Ends with 0 when the window is closed, with 1 when the
// window or a platform service cannot be created.
int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
#ifdef _WIN32
    vorela::win32::attachParentConsole();
#endif
    using namespace vorela::runner;
    const LaunchOptions options = readLaunchOptions();

    StartupFailureGuard startupGuard;
    QApplication qtApp(argc, argv);
    const DesktopServicesRegistration services;
    if (!services.registered()) return 1;

    const std::unique_ptr<vorela::GlimoraLiveToolsApp> frame = startApplication(qtApp, entryArguments());
    if (!prepareMainWindow(*frame)) {
        reportStartupFailure(QStringLiteral("could not create the window"));
        return 1;
    }
    const TitleBarThemeFollower titleBarTheme(*frame);
    showAtFirstFrame(*frame, options, sinceStart);
    startupGuard.dismiss();

    return qtApp.exec();
}
