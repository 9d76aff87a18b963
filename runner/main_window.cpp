#include "main_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "core/platform/plugin_library.h"
#include "ui/app/initial_window_geometry.h"

namespace vorela::runner {
namespace {

// Ends the application when the window has been closed (the close was not
// refused), whatever other windows are still open.
class QuitWhenClosed : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            auto* window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [window] {
                if (!window->isVisible()) QCoreApplication::quit();
            });
        }
        return false;
    }
};

void printFirstFrameTime(const QElapsedTimer& sinceStart) {
    const double ms = static_cast<double>(sinceStart.nsecsElapsed()) / 1e6;
    std::printf("VORELA first frame: %.1f ms\n", ms);
    std::fflush(stdout);
}

void show(GlimoraLiveToolsApp& frame, const LaunchOptions& options) {
    frame.show();
    if (options.exitAfterFirstFrame) {
        QTimer::singleShot(0, &frame, [] { QCoreApplication::exit(0); });
    } else if (options.closeAfterMs) {
        QTimer::singleShot(*options.closeAfterMs, &frame, [&frame] { frame.close(); });
    }
}

}  // namespace

bool prepareMainWindow(GlimoraLiveToolsApp& frame) {
    // Window systems append the application's display name to window titles
    // that do not end with it; the title stays exactly "VORELA".
    QGuiApplication::setApplicationDisplayName(QStringLiteral("VORELA"));
    frame.setWindowTitle(QStringLiteral("VORELA"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect place = initialWindowGeometry(screen ? screen->availableGeometry() : QRect());
    frame.move(place.topLeft());
    frame.resize(place.size());
    frame.winId();
    return frame.windowHandle() != nullptr && frame.isHidden();
}

void showAtFirstFrame(GlimoraLiveToolsApp& frame, const LaunchOptions& options,
                      const QElapsedTimer& sinceStart) {
    QObject::connect(
        &frame, &GlimoraLiveToolsApp::firstFramePainted, &frame,
        [&frame, options, sinceStart] {
            if (options.exitAfterFirstFrame) printFirstFrameTime(sinceStart);
            show(frame, options);
            // The splash is up: open the players' and codecs' libraries in
            // the background, so the hub's music starts without a wait.
            if (!options.exitAfterFirstFrame) vorela::preloadPlugins();
        },
        Qt::SingleShotConnection);
    frame.installEventFilter(new QuitWhenClosed(&frame));
}

}  // namespace vorela::runner
