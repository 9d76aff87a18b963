#pragma once

#include <functional>

namespace vorela {

// A screen that holds work the user could lose implements this too: when
// the window is closing (the application quits) it is asked first.
class QuitGuard {
public:
    virtual ~QuitGuard() = default;
    // True lets the window close at once; false refuses for now: the screen
    // asks the user and calls proceed if the user chooses to leave.
    virtual bool confirmQuit(std::function<void()> proceed) = 0;
};

}  // namespace vorela
