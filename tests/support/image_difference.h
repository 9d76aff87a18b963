#pragma once

#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace vorela::test {

// The largest difference of one colour channel between two pictures of the
// same size (0 when they are the same, 255 at most).
inline int largestChannelDifference(const QImage& a, const QImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

}  // namespace vorela::test
