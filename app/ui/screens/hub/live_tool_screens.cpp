#include "ui/screens/hub/live_tool_screens.h"

#include "modules/challenge_wheel/screens/challenge_wheels_screen.h"
#include "modules/chest/screens/mystery_chests_screen.h"
#include "modules/raffle/screens/raffles_screen.h"
#include "ui/kit/placeholder_screen.h"

namespace vorela {

Screen* makeLiveToolScreen(LiveTool tool, const QString& title) {
    switch (tool) {
    case LiveTool::ChallengeWheel:
        return new ChallengeWheelsScreen;
    case LiveTool::Raffle:
        return new RafflesScreen;
    case LiveTool::MysteryChest:
        return new MysteryChestsScreen;
    case LiveTool::Dice:
    case LiveTool::Hangman:
    case LiveTool::Timer:
        return new PlaceholderScreen(title);
    }
    return nullptr;
}

}  // namespace vorela
