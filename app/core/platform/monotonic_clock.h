#pragma once

#include <QtGlobal>

namespace vorela {

// A clock that only moves forward, for measuring intervals (countdowns,
// debounces). Unlike the wall clock it does not jump when the system time
// is changed. Tests hand their own implementation to move time by hand.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    // Milliseconds since an arbitrary fixed point.
    virtual qint64 nowMs() const = 0;
};

// The machine's steady clock; stateless, shared by everyone.
const MonotonicClock& steadyClock();

}  // namespace vorela
