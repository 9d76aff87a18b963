#include "screen_table.h"

#include "ui/screens/home/home_screen.h"
#include "ui/screens/splash/splash_screen.h"

namespace vorela::screenshots {

const std::vector<ScreenShotRow>& screenShotRows() {
    static const std::vector<ScreenShotRow> rows = {
        {QStringLiteral("splash"), [] { return new SplashScreen; },
         [](Screen& screen) { static_cast<SplashScreen&>(screen).setClockValues(1.0, 0.5, 0.45); }, 0},
        {QStringLiteral("home"), [] { return new HomeScreen; }, {}, 960},
    };
    return rows;
}

const std::vector<QSize>& screenShotSizes() {
    static const std::vector<QSize> sizes = {{1280, 720}, {1920, 1080}, {800, 600}};
    return sizes;
}

QString screenShotFileName(const ScreenShotRow& row, QSize size) {
    QString name = row.name;
    if (row.desktopFromWidth > 0)
        name += size.width() >= row.desktopFromWidth ? QStringLiteral("-desktop") : QStringLiteral("-compact");
    return QStringLiteral("%1-%2x%3.png").arg(name).arg(size.width()).arg(size.height());
}

}  // namespace vorela::screenshots
