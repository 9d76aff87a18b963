#include "ui/paint/band_balance.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vorela::paint {

namespace {

// How far the edges move towards the balance in one frame: a frame's
// times are noisy (another program, a thread woken late), so a single
// frame only nudges them, and a steady skew is taken up within a few
// dozen frames without swinging past.
constexpr double kStep = 0.25;

// The fewest rows a band keeps, so that a band never vanishes and still
// tells how its rows cost.
constexpr int kLeastRows = 16;

double leastRows(int bands, int rows) { return std::min(kLeastRows, rows / std::max(bands, 1)); }

}  // namespace

std::vector<double> balancedEdges(const std::vector<double>& edges, const std::vector<double>& times, double least) {
    const std::size_t n = times.size();
    if (n < 2 || edges.size() != n + 1) return edges;
    if (!std::all_of(times.begin(), times.end(), [](double t) { return t > 0 && std::isfinite(t); })) return edges;
    const double rows = edges.back();
    least = std::min(least, rows / n);
    const double total = std::accumulate(times.begin(), times.end(), 0.0);
    std::vector<double> moved = edges;
    // The cost counted from the first row grows along each band at that
    // band's rate; edge k goes where it reaches k shares of the total.
    std::size_t band = 0;
    double before = 0;  // the cost of the bands above `band`
    for (std::size_t k = 1; k < n; ++k) {
        const double share = total * double(k) / double(n);
        while (band + 1 < n && before + times[band] < share) before += times[band++];
        const double target = edges[band] + (edges[band + 1] - edges[band]) * (share - before) / times[band];
        moved[k] = edges[k] + kStep * (target - edges[k]);
    }
    for (std::size_t k = 1; k < n; ++k)
        moved[k] = std::clamp(moved[k], moved[k - 1] + least, rows - double(n - k) * least);
    return moved;
}

std::vector<int> BandBalance::edges(int bands, int first, int rows) {
    if (edges_.size() != std::size_t(bands) + 1 || first != first_ || rows != rows_) {
        first_ = first;
        rows_ = rows;
        edges_.resize(std::size_t(bands) + 1);
        for (int b = 0; b <= bands; ++b) edges_[b] = rows * b / bands;
    }
    // Rounding half up keeps every band at least as high as the least rows.
    std::vector<int> rowsAt(edges_.size());
    std::transform(edges_.begin(), edges_.end(), rowsAt.begin(),
                   [&](double e) { return first + int(std::floor(e + 0.5)); });
    return rowsAt;
}

void BandBalance::finished(const std::vector<double>& times) {
    if (times.size() + 1 != edges_.size()) return;
    edges_ = balancedEdges(edges_, times, leastRows(int(times.size()), rows_));
}

}  // namespace vorela::paint
