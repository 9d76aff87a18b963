/*
 * Checks that a title bar's back button pops its screen by default, and only reports the click
 * once popping is turned off.
 */
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "ui/kit/buttons.h"
#include "ui/kit/placeholder_screen.h"
#include "ui/kit/title_bar.h"
#include "ui/navigation/navigator.h"

using namespace vorela;

TEST(TitleBarTest, BackButtonPopsTheScreenItSitsOn) {
    Navigator navigator;
    navigator.setAnimationsEnabled(false);
    navigator.resize(800, 600);
    // A screen below gives the pop something to return to: the depth goes from 2 to 1.
    navigator.push(new Screen);
    auto* screen = new PlaceholderScreen(QStringLiteral("Editor de Video"));
    navigator.push(screen);
    EXPECT_EQ(screen->titleBar()->title(), QStringLiteral("Editor de Video"));
    EXPECT_EQ(screen->titleBar()->backButton()->toolTip(), QStringLiteral("Volver"));

    screen->titleBar()->backButton()->click();
    EXPECT_EQ(navigator.depth(), 1);
}

TEST(TitleBarTest, BackButtonCanLeaveTheDecisionToItsOwner) {
    Navigator navigator;
    navigator.setAnimationsEnabled(false);
    auto* screen = new Screen;
    auto* layout = new QVBoxLayout(screen);
    auto* bar = new TitleBar(QStringLiteral("Lista"), screen);
    layout->addWidget(bar);
    navigator.push(new Screen);
    navigator.push(screen);

    int clicks = 0;
    // The click is still signalled, so the owner can decide what to do, but the depth stays at 2.
    bar->backButton()->setPopsScreen(false);
    QObject::connect(bar->backButton(), &QAbstractButton::clicked, [&] { ++clicks; });
    bar->backButton()->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(navigator.depth(), 2);
}
