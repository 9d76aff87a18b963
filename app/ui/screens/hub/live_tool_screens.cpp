#include "ui/screens/hub/live_tool_screens.h"

#include "ui/kit/placeholder_screen.h"

namespace vorela {

Screen* makeLiveToolScreen(LiveTool tool, const QString& title) {
    switch (tool) {
    case LiveTool::ChallengeWheel:
    case LiveTool::Raffle:
    case LiveTool::Dice:
    case LiveTool::Hangman:
    case LiveTool::Timer:
    case LiveTool::MysteryChest:
        return new PlaceholderScreen(title);
    }
    return nullptr;
}

}  // namespace vorela
