/*
 * Steps a 64-bit state by a constant and mixes it into each number; the other draws build on
 * nextU64().
 */
#include "modules/live_kit/random_source.h"

#include <QRandomGenerator>

namespace vorela::live {

RandomSource RandomSource::fromPlatform() {
    return RandomSource(QRandomGenerator::system()->generate64());
}

quint64 RandomSource::nextU64() {
    quint64 z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

quint64 RandomSource::bounded(quint64 bound) {
    if (bound <= 1) return 0;
    // Values below `threshold` would make some remainders more likely;
    // 2^64 mod bound of them are thrown away.
    const quint64 threshold = (0 - bound) % bound;
    // For bound 6 the threshold is 4: raw values 0 to 3 are redrawn, so one call can advance the
    // state more than once.
    for (;;) {
        const quint64 r = nextU64();
        if (r >= threshold) return r % bound;
    }
}

double RandomSource::nextDouble() {
    // Dropping 11 bits leaves 53, and the factor is 2^-53.
    return double(nextU64() >> 11) * (1.0 / 9007199254740992.0);
}

int fairIndex(quint64 seed, int count) {
    RandomSource source(seed);
    return int(source.bounded(quint64(qMax(1, count))));
}

}  // namespace vorela::live
