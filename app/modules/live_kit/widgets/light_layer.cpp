/*
 * Paints soft light once, keeps the picture, and adds it to what is already on the painter. One
 * cache holds a single stage-wide layer, drawn small and enlarged; the other holds gradient
 * sprites at device size, found by a text key. Both measure the finished image with litBands and
 * pass image and rectangles together to addLitBands, which skips the black parts. The rectangles
 * are in device pixels of that one image, so whatever rebuilds an image must measure it again.
 */
#include "modules/live_kit/widgets/light_layer.h"

#include <QMutexLocker>
#include <QPainter>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "ui/paint/blur.h"
#include "ui/paint/device_blit.h"
#include "ui/paint/glow_cache.h"

namespace vorela::live {

// Reads each pixel as one 32-bit word, so the image needs a 32-bit format, and bandRows must be
// positive or the loop would not advance. The result has one entry per band, black ones included:
// 150 rows in bands of 64 give heights of 64, 64 and 22.
std::vector<QRect> litBands(const QImage& image, int bandRows) {
    std::vector<QRect> bands;
    const int width = image.width();
    for (int top = 0; top < image.height(); top += bandRows) {
        const int bottom = std::min(image.height(), top + bandRows);
        // Reversed limits: a band without a lit pixel keeps right < left and yields the empty
        // rectangle.
        int left = width, right = -1;
        for (int y = top; y < bottom; ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            // Both scans stop at the limits found so far, since only a pixel further out can widen
            // the band.
            int x = 0;
            while (x < left && row[x] == 0) ++x;
            left = std::min(left, x);
            // True only while the band has no lit pixel yet; a later black row stops at left, and
            // the scan from the right then stops at right, so it changes nothing.
            if (x == width) continue;  // a black row
            int last = width - 1;
            while (last > right && row[last] == 0) --last;
            right = std::max(right, last);
        }
        bands.push_back(right < left ? QRect() : QRect(left, top, right - left + 1, bottom - top));
    }
    return bands;
}

// The reference is to the kept image, which the next rebuild replaces. The area must not be empty,
// because the scale below divides by it; paint() returns early in that case.
const QImage& LightLayer::layer(QPainter& painter, const QSizeF& area, const QList<double>& params,
                                const std::function<void(QPainter&)>& draw,
                                const std::function<void(QImage&)>& finish) {
    const qreal dpr = paint::spriteDpr(painter);
    // The callbacks are not compared: a change in what they paint shows only if params changes
    // too.
    if (!full_.isNull() && params == params_ && area == area_ && dpr == dpr_) return full_;
    const QSize fullPixels(int(std::ceil(area.width() * dpr)), int(std::ceil(area.height() * dpr)));
    // The reduced size ignores the device ratio: 1920 x 1080 at ratio 1.5 is painted at 480 x 270
    // and enlarged to 2880 x 1620.
    const QSize smallPixels(std::max(2, int(std::ceil(area.width() / kReduction))),
                            std::max(2, int(std::ceil(area.height() / kReduction))));
    if (small_.size() != smallPixels) small_ = QImage(smallPixels, QImage::Format_ARGB32_Premultiplied);
    small_.fill(Qt::transparent);
    {
        // This painter has to end before the image is reworked and enlarged, hence the block.
        QPainter p(&small_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Uses the rounded-up size rather than 1/4, so the area fills the small image to its edge:
        // a width of 1001 gives 251 pixels and a scale of 251/1001.
        p.scale(smallPixels.width() / area.width(), smallPixels.height() / area.height());
        draw(p);
    }
    if (finish) finish(small_);
    full_ = paint::resizedSmooth(small_, fullPixels);
    full_.setDevicePixelRatio(dpr);
    lit_ = litBands(full_, kBandRows);
    params_ = params;
    area_ = area;
    dpr_ = dpr;
    ++builds_;
    return full_;
}

void LightLayer::paint(QPainter& painter, const QSizeF& area, const QList<double>& params,
                       const std::function<void(QPainter&)>& draw) {
    if (area.isEmpty()) return;
    const QImage& full = layer(painter, area, params, draw);
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    addLitBands(painter, QPointF(0, 0), full, lit_);
    painter.restore();
}

// Sets neither composition mode nor opacity; callers choose both beforehand.
void addLitBands(QPainter& painter, QPointF topLeft, const QImage& image, const std::vector<QRect>& lit) {
    const qreal dpr = image.devicePixelRatio();
    const QTransform device = painter.deviceTransform();
    const bool oneToOne = device.type() <= QTransform::TxScale && qFuzzyCompare(device.m11(), dpr) &&
                          qFuzzyCompare(device.m22(), dpr);
    if (!oneToOne) {
        // Resampled anyway: one pass, so the bands' edges cannot show.
        painter.drawImage(topLeft, image);
        return;
    }
    // Every band lands on the same whole device pixel grid; halves go the
    // same way wherever the device's origin is (a frame painted in bands of
    // rows puts each light where the whole frame would).
    const QPointF at = device.map(topLeft);
    // Rounds in device pixels, then maps back to logical ones. Adding 0.5 and flooring sends 10.5
    // to 11 and -10.5 to -10, both upwards, where rounding away from zero would give -11.
    const QPointF corner = device.inverted().map(QPointF(std::floor(at.x() + 0.5), std::floor(at.y() + 0.5)));
    for (const QRect& band : lit) {
        if (band.isEmpty()) continue;
        // The band's pixels, shared with the image.
        QImage part(image.constScanLine(band.top()) + band.left() * 4, band.width(), band.height(),
                    image.bytesPerLine(), image.format());
        // A fresh view has ratio 1 and would be drawn too large on a scaled screen.
        part.setDevicePixelRatio(dpr);
        paint::blitImage(painter, corner + QPointF(band.topLeft()) / dpr, part);
    }
}

// With a capacity of 0 the eviction loop in draw() would take from an empty list.
SizedLights::SizedLights(int capacity) : capacity_(std::max(1, capacity)) {}

void SizedLights::draw(QPainter& painter, const QRectF& rect, const QGradientStops& stops, qreal opacity,
                       const QRectF& reach) {
    if (opacity <= 0.0 || rect.isEmpty()) return;
    const QRectF box(QPointF(0, 0), rect.size());
    const QRectF kept = reach.isNull() ? box : box.intersected(reach);
    if (kept.isEmpty()) return;
    const qreal dpr = paint::spriteDpr(painter);
    // Position and opacity are left out, so a light that moves or fades finds its sprite again.
    QString key = QStringLiteral("%1,%2,%3,%4,%5,%6,%7:")
                      .arg(box.width())
                      .arg(box.height())
                      .arg(kept.x())
                      .arg(kept.y())
                      .arg(kept.width())
                      .arg(kept.height())
                      .arg(dpr);
    for (const auto& stop : stops)
        key += QString::number(stop.first) + '@' + QString::number(stop.second.rgba(), 16) + ',';
    // Copied out under the lock, so an eviction by another thread cannot take it away during the
    // blit; QImage shares its pixels, so the copy is cheap.
    Sprite sprite;
    {
        // Bands of one frame may draw the same lights at once.
        const QMutexLocker lock(&mutex_);
        auto it = sprites_.find(key);
        if (it == sprites_.end()) {
            while (order_.size() >= capacity_) sprites_.remove(order_.takeFirst());
            QImage image(QSize(int(std::ceil(kept.width() * dpr)), int(std::ceil(kept.height() * dpr))),
                         QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(dpr);
            {
                // The gradient itself at its full size, every pixel written once.
                QRadialGradient light(QPointF(0, 0), 1.0);
                light.setStops(stops);
                QBrush brush(light);
                // Stretches the unit circle to the box and shifts it by the kept corner: for a 400
                // x 200 box kept from x = 100, the centre falls at (100, 100) of the image.
                brush.setTransform(QTransform::fromScale(box.width() / 2, box.height() / 2) *
                                   QTransform::fromTranslate(box.width() / 2 - kept.x(), box.height() / 2 - kept.y()));
                QPainter p(&image);
                // A new QImage holds undefined pixels; Source overwrites them without blending,
                // and the fill covers the rounded-up size so no edge column is missed.
                p.setCompositionMode(QPainter::CompositionMode_Source);
                p.fillRect(QRectF(QPointF(0, 0), QSizeF(image.size()) / dpr), brush);
            }
            order_.append(key);
            std::vector<QRect> lit = litBands(image, LightLayer::kBandRows);
            it = sprites_.insert(key, {std::move(image), std::move(lit)});
            ++builds_;
        } else if (order_.last() != key) {
            // The back of order_ is the most recently drawn light; eviction takes from the front.
            order_.removeOne(key);
            order_.append(key);
        }
        sprite = *it;
    }
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.setOpacity(painter.opacity() * opacity);
    addLitBands(painter, rect.topLeft() + kept.topLeft(), sprite.image, sprite.lit);
    painter.restore();
}

void SizedLights::drawCircle(QPainter& painter, QPointF centre, qreal radius, const QGradientStops& stops,
                             const QRectF& reach) {
    draw(painter, QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), stops, 1.0, reach);
}

}  // namespace vorela::live
