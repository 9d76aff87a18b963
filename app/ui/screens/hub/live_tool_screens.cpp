/*
 * Creates the entry screen for a live tool, chosen by the enumerator alone, and hands the new
 * object to the caller without a parent.
 */
#include "ui/screens/hub/live_tool_screens.h"

#include "modules/challenge_wheel/screens/challenge_wheels_screen.h"
#include "modules/chest/screens/mystery_chests_screen.h"
#include "modules/raffle/screens/raffles_screen.h"
#include "modules/dice/screens/dice_mode_screen.h"
#include "modules/hangman/screens/hangman_difficulty_screen.h"
#include "modules/timer/screens/timer_screen.h"

namespace vorela {

Screen* makeLiveToolScreen(LiveTool tool, const QString& /*title*/) {
    switch (tool) {
    case LiveTool::Dice:
        return new DiceModeScreen;
    case LiveTool::Hangman:
        return new HangmanDifficultyScreen;
    case LiveTool::Timer:
        return new TimerScreen;
    case LiveTool::ChallengeWheel:
        return new ChallengeWheelsScreen;
    case LiveTool::Raffle:
        return new RafflesScreen;
    case LiveTool::MysteryChest:
        return new MysteryChestsScreen;
    }
    // With no default case, compilers that warn about enum switches can point out a tool added
    // without a case; a value outside the enumerators ends here.
    return nullptr;
}

}  // namespace vorela
