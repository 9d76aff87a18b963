#pragma once

#include <QString>
#include <QtMessageHandler>

namespace vorela::runner {

// While alive, a fatal Qt message (for instance "could not connect to
// display" or a missing platform plug-in when the window system cannot be
// reached) ends the process with exit code 1 and that message on the error
// stream, instead of aborting. Used only around the start-up steps that
// create the window; other messages are written as usual.
class StartupFailureGuard {
public:
    StartupFailureGuard();
    ~StartupFailureGuard();
    StartupFailureGuard(const StartupFailureGuard&) = delete;
    StartupFailureGuard& operator=(const StartupFailureGuard&) = delete;

    // Puts the previous message handler back (also done on destruction).
    void dismiss();

private:
    QtMessageHandler previous_;
    bool active_ = true;
};

// Writes "VORELA: <message>" as one line on the error stream.
void reportStartupFailure(const QString& message);

}  // namespace vorela::runner
