/*
 * Supplies the shared clock from std::chrono::steady_clock, cut to whole milliseconds; only the
 * difference between two readings carries meaning.
 */
#include "core/platform/monotonic_clock.h"

#include <chrono>

namespace vorela {

namespace {

class SteadyClock final : public MonotonicClock {
public:
    qint64 nowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace

const MonotonicClock& steadyClock() {
    static const SteadyClock clock;
    return clock;
}

}  // namespace vorela
