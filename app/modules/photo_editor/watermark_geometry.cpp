/*
 * Fits an image into an area by comparing aspect ratios and splitting the spare space evenly.
 */
#include "modules/photo_editor/watermark_geometry.h"

namespace vorela {

QRectF WatermarkGeometry::imageRectForContain(const QSizeF& area, double imageWidth,
                                              double imageHeight) {
    const QRectF whole(QPointF(0, 0), area);
    if (!(area.width() > 0) || !(area.height() > 0) || !(imageWidth > 0) || !(imageHeight > 0))
        return whole;
    const double aspect = imageWidth / imageHeight;
    // An image narrower than the area fills its height: 100 × 200 in 400 × 200 stays 100 wide at x
    // = 150.
    if (aspect < area.width() / area.height()) {
        const double w = aspect * area.height();
        return QRectF((area.width() - w) / 2, 0, w, area.height());
    }
    const double h = area.width() / aspect;
    return QRectF(0, (area.height() - h) / 2, area.width(), h);
}

}  // namespace vorela
