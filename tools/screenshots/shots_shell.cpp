// The application shell: splash, home with its tip of the day, the live
// tools hub, the stand-in screen and the information screens.
#include "shot_registry.h"
#include "ui/kit/placeholder_screen.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/hub/live_tools_screen.h"
#include "ui/screens/info/about_screen.h"
#include "ui/screens/info/contact_screen.h"
#include "ui/screens/info/credits_screen.h"
#include "ui/screens/info/info_screen.h"
#include "ui/screens/info/instructions_screen.h"
#include "ui/screens/splash/splash_screen.h"

namespace vorela::screenshots {
namespace {

template <typename T>
Screen* make() {
    return new T;
}

// The splash as it looks near the end of its intro; it stays instead of
// opening the home screen.
void holdSplash(Screen& screen) {
    auto& splash = static_cast<SplashScreen&>(screen);
    splash.setNextScreenFactory({});
    splash.setClockValues(1.0, 0.5, 0.45);
}

std::vector<Shot> shellShots() {
    constexpr int home = 960;
    constexpr int info = InfoScreen::kTwoColumnMinWidth;
    constexpr int hub = 900;
    return {
        {QStringLiteral("splash"), make<SplashScreen>, holdSplash},
        {QStringLiteral("home"), make<HomeScreen>, {}, home},
        // The day's tip opened from its card, which only the desktop home has.
        {QStringLiteral("tip-dialog"), make<HomeScreen>, [](Screen& s) { clickChild(s, "desktopTipCard"); }, 0,
         home},
        {QStringLiteral("hub"), make<LiveToolsScreen>, {}, hub},
        {QStringLiteral("placeholder"),
         [] { return static_cast<Screen*>(new PlaceholderScreen(QStringLiteral("Editor de Fotos"))); }, {}},
        {QStringLiteral("info-instructions"), make<InstructionsScreen>, {}, info},
        {QStringLiteral("info-about"), make<AboutScreen>, {}, info},
        {QStringLiteral("info-credits"), make<CreditsScreen>, {}, info},
        {QStringLiteral("info-contact"), make<ContactScreen>, {}, info},
        // Opened from "Acerca de", as users reach it.
        {QStringLiteral("info-legal"), make<AboutScreen>, [](Screen& s) { clickChild(s, "agreementButton"); }},
    };
}

const ShotRegistration registration("shell", shellShots);

}  // namespace
}  // namespace vorela::screenshots
