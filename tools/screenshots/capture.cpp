#include "capture.h"

#include <QApplication>
#include <QPixmap>
#include <memory>

#include "ui/navigation/navigator.h"
#include "ui/navigation/screen.h"
#include "ui/paint/animation_clock.h"

namespace vorela::screenshots {
namespace {

// Where every free-running animation of a screen is stopped.
constexpr double kFixedClockValue = 0.35;

void freezeAnimationClocks(QWidget& root) {
    for (paint::AnimationClock* clock : root.findChildren<paint::AnimationClock*>())
        clock->setClockValue(kFixedClockValue);
}

void settle() {
    for (int round = 0; round < 3; ++round) QApplication::processEvents();
}

}  // namespace

QImage captureScreen(const ScreenShotRow& row, QSize size) {
    auto navigator = std::make_unique<Navigator>();
    navigator->setAnimationsEnabled(false);
    navigator->resize(size);
    navigator->show();
    Screen* screen = row.make();
    navigator->push(screen);
    settle();
    if (row.prepare) row.prepare(*screen);
    freezeAnimationClocks(*navigator);
    navigator->resize(size);
    settle();
    return navigator->grab().toImage();
}

}  // namespace vorela::screenshots
