#pragma once

// Drives a shown navigation stack as the application's event loop would:
// used by the screen tests and by the screenshot tool.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "ui/navigation/navigator.h"

namespace vorela::test {

// Runs the event loop for about ms milliseconds.
inline void runEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Lets every running page transition play to its end, then handles what the
// screens posted meanwhile (layout passes, delayed shows). Answers false
// when a transition is still running after limitMs, far beyond any real
// transition even on a loaded machine.
inline bool settleNavigation(Navigator& navigator, int limitMs = 30000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (navigator.isTransitionRunning() && elapsed.elapsed() < limitMs) runEventLoop(10);
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    return !navigator.isTransitionRunning();
}

}  // namespace vorela::test
