/*
 * Opens the home screen inside a navigator and follows its cards, side actions and bottom buttons
 * to the screens they push. The fixture starts wide enough for the desktop layout, and the compact
 * test shrinks the navigator before it looks for widgets. Results are read from the navigator's
 * top screen and depth. The last test needs no navigator: it runs one card's hover animation in a
 * local event loop.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "modules/photo_editor/screens/photo_editor_screen.h"
#include "support/fakes/fake_services.h"
#include "ui/kit/title_bar.h"
#include "ui/decor/category_card.h"
#include "ui/kit/placeholder_screen.h"
#include "ui/navigation/navigator.h"
#include "ui/screens/home/category_card_wrap.h"
#include "ui/screens/home/desktop_home.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/home/mobile_home.h"
#include "ui/screens/home/side_action.h"
#include "ui/screens/hub/live_tools_screen.h"
#include "ui/screens/info/about_screen.h"
#include "ui/screens/info/credits_screen.h"
#include "ui/screens/info/instructions_screen.h"

using namespace vorela;

namespace {

class HomeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without animations the tests can read top() and depth() straight after a tap.
        navigator.setAnimationsEnabled(false);
        // A width of 1280 is above the 960 threshold, which the tests that use desktopHome()
        // depend on.
        navigator.resize(1280, 720);
        navigator.show();
        home = new HomeScreen;
        home->setHeaderClockValue(0.5);
        navigator.push(home);
    }
    // Declared before the navigator, so the fakes are built first and destroyed last, after the
    // navigator is gone.
    test::ScopedFakeServices fakes;
    Navigator navigator;
    HomeScreen* home = nullptr;
};

TEST_F(HomeScreenTest, CategoryCardsOpenTheirAreas) {
    const auto cards = home->desktopHome()->workspace()->cards()->cards();
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[0]->badge(), QStringLiteral("FOTOS"));

    cards[0]->tap();
    auto* photo = qobject_cast<PhotoEditorScreen*>(navigator.top());
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->titleBar()->title(), QStringLiteral("Editor de Fotos"));
    // Back to the home screen, so that the next card again opens at depth 2: home plus one screen.
    photo->pop();

    cards[2]->tap();
    EXPECT_NE(qobject_cast<LiveToolsScreen*>(navigator.top()), nullptr);
    EXPECT_EQ(navigator.depth(), 2);
}

TEST_F(HomeScreenTest, SideActionsOpenTheInformationScreens) {
    const auto actions = home->desktopHome()->sidebar()->findChildren<SideAction*>();
    QStringList titles;
    for (SideAction* action : actions) titles << action->title();
    // The order matters as well as the titles, because the click below picks its action by index.
    EXPECT_EQ(titles, (QStringList{"Instrucciones", "Contacto", "Acerca de", "Créditos"}));
    actions[3]->click();
    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_NE(qobject_cast<CreditsScreen*>(navigator.top()), nullptr);
}

TEST_F(HomeScreenTest, CompactLayoutHasShortTextsAndBottomActions) {
    // Going below 960 swaps the layout, so the cards are fetched from mobileHome() only after
    // this.
    navigator.resize(800, 600);
    ASSERT_FALSE(home->isDesktopLayout());
    const auto cards = home->mobileHome()->cards()->cards();
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[1]->description(), QStringLiteral("Timeline, capas, audio, censura, marcas y exportación."));
    for (CategoryCard* card : cards) EXPECT_TRUE(card->badge().isEmpty());

    const auto buttons = home->mobileHome()->findChildren<BottomActionButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("AYUDA"));
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("ACERCA DE"));
    buttons[0]->click();
    EXPECT_NE(qobject_cast<InstructionsScreen*>(navigator.top()), nullptr);
    // The first button's screen must go before the second button is tried, or the home screen
    // would still be covered.
    navigator.pop();
    buttons[1]->click();
    EXPECT_NE(qobject_cast<AboutScreen*>(navigator.top()), nullptr);
}

TEST(CategoryCardTest, HoverAnimatesBorderAndChevron) {
    int taps = 0;
    CategoryCard card(QStringLiteral("star"), QStringLiteral("Título"), QStringLiteral("Texto"), [&] { ++taps; },
                      QStringLiteral("Live"));
    // The badge was given as "Live"; the card shows it in capitals.
    EXPECT_EQ(card.badge(), QStringLiteral("LIVE"));
    EXPECT_DOUBLE_EQ(card.borderWidth(), 1.2);
    EXPECT_DOUBLE_EQ(card.chevronScale(), 1.0);

    card.setHovered(true);
    QEventLoop loop;
    // The animation needs a running event loop to advance. The 120 ms beyond its length give the
    // last step time to arrive before the exact end values are compared.
    QTimer::singleShot(CategoryCard::kHoverMs + 120, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_DOUBLE_EQ(card.hoverProgress(), 1.0);
    EXPECT_DOUBLE_EQ(card.borderWidth(), 1.45);
    EXPECT_DOUBLE_EQ(card.chevronScale(), 1.12);
    // rgb() drops the alpha, so only the colour is compared and not how opaque the border is.
    EXPECT_EQ(card.borderColor().rgb(), QColor::fromRgba(0xFFFF2FAF).rgb());

    card.tap();
    EXPECT_EQ(taps, 1);
}

}  // namespace
