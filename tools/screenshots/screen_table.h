#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace vorela {
class Screen;
}

namespace vorela::screenshots {

// One picture subject: a screen (or a screen with something opened on it).
struct ScreenShotRow {
    // File name stem, e.g. "home" or "info-about".
    QString name;
    // Builds the screen; the tool puts it on a navigation stack of its own.
    std::function<Screen*()> make;
    // Runs once the screen is on the stack, shown and sized: freezes screen
    // specific animations or opens a dialog. May be empty.
    std::function<void(Screen&)> prepare;
    // A window opened over the screen (a dialog), pictured centred over a
    // dimmed screen as the user sees it; the tool deletes it. May be empty.
    std::function<QWidget*(Screen&)> overlay;
    // When the screen changes layout at a width, the names get "-desktop"
    // at or above it and "-compact" below it; 0 when it does not.
    int desktopFromWidth = 0;
};

// Every screen built so far, in the order the pictures are taken. New
// screens add a row here.
const std::vector<ScreenShotRow>& screenShotRows();

// The dice, hangman and countdown screens.
std::vector<ScreenShotRow> gameToolRows();

// The window sizes every screen is taken at.
const std::vector<QSize>& screenShotSizes();

// "home-desktop-1920x1080.png" and the like.
QString screenShotFileName(const ScreenShotRow& row, QSize size);

}  // namespace vorela::screenshots
