#include "capture.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <memory>

#include "ui/navigation/navigator.h"
#include "ui/navigation/screen.h"
#include "ui/paint/animation_clock.h"

namespace vorela::screenshots {
namespace {

// Where every free-running animation of a screen is stopped.
constexpr double kFixedClockValue = 0.35;
// The dimming behind a dialog.
const QColor kScrim(0, 0, 0, 138);

void freezeAnimationClocks(QWidget& root) {
    for (paint::AnimationClock* clock : root.findChildren<paint::AnimationClock*>())
        clock->setClockValue(kFixedClockValue);
}

void settle() {
    for (int round = 0; round < 3; ++round) QApplication::processEvents();
}

// The dialog, at its own size, centred over the dimmed screen.
void paintOverlay(QImage& picture, QWidget& overlay) {
    overlay.adjustSize();
    overlay.show();
    freezeAnimationClocks(overlay);
    settle();
    const QPixmap window = overlay.grab();
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), kScrim);
    const QSize logical = window.deviceIndependentSize().toSize();
    const QPoint topLeft((picture.width() - logical.width()) / 2, (picture.height() - logical.height()) / 2);
    painter.drawPixmap(QRect(topLeft, logical), window);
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
    QImage picture = navigator->grab().toImage();
    if (row.overlay) {
        const std::unique_ptr<QWidget> overlay(row.overlay(*screen));
        paintOverlay(picture, *overlay);
    }
    return picture;
}

}  // namespace vorela::screenshots
