/*
 * Shows one of two home layouts, desktop or compact, over a painted backdrop and swaps them as the
 * width changes. applyLayout runs from the constructor and on each resize, builds a layout when
 * its width range is first met, and later hides it rather than deleting it. Both layouts send
 * their openRequested signal to openDestination, which creates the screen and pushes it.
 */
#include "ui/screens/home/home_screen.h"

#include <QPainter>

#include "ui/decor/home_header.h"
#include "ui/screens/home/desktop_home.h"
#include "ui/screens/home/home_layout.h"
#include "ui/screens/home/mobile_home.h"

namespace vorela {

HomeScreen::HomeScreen(QWidget* parent)
    : Screen(parent), backdrop_(QStringLiteral(":/assets/images/fondo.png"), 0.48, 0.93) {
    setObjectName(QStringLiteral("homeScreen"));
    // Qt does not clear the background with this attribute, so paintEvent must cover the whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    applyLayout();
}

void HomeScreen::open(Screen* screen) { push(screen); }

void HomeScreen::openDestination(HomeDestination destination) { open(makeHomeDestination(destination)); }

bool HomeScreen::isDesktopLayout() const { return useDesktopHomeLayout(width()); }

void HomeScreen::setHeaderClockValue(double value) {
    // Kept so that a layout built after this call gets the same value in applyLayout.
    frozenClock_ = value;
    if (desktop_) desktop_->sidebar()->header()->setClockValue(value);
    if (mobile_) mobile_->header()->setClockValue(value);
}

void HomeScreen::applyLayout() {
    const bool desktop = isDesktopLayout();
    QWidget* active = nullptr;
    int maxWidth = 0;
    if (desktop) {
        if (!desktop_) {
            desktop_ = new DesktopHome(this);
            connect(desktop_, &DesktopHome::openRequested, this, &HomeScreen::openDestination);
            if (frozenClock_) desktop_->sidebar()->header()->setClockValue(*frozenClock_);
        }
        active = desktop_;
        maxWidth = kDesktopHomeMaxWidth;
    } else {
        if (!mobile_) {
            mobile_ = new MobileHome(this);
            connect(mobile_, &MobileHome::openRequested, this, &HomeScreen::openDestination);
            if (frozenClock_) mobile_->header()->setClockValue(*frozenClock_);
        }
        active = mobile_;
        maxWidth = kMobileHomeMaxWidth;
    }
    // Caps and centres the layout: at 1600 px wide on the desktop, w is 1480 and x is 60.
    const int w = qMin(width(), maxWidth);
    active->setGeometry((width() - w) / 2, 0, w, height());
    active->show();
    if (desktop_ && desktop_ != active) desktop_->hide();
    if (mobile_ && mobile_ != active) mobile_->hide();
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    applyLayout();
}

void HomeScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    backdrop_.paint(p, size(), devicePixelRatioF());
}

}  // namespace vorela
