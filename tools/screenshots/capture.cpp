#include "capture.h"

#include <QApplication>
#include <stdexcept>

#include "support/navigation_driver.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/screen.h"
#include "ui/paint/animation_clock.h"

namespace vorela::screenshots {
namespace {

// Where every looping scenery clock is held for the picture.
constexpr double kFixedClockValue = 0.35;

// Running clocks only: a clock a shot's prepare step stopped at chosen
// values (the splash's) keeps them.
void holdLoopingScenery(QWidget& window) {
    for (paint::AnimationClock* clock : window.findChildren<paint::AnimationClock*>())
        if (clock->isRunning()) clock->setClockValue(kFixedClockValue);
}

void settleOrThrow(Navigator& window, const Shot& shot) {
    if (!test::settleNavigation(window))
        throw std::runtime_error(shot.name.toStdString() + ": a transition never ended");
}

}  // namespace

QImage captureShot(const Shot& shot, QSize size) {
    // The window plays the application's frame: a navigation stack filling
    // it, shown before anything is pushed, with a root screen below the
    // pictured one as the home screen is in the application.
    Navigator window;
    window.resize(size);
    window.show();
    window.push(new Screen);
    settleOrThrow(window, shot);

    Screen* screen = shot.make();
    window.push(screen);
    settleOrThrow(window, shot);
    holdLoopingScenery(window);
    if (shot.prepare) {
        shot.prepare(*screen);
        settleOrThrow(window, shot);
    }
    holdLoopingScenery(window);
    settleOrThrow(window, shot);
    return window.grab().toImage();
}

}  // namespace vorela::screenshots
