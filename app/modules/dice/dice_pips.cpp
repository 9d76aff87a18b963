/*
 * Looks up a face's pips in a fixed table; the value is clamped first, so the default branch
 * serves 6 and everything above it, while 0 and negatives give the single pip.
 */
#include "modules/dice/dice_pips.h"

#include <algorithm>

namespace vorela {

QList<QPoint> diePips(int value) {
    const QPoint centre(0, 0), topLeft(-1, -1), topRight(1, -1), bottomLeft(-1, 1), bottomRight(1, 1);
    switch (std::clamp(value, 1, 6)) {
    case 1: return {centre};
    case 2: return {topLeft, bottomRight};
    case 3: return {topLeft, centre, bottomRight};
    case 4: return {topLeft, topRight, bottomLeft, bottomRight};
    case 5: return {topLeft, topRight, centre, bottomLeft, bottomRight};
    default: return {topLeft, QPoint(-1, 0), bottomLeft, topRight, QPoint(1, 0), bottomRight};
    }
}

}  // namespace vorela
