#pragma once

#include <QRectF>
#include <QSizeF>

namespace vorela {

struct WatermarkGeometry {
    // The rectangle an image of imageWidth × imageHeight occupies when
    // contained (whole, centred) in an area; the whole area when a size is
    // not positive.
    static QRectF imageRectForContain(const QSizeF& area, double imageWidth, double imageHeight);
};

}  // namespace vorela
