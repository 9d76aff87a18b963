/*
 * Compares details of the information screens: which ones give their back button a tooltip, and at
 * what window width the layout switches to two columns.
 */
#include "ui/kit/buttons.h"
#include "ui/kit/title_bar.h"
#include "ui/screens/info/about_screen.h"
#include "ui/screens/info/contact_screen.h"
#include "ui/screens/info/credits_screen.h"
#include "ui/screens/info/info_screen_fixture.h"
#include "ui/screens/info/instructions_screen.h"
#include "ui/screens/info/legal_agreement_screen.h"

namespace vorela {
namespace {

class InfoScreenTest : public test::InfoScreenFixture {};

// Only "Acerca de" and the agreement label their back button "Volver".
TEST_F(InfoScreenTest, BackButtonTooltips) {
    // Each call pushes one more screen onto the same navigator, so the screens opened before
    // remain underneath.
    EXPECT_EQ(open<AboutScreen>()->titleBar()->backButton()->toolTip(), QStringLiteral("Volver"));
    EXPECT_EQ(open<LegalAgreementScreen>()->titleBar()->backButton()->toolTip(), QStringLiteral("Volver"));
    EXPECT_TRUE(open<InstructionsScreen>()->titleBar()->backButton()->toolTip().isEmpty());
    EXPECT_TRUE(open<CreditsScreen>()->titleBar()->backButton()->toolTip().isEmpty());
    EXPECT_TRUE(open<ContactScreen>()->titleBar()->backButton()->toolTip().isEmpty());
}

TEST_F(InfoScreenTest, TwoColumnsFrom900Pixels) {
    InfoScreen* screen = open<InstructionsScreen>(QSize(899, 700));
    EXPECT_FALSE(screen->isTwoColumn());
    resize(QSize(900, 700));
    EXPECT_TRUE(screen->isTwoColumn());
    // Going back under the limit must restore one column: 899 is narrow and 900 is wide, whichever
    // width came before.
    resize(QSize(899, 700));
    EXPECT_FALSE(screen->isTwoColumn());
}

}  // namespace
}  // namespace vorela
