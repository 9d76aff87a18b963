/*
 * Checks the tool catalogue and what a tap on a card made from one of its entries does. The
 * entry's optional tool decides: with a tool, its first screen is pushed above the hub; without
 * one, the navigator shows a message and the hub stays on top. The tap tests share a navigator
 * holding only a plain hub screen, so depth 1 means nothing opened and depth 2 means one screen
 * did.
 */
#include <gtest/gtest.h>

#include <QHash>

#include "core/models/tool_item.h"
#include "support/fakes/fake_services.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/screen.h"
#include "ui/screens/hub/tool_card.h"

using namespace vorela;

namespace {

TEST(ToolCatalogueTest, SixToolsInOrder) {
    QStringList names;
    for (const ToolItem& item : toolCatalogue()) names << item.name;
    EXPECT_EQ(names, (QStringList{"Ruleta", "Rifas", "Dados", "Ahorcado", "Timer", "Baúl"}));
    EXPECT_EQ(toolCatalogue().last().iconAsset, QStringLiteral("assets/icons/bahul.png"));
    // The resource path is the asset path with ":/" in front.
    EXPECT_EQ(toolCatalogue().first().iconResource(), QStringLiteral(":/assets/icons/ruleta.png"));
}

TEST(ToolCatalogueTest, EachEntryNamesItsTool) {
    QList<std::optional<LiveTool>> tools;
    for (const ToolItem& item : toolCatalogue()) tools << item.tool;
    // The list holds optionals, so an entry that lost its tool would fail here too.
    EXPECT_EQ(tools, (QList<std::optional<LiveTool>>{LiveTool::ChallengeWheel, LiveTool::Raffle, LiveTool::Dice,
                                                     LiveTool::Hangman, LiveTool::Timer, LiveTool::MysteryChest}));
}

class ToolCardTapTest : public ::testing::Test {
protected:
    void SetUp() override {
        navigator.setAnimationsEnabled(false);
        navigator.resize(1280, 720);
        navigator.show();
        hub = new Screen;
        navigator.push(hub);
    }
    Navigator navigator;
    Screen* hub = nullptr;
};

// Each entry opens its own tool's first screen above the hub.
TEST_F(ToolCardTapTest, EveryCatalogueEntryOpensItsToolAboveTheHub) {
    // The fakes are in place before a tap builds a real tool screen.
    test::ScopedFakeServices fakes;
    // Keyed by tool, so catalogue order does not matter here. Class names are compared as text,
    // with their namespace, which spares including each screen's header.
    const QHash<LiveTool, const char*> firstScreen = {
        {LiveTool::ChallengeWheel, "vorela::ChallengeWheelsScreen"},
        {LiveTool::Raffle, "vorela::RafflesScreen"},
        {LiveTool::MysteryChest, "vorela::MysteryChestsScreen"},
        {LiveTool::Dice, "vorela::DiceModeScreen"},
        {LiveTool::Hangman, "vorela::HangmanDifficultyScreen"},
        {LiveTool::Timer, "vorela::TimerScreen"},
    };
    for (const ToolItem& item : toolCatalogue()) {
        SCOPED_TRACE(item.name.toStdString());
        ToolCard card(item, hub);
        card.handleTap();
        // Must stop here on failure: if the tap opened nothing, top() is the hub itself and the
        // pop below would act on it.
        ASSERT_EQ(navigator.depth(), 2);
        Screen* opened = navigator.top();
        ASSERT_NE(opened, hub);
        // A tool absent from the table yields a null name, which fails the comparison, so a new
        // catalogue entry also needs a row above.
        EXPECT_STREQ(opened->metaObject()->className(), firstScreen.value(*item.tool));
        // Each round has to begin with the hub alone, or the depth check would count the earlier
        // screens.
        opened->pop();
    }
    EXPECT_TRUE(navigator.currentMessage().isEmpty());
}

// The entry's tool, not its display text, selects the screen: names that no
// tool is called by still open the entry's tool.
TEST_F(ToolCardTapTest, TheToolNotTheNameSelectsTheScreen) {
    test::ScopedFakeServices fakes;
    // "Ruleta" is the catalogue name of a different tool, and the last name is empty; the raffle
    // must open for both.
    for (const char* name : {"Ruleta", "BAUL", "timer", ""}) {
        SCOPED_TRACE(name);
        ToolCard card(ToolItem{LiveTool::Raffle, QString::fromUtf8(name), QString()}, hub);
        card.handleTap();
        ASSERT_EQ(navigator.depth(), 2);
        Screen* opened = navigator.top();
        EXPECT_STREQ(opened->metaObject()->className(), "vorela::RafflesScreen");
        opened->pop();
    }
    EXPECT_TRUE(navigator.currentMessage().isEmpty());
}

TEST_F(ToolCardTapTest, EntryWithoutAToolSaysComingSoonAndStaysOnTheHub) {
    // The name belongs to a real tool, yet without a tool value it only fills in the message.
    ToolCard card(ToolItem{std::nullopt, QStringLiteral("Ruleta"), QString()}, hub);
    card.handleTap();
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(navigator.top(), hub);
    EXPECT_EQ(navigator.currentMessage(), QStringLiteral("Ruleta próximamente."));
}

}  // namespace
