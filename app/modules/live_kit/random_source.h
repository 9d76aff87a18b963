#pragma once

#include <QList>
#include <QtGlobal>
#include <utility>

namespace vorela::live {

// The pseudo-random generator of the live tools. Our own SplitMix64, so a
// seed gives the same numbers on every compiler and platform (the standard
// library's distributions differ between implementations). Every draw a tool
// makes takes a fresh seed from its screen's source and draws from a
// generator on that seed, which is what the draw log records: the draw can
// be replayed from its seed alone.
class RandomSource {
public:
    explicit RandomSource(quint64 seed) : state_(seed) {}

    // A source seeded by the platform's entropy.
    static RandomSource fromPlatform();

    quint64 nextU64();
    // Uniform in [0, bound) without modulo bias (rejection); bound >= 1.
    quint64 bounded(quint64 bound);
    // Uniform in [0, 1) with 53 random bits.
    double nextDouble();

    // Fisher-Yates shuffle drawing with bounded().
    template <typename T>
    void shuffle(QList<T>& list) {
        for (qsizetype i = list.size() - 1; i > 0; --i) {
            const auto j = qsizetype(bounded(quint64(i) + 1));
            if (j != i) list.swapItemsAt(i, j);
        }
    }

private:
    quint64 state_;
};

// The index drawn uniformly among `count` entries from `seed`; the same
// (seed, count) always gives the same index. count >= 1.
int fairIndex(quint64 seed, int count);

}  // namespace vorela::live
