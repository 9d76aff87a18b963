#include "ui/screens/hub/live_tool_screens.h"

#include "modules/dice/screens/dice_mode_screen.h"
#include "modules/hangman/screens/hangman_difficulty_screen.h"
#include "modules/timer/screens/timer_screen.h"
#include "ui/kit/placeholder_screen.h"

namespace vorela {

Screen* makeLiveToolScreen(LiveTool tool, const QString& title) {
    switch (tool) {
    case LiveTool::Dice:
        return new DiceModeScreen;
    case LiveTool::Hangman:
        return new HangmanDifficultyScreen;
    case LiveTool::Timer:
        return new TimerScreen;
    case LiveTool::ChallengeWheel:
    case LiveTool::Raffle:
    case LiveTool::MysteryChest:
        return new PlaceholderScreen(title);
    }
    return nullptr;
}

}  // namespace vorela
