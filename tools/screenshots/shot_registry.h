#pragma once

// The pictures the screenshot tool takes, registered feature by feature.
//
// Each feature lists its shots in its own file, tools/screenshots/shots_<feature>.cpp,
// so features never edit a shared table:
//
//   namespace vorela::screenshots {
//   namespace {
//   std::vector<Shot> raffleShots() {
//       return {
//           {QStringLiteral("raffle-list"), [] { return static_cast<Screen*>(new RafflesScreen); }},
//           {QStringLiteral("raffle-editor"), [] { return static_cast<Screen*>(new RafflesScreen); },
//            [](Screen& s) { clickChild(s, "newRaffleButton"); }},
//       };
//   }
//   const ShotRegistration registration("raffle", raffleShots);
//   }  // namespace
//   }  // namespace vorela::screenshots
//
// The tool opens every shot the way the application does: the window is
// shown first, the screen is pushed on the navigation stack with its real
// transition, `prepare` runs once that transition has ended (it may click,
// type or push further screens), and the picture is taken after every
// transition has ended, with only the looping scenery held at a fixed clock.

#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace vorela {
class Screen;
}

namespace vorela::screenshots {

struct Shot {
    // File name stem, e.g. "home" or "info-about".
    QString name;
    // Builds the screen pushed on the stack.
    std::function<Screen*()> make;
    // Runs on the pushed screen once it is on screen and its transition has
    // ended, as a user would act on it (open a dialog, fill a list, push the
    // next screen...). May be empty.
    std::function<void(Screen&)> prepare;
    // When the screen changes layout at a width, the names get "-desktop"
    // at or above it and "-compact" below it; 0 when it does not.
    int desktopFromWidth = 0;
    // Window sizes narrower than this are skipped (the subject does not
    // exist there, e.g. a card only the desktop layout has); 0 for all.
    int minWidth = 0;
};

using ShotList = std::function<std::vector<Shot>()>;

// Registers a feature's shots; define one at namespace scope in the
// feature's shots file. The list is built when the tool runs.
class ShotRegistration {
public:
    ShotRegistration(const char* feature, ShotList shots);
};

struct FeatureShots {
    QString feature;
    std::vector<Shot> shots;
};

// Every registered feature with its shots, features in name order.
std::vector<FeatureShots> registeredShots();

// The window sizes every shot is taken at.
const std::vector<QSize>& shotSizes();

// "home-desktop-1920x1080.png" and the like.
QString shotFileName(const Shot& shot, QSize size);

// Clicks the button named objectName inside screen (a prepare step); the
// tool stops with a message when there is none.
void clickChild(Screen& screen, const char* objectName);

}  // namespace vorela::screenshots
