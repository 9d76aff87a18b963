/*
 * Builds a table of screens to picture on first use, and works out the window sizes and the file
 * name that go with each row. The shell rows hold factories and callbacks rather than widgets, so
 * none of their screens exists until a caller runs a row's make. The rows from gameToolRows() are
 * appended after the shell rows, which fixes the order of the pictures. The table and the sizes
 * are function-local statics, so callers share one read-only copy by reference.
 */
#include "screen_table.h"

#include <QDate>

#include "ui/decor/desktop_tip_card.h"
#include "ui/decor/desktop_tip_card_dialog.h"
#include "ui/kit/placeholder_screen.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/hub/live_tools_screen.h"
#include "ui/screens/info/about_screen.h"
#include "ui/screens/info/contact_screen.h"
#include "ui/screens/info/credits_screen.h"
#include "ui/screens/info/instructions_screen.h"
#include "ui/screens/info/legal_agreement_screen.h"
#include "ui/screens/splash/splash_screen.h"

namespace vorela::screenshots {
namespace {

// The same day for every run, so the tip of the day does not change.
const QDate kTipDate(2024, 5, 17);

template <typename T>
Screen* make() {
    return new T;
}

QWidget* tipDialog(Screen& screen) {
    const DesktopTipCard card(kTipDate);
    return new DesktopTipCardDialog(card.tip(), &screen);
}

}  // namespace

const std::vector<ScreenShotRow>& screenShotRows() {
    static const std::vector<ScreenShotRow> rows = [] {
    std::vector<ScreenShotRow> shell = {
        // name, screen, prepare, overlay, desktop layout from width
        {QStringLiteral("splash"), make<SplashScreen>,
         [](Screen& screen) { static_cast<SplashScreen&>(screen).setClockValues(1.0, 0.5, 0.45); }, {}, 0},
        {QStringLiteral("home"), make<HomeScreen>, {}, {}, 960},
        {QStringLiteral("tip-dialog"), make<HomeScreen>, {}, tipDialog, 0},
        {QStringLiteral("hub"), make<LiveToolsScreen>, {}, {}, 900},
        {QStringLiteral("placeholder"), [] { return static_cast<Screen*>(new PlaceholderScreen(QStringLiteral("Editor de Fotos"))); },
         {}, {}, 0},
        {QStringLiteral("info-instructions"), make<InstructionsScreen>, {}, {}, 900},
        {QStringLiteral("info-about"), make<AboutScreen>, {}, {}, 900},
        {QStringLiteral("info-credits"), make<CreditsScreen>, {}, {}, 900},
        {QStringLiteral("info-contact"), make<ContactScreen>, {}, {}, 900},
        {QStringLiteral("info-legal"), make<LegalAgreementScreen>, {}, {}, 900},
    };
    // gameToolRows() returns a temporary vector, which the range-for keeps alive until the loop
    // ends, so moving its rows out is fine.
    for (ScreenShotRow& row : gameToolRows()) shell.push_back(std::move(row));
    return shell;
    }();
    return rows;
}

const std::vector<QSize>& screenShotSizes() {
    static const std::vector<QSize> sizes = {{1280, 720}, {1920, 1080}, {800, 600}};
    return sizes;
}

QString screenShotFileName(const ScreenShotRow& row, QSize size) {
    QString name = row.name;
    // A width equal to the threshold counts as desktop. With 900, "hub" becomes "hub-desktop" at
    // 1280 and "hub-compact" at 800; with 0 the name stays bare.
    if (row.desktopFromWidth > 0)
        name += size.width() >= row.desktopFromWidth ? QStringLiteral("-desktop") : QStringLiteral("-compact");
    // The arg() calls fill the lowest remaining marker in turn, so a row name must not itself
    // contain text such as "%2".
    return QStringLiteral("%1-%2x%3.png").arg(name).arg(size.width()).arg(size.height());
}

}  // namespace vorela::screenshots
