/*
 * Checks the width rules of the home screen, first as plain functions and then on real widgets.
 * One threshold, 850, turns one card column into two; another, 960, swaps the compact home for the
 * desktop one. The widget tests read positions after a resize, so they also show that the layout
 * applies those same rules.
 */
#include <gtest/gtest.h>

#include "ui/decor/category_card.h"
#include "ui/screens/home/category_card_wrap.h"
#include "ui/screens/home/desktop_home.h"
#include "ui/screens/home/home_layout.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/home/mobile_home.h"

using namespace vorela;

namespace {

TEST(HomeLayoutTest, Breakpoints) {
    struct Case {
        int width;
        bool desktop;
        int columns;
    };
    // The cases sit on both sides of each threshold. From 850 to 959 there are two columns
    // although the layout is still the compact one, so the two rules must stay separate.
    const Case cases[] = {{719, false, 1}, {849, false, 1}, {850, false, 2}, {959, false, 2},
                          {960, true, 2},  {1480, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(useDesktopHomeLayout(c.width), c.desktop);
        EXPECT_EQ(workspaceCardColumns(c.width), c.columns);
    }
    EXPECT_EQ(categoryCardWidth(849), 849);
    // Two columns share one 16 pixel gap: (850 - 16) / 2 = 417.
    EXPECT_EQ(categoryCardWidth(850), (850 - 16) / 2);
}

// The caller owns the returned widget; both tests hold it in a unique_ptr.
CategoryCardWrap* workspaceCards(int cardsWidth) {
    auto* wrap = new CategoryCardWrap(true);
    for (const char* title : {"A", "B", "C"})
        wrap->addCard(new CategoryCard(QStringLiteral("star"), QString::fromLatin1(title), QStringLiteral("Texto"), {}));
    // The wrap keeps room for the glow on both sides, so this is added to leave exactly cardsWidth
    // for the cards.
    wrap->resize(cardsWidth + 2 * CategoryCardWrap::kGlowRoom, 600);
    wrap->show();
    return wrap;
}

TEST(HomeLayoutTest, WorkspaceAt849ShowsOneColumn) {
    std::unique_ptr<CategoryCardWrap> wrap(workspaceCards(849));
    const auto cards = wrap->cards();
    EXPECT_EQ(wrap->columns(), 1);
    for (CategoryCard* card : cards) EXPECT_EQ(card->width(), 849);
    EXPECT_EQ(cards[0]->x(), cards[1]->x());
    EXPECT_GT(cards[1]->y(), cards[0]->y());
    EXPECT_GT(cards[2]->y(), cards[1]->y());
}

TEST(HomeLayoutTest, WorkspaceAt850ShowsTwoCardsOnTheFirstRowAndOneOnTheSecond) {
    std::unique_ptr<CategoryCardWrap> wrap(workspaceCards(850));
    const auto cards = wrap->cards();
    EXPECT_EQ(wrap->columns(), 2);
    for (CategoryCard* card : cards) EXPECT_EQ(card->width(), (850 - 16) / 2);
    EXPECT_EQ(cards[0]->y(), cards[1]->y());
    // QRect::right() is x + width - 1, hence the extra 1. With the first card at 0 and 417 wide,
    // right() is 416 and the second starts at 433: 433 - 416 - 1 = 16.
    EXPECT_EQ(cards[1]->x() - cards[0]->geometry().right() - 1, 16);
    EXPECT_EQ(cards[2]->x(), cards[0]->x());
    EXPECT_EQ(cards[2]->y() - cards[0]->geometry().bottom() - 1, 16);
}

TEST(HomeLayoutTest, HomeScreenSwitchesLayoutAt960) {
    HomeScreen home;
    home.setHeaderClockValue(0.5);
    home.show();
    home.resize(959, 700);
    EXPECT_FALSE(home.isDesktopLayout());
    ASSERT_NE(home.mobileHome(), nullptr);
    EXPECT_FALSE(home.mobileHome()->isHidden());
    EXPECT_LE(home.mobileHome()->width(), kMobileHomeMaxWidth);

    home.resize(960, 700);
    EXPECT_TRUE(home.isDesktopLayout());
    ASSERT_NE(home.desktopHome(), nullptr);
    EXPECT_FALSE(home.desktopHome()->isHidden());
    // The compact home is hidden on the switch, not destroyed.
    EXPECT_TRUE(home.mobileHome()->isHidden());

    home.resize(1920, 1080);
    EXPECT_EQ(home.desktopHome()->width(), kDesktopHomeMaxWidth);
    EXPECT_EQ(home.desktopHome()->x(), (1920 - kDesktopHomeMaxWidth) / 2);
}

}  // namespace
