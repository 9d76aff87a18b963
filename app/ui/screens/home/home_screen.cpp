#include "ui/screens/home/home_screen.h"

#include <QPainter>

#include "core/theme/palette.h"

namespace vorela {

HomeScreen::HomeScreen(QWidget* parent) : Screen(parent) { setObjectName(QStringLiteral("homeScreen")); }

void HomeScreen::open(Screen* screen) { push(screen); }

void HomeScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette::color(palette::night));
}

}  // namespace vorela
