#pragma once

#include <QColor>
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

// How many pixels of two pictures of the same size differ at all.
inline int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// A picture of `logical` size at device pixel ratio `ratio`, filled with
// one colour (by default a dark blue that any misplaced or mixed pixel
// shows against).
inline QImage canvas(QSize logical, qreal ratio, QColor fill = QColor(20, 40, 60)) {
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(fill);
    return image;
}

}  // namespace vorela::test
