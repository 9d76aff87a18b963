/*
 * Holds the one process-wide Services object, read through services() and replaced through
 * registerServices(). Both the initial and each registered set pass through withDefaults(), which
 * is why debugLog() can write without a null check.
 */
#include "core/platform/services.h"

#include <QDateTime>
#include <chrono>
#include <cstdio>

namespace vorela {
namespace {

class StdoutDebugLog : public DebugLog {
public:
    void write(const QString& line) override {
        const QByteArray bytes = line.toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
        std::fputc('\n', stdout);
        // Flushed per line, since stdout is usually fully buffered when it goes to a pipe or file.
        std::fflush(stdout);
    }
};

class SystemClock : public Clock {
public:
    QDateTime now() override { return QDateTime::currentDateTime(); }
    qint64 microsecondsSinceEpoch() override {
        const auto t = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::microseconds>(t).count();
    }
};

Services withDefaults(Services s) {
    if (!s.debugLog) s.debugLog = std::make_shared<StdoutDebugLog>();
    if (!s.clock) s.clock = std::make_shared<SystemClock>();
    return s;
}

Services& registry() {
    static Services instance = withDefaults({});
    return instance;
}

}  // namespace

Services& services() { return registry(); }

// Assigns into the same object, so references from services() stay valid but see the new members.
void registerServices(Services registered) { registry() = withDefaults(std::move(registered)); }

void debugLog(const QString& line) { services().debugLog->write(line); }

}  // namespace vorela
