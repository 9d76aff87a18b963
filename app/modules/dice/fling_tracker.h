#pragma once

#include <QPointF>
#include <QtGlobal>
#include <deque>

namespace vorela {

// The release velocity of a drag, measured from the pointer moves of its
// last kWindowMs (older moves say nothing about how it was let go).
class FlingTracker {
public:
    static constexpr qint64 kWindowMs = 100;

    void reset() { samples_.clear(); }
    // A pointer position at a time in milliseconds (event time stamps).
    void add(qint64 timeMs, QPointF position);
    // Pixels per second at the last sample; zero for a click, a pointer
    // held still before release, or too few samples.
    QPointF velocity() const;

private:
    struct Sample {
        qint64 timeMs;
        QPointF position;
    };
    std::deque<Sample> samples_;
};

}  // namespace vorela
