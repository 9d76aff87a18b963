#pragma once

// Checks that a screen shows its content when it is opened the way the
// application opens it: pushed on a shown navigation stack with the page
// transitions on, and looked at once the transition has ended.
//
// Every screen belongs in a table of ShownScreenCase rows run by
// ShownScreenTest at 800 and 1280 px wide. The shell's table lives in
// tests/ui/screens/shown_screens_test.cpp; a feature adds its screens there
// (one line each) or keeps a table in its own test file:
//
//   const test::ShownScreenCase kRaffleScreens[] = {
//       {"raffles", [] { return static_cast<Screen*>(new RafflesScreen); }},
//   };
//   INSTANTIATE_TEST_SUITE_P(Raffle, ShownScreenTest, test::shownScreenParams(kRaffleScreens),
//                            test::shownScreenParamName);

#include <gtest/gtest.h>

#include <QSize>
#include <QStringList>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <tuple>

namespace vorela {
class Screen;
}

// "800x600" in test names and messages.
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }

namespace vorela::test {

struct ShownScreenCase {
    // Test name part: letters, digits and underscores.
    const char* name;
    std::function<Screen*()> make;
    // A screen that paints all of its content itself (no child widgets, e.g.
    // the splash) is compared with an empty stack instead of with its own
    // background.
    bool paintsItself = false;
    // The share of the page below the title bar that must differ from the
    // bare background.
    double minPaintedShare = 0.03;
    // The share of the transition's incoming picture that may differ from
    // the settled screen (scenery is held still for both pictures).
    double maxIncomingDifference = 0.01;
    // Whether the screen's looping scenery is held still while it is
    // inspected; false for a screen whose clock plays an intro (the splash
    // holds its own frame).
    bool holdScenery = true;
};

void PrintTo(const ShownScreenCase& row, std::ostream* out);

// The window sizes every screen is opened at: compact and desktop.
inline constexpr QSize kShownScreenSizes[] = {{800, 600}, {1280, 720}};

// What the check saw, for the assertion message and for further checks.
struct ShownScreenReport {
    bool transitionRan = false;      // the push animated, as in the application
    bool transitionEnded = false;
    bool isTop = false;
    QStringList unshownWidgets;        // laid out but never shown, or never repainting
    int contentTop = 0;                // first row below the title bar
    double paintedShare = 0.0;         // below contentTop, differing from the bare background
    double incomingDifference = 1.0;   // the transition's incoming picture vs the settled screen
};

// Opens the screen at size and reports what was on screen.
ShownScreenReport openAndInspect(const ShownScreenCase& screen, QSize size);

// Whether the report shows a screen with its content visible and painted.
::testing::AssertionResult showsItsContent(const ShownScreenCase& screen, const ShownScreenReport& report);

using ShownScreenParam = std::tuple<ShownScreenCase, QSize>;

class ShownScreenTest : public ::testing::TestWithParam<ShownScreenParam> {};

// Every row of cases at every size of kShownScreenSizes.
inline auto shownScreenParams(std::span<const ShownScreenCase> cases) {
    return ::testing::Combine(::testing::ValuesIn(cases.begin(), cases.end()),
                              ::testing::ValuesIn(kShownScreenSizes));
}

std::string shownScreenParamName(const ::testing::TestParamInfo<ShownScreenParam>& info);

}  // namespace vorela::test
