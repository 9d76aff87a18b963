#include <gtest/gtest.h>

#include "core/models/tool_item.h"
#include "modules/dice/screens/dice_mode_screen.h"
#include "modules/hangman/screens/hangman_difficulty_screen.h"
#include "modules/timer/screens/timer_screen.h"
#include "ui/kit/placeholder_screen.h"
#include "ui/navigation/navigator.h"
#include "ui/screens/hub/tool_card.h"

using namespace vorela;

namespace {

TEST(ToolCatalogueTest, SixToolsInOrder) {
    QStringList names;
    for (const ToolItem& item : toolCatalogue()) names << item.name;
    EXPECT_EQ(names, (QStringList{"Ruleta", "Rifas", "Dados", "Ahorcado", "Timer", "Baúl"}));
    EXPECT_EQ(toolCatalogue().last().iconAsset, QStringLiteral("assets/icons/bahul.png"));
    EXPECT_EQ(toolCatalogue().first().iconResource(), QStringLiteral(":/assets/icons/ruleta.png"));
}

TEST(ToolCatalogueTest, NameMatching) {
    struct Case {
        const char* name;
        std::optional<LiveTool> tool;
    };
    const Case cases[] = {
        {"Ruleta", LiveTool::ChallengeWheel}, {"RULETA", LiveTool::ChallengeWheel}, {"rifas", LiveTool::Raffle},
        {"Dados", LiveTool::Dice},            {"AhOrCaDo", LiveTool::Hangman},      {"Timer", LiveTool::Timer},
        {"Baúl", LiveTool::MysteryChest},     {"BAÚL", LiveTool::MysteryChest},     {"baul", LiveTool::MysteryChest},
        {"Rifa", std::nullopt},               {"Bingo", std::nullopt},              {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(liveToolForName(QString::fromUtf8(c.name)), c.tool);
    }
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

TEST_F(ToolCardTapTest, DiceHangmanAndTimerOpenTheirFirstScreens) {
    const std::pair<const char*, const char*> cases[] = {
        {"Dados", "vorela::DiceModeScreen"},
        {"AHORCADO", "vorela::HangmanDifficultyScreen"},
        {"Timer", "vorela::TimerScreen"},
    };
    for (const auto& [name, screenClass] : cases) {
        SCOPED_TRACE(name);
        ToolCard card(ToolItem{QString::fromUtf8(name), QString()}, hub);
        card.handleTap();
        ASSERT_EQ(navigator.depth(), 2);
        EXPECT_STREQ(navigator.top()->metaObject()->className(), screenClass);
        navigator.top()->pop();
    }
}

TEST_F(ToolCardTapTest, KnownNamesOpenTheirToolAboveTheHub) {
    for (const char* name : {"Ruleta", "Rifas", "Baúl", "BAUL"}) {
        SCOPED_TRACE(name);
        ToolCard card(ToolItem{QString::fromUtf8(name), QString()}, hub);
        card.handleTap();
        ASSERT_EQ(navigator.depth(), 2);
        auto* opened = qobject_cast<PlaceholderScreen*>(navigator.top());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->title(), QString::fromUtf8(name));
        opened->pop();
    }
    EXPECT_TRUE(navigator.currentMessage().isEmpty());
}

TEST_F(ToolCardTapTest, UnknownNameSaysComingSoonAndStaysOnTheHub) {
    ToolCard card(ToolItem{QStringLiteral("Trivia"), QString()}, hub);
    card.handleTap();
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(navigator.top(), hub);
    EXPECT_EQ(navigator.currentMessage(), QStringLiteral("Trivia próximamente."));
}

}  // namespace
