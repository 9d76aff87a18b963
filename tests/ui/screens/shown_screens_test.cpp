// Every screen, opened as the application opens it (pushed with the page
// transition on a shown window), shows its content at compact and desktop
// widths. A new screen adds one row to a table (see shown_screen_check.h).
#include "support/fakes/fake_services.h"
#include "support/shown_screen_check.h"
#include "ui/kit/placeholder_screen.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/hub/live_tools_screen.h"
#include "ui/screens/info/about_screen.h"
#include "ui/screens/info/contact_screen.h"
#include "ui/screens/info/credits_screen.h"
#include "ui/screens/info/instructions_screen.h"
#include "ui/screens/info/legal_agreement_screen.h"
#include "ui/screens/splash/splash_screen.h"

namespace vorela::test {

TEST_P(ShownScreenTest, ShowsItsContentOnceTheTransitionEnds) {
    const ScopedFakeServices fakes;
    const auto& [row, size] = GetParam();
    const ShownScreenReport report = openAndInspect(row, size);
    EXPECT_TRUE(showsItsContent(row, report));
}

namespace {

template <typename T>
Screen* make() {
    return new T;
}

// The splash at the end of its intro; it stays instead of opening the
// home screen after its delay.
Screen* heldSplash() {
    auto* splash = new SplashScreen;
    splash->setNextScreenFactory({});
    splash->setClockValues(1.0, 0.5, 0.45);
    return splash;
}

const ShownScreenCase kShellScreens[] = {
    {"splash", heldSplash, true, 0.03, 0.01, false},
    {"home", make<HomeScreen>},
    {"hub", make<LiveToolsScreen>},
    // An icon and one line: little ink, but never none.
    {"placeholder", [] { return static_cast<Screen*>(new PlaceholderScreen(QStringLiteral("Editor de Fotos"))); },
     false, 0.002},
    {"instructions", make<InstructionsScreen>},
    {"about", make<AboutScreen>},
    {"credits", make<CreditsScreen>},
    {"contact", make<ContactScreen>},
    {"agreement", make<LegalAgreementScreen>},
};

INSTANTIATE_TEST_SUITE_P(Shell, ShownScreenTest, shownScreenParams(kShellScreens), shownScreenParamName);

}  // namespace
}  // namespace vorela::test
