#pragma once

#include <vector>

namespace vorela::paint {

// Where a frame painted in bands of rows is cut, kept from one frame to the
// next so that the bands finish together. A stage rarely costs the same in
// every row (a wheel drawn around a point above the middle, lights in one
// corner), and a band whose thread wakes up later has less time left: cut
// evenly, the frame waits for the slowest band. A widget painting in bands
// keeps one and hands it to paintOnPoolThread, which asks it for the edges
// and tells it when each band finished. Used by one thread at a time.
class BandBalance {
public:
    // The edges of `bands` bands over the device rows from `first` to
    // `first + rows`: `bands` + 1 rows, the first and the last included,
    // each band at least a few rows high. Even at first, and again whenever
    // the number of bands or the rows painted change.
    std::vector<int> edges(int bands, int first, int rows);

    // When each band of the last edges finished, counted from when the
    // bands were handed out (any unit). The next edges move towards rows
    // over which each band would take as long.
    void finished(const std::vector<double>& times);

private:
    int first_ = 0;
    int rows_ = 0;
    std::vector<double> edges_;  // from 0 to rows_, as fractions of rows
};

// Moves the inner band edges (`edges` runs from 0 to the rows, one more
// than `times`) part of the way to where the bands would finish together,
// taking each band's time as spread evenly over its rows. Every band keeps
// at least `least` rows. Unchanged when a time is not positive.
std::vector<double> balancedEdges(const std::vector<double>& edges, const std::vector<double>& times, double least);

}  // namespace vorela::paint
