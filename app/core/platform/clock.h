#pragma once

#include <QDateTime>

namespace vorela {

// The wall clock; tests replace it to make time-based names predictable.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() = 0;  // local time
    virtual qint64 microsecondsSinceEpoch() = 0;
    qint64 millisecondsSinceEpoch() { return microsecondsSinceEpoch() / 1000; }
};

}  // namespace vorela
