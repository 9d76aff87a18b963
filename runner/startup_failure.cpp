/*
 * Routes Qt's messages through a handler that reports a fatal one and exits with code 1, until the
 * guard is dismissed or destroyed and the earlier handler returns.
 */
#include "startup_failure.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

namespace vorela::runner {
namespace {

void handleStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        reportStartupFailure(text);
        // Qt aborts once the handler returns from a fatal message, so the process ends here,
        // without running destructors or atexit functions.
        std::_Exit(1);
    }
    const QByteArray line = qFormatLogMessage(type, context, text).toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
}

}  // namespace

StartupFailureGuard::StartupFailureGuard() : previous_(qInstallMessageHandler(handleStartupMessage)) {}

StartupFailureGuard::~StartupFailureGuard() { dismiss(); }

void StartupFailureGuard::dismiss() {
    if (!active_) return;
    qInstallMessageHandler(previous_);
    active_ = false;
}

void reportStartupFailure(const QString& message) {
    const QByteArray line = message.toLocal8Bit();
    std::fprintf(stderr, "VORELA: %s\n", line.constData());
    std::fflush(stderr);
}

}  // namespace vorela::runner
