/*
 * Turns a destination of the home screen into a newly allocated screen without a parent;
 * HomeScreen passes the result to push, so each call gives a fresh screen rather than a reused
 * one.
 */
#include "ui/screens/home/home_destinations.h"

#include "modules/photo_editor/screens/photo_editor_screen.h"
#include "modules/video_editor/screens/video_editor_screen.h"
#include "ui/screens/hub/live_tools_screen.h"
#include "ui/screens/info/about_screen.h"
#include "ui/screens/info/contact_screen.h"
#include "ui/screens/info/credits_screen.h"
#include "ui/screens/info/instructions_screen.h"

namespace vorela {

Screen* makeHomeDestination(HomeDestination destination) {
    switch (destination) {
    case HomeDestination::PhotoEditor:
        return new PhotoEditorScreen;
    case HomeDestination::VideoEditor:
        return new VideoEditorScreen;
    case HomeDestination::LiveTools:
        return new LiveToolsScreen;
    case HomeDestination::Instructions:
        return new InstructionsScreen;
    case HomeDestination::Contact:
        return new ContactScreen;
    case HomeDestination::About:
        return new AboutScreen;
    case HomeDestination::Credits:
        return new CreditsScreen;
    }
    // Reached only by a value outside the enumerators, since each listed destination returns from
    // its case.
    return nullptr;
}

}  // namespace vorela
