#pragma once

#include "core/platform/monotonic_clock.h"

namespace vorela::test {

// A monotonic clock moved by hand.
class FakeMonotonicClock : public MonotonicClock {
public:
    qint64 now = 1'000'000;
    qint64 nowMs() const override { return now; }
    void advanceMs(qint64 ms) { now += ms; }
};

}  // namespace vorela::test
