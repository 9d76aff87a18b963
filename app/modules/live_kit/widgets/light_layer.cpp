#include "modules/live_kit/widgets/light_layer.h"

#include <QPainter>
#include <QTransform>
#include <cmath>

#include "ui/paint/blur.h"
#include "ui/paint/device_blit.h"
#include "ui/paint/glow_cache.h"

namespace vorela::live {

std::vector<QRect> litBands(const QImage& image, int bandRows) {
    std::vector<QRect> bands;
    const int width = image.width();
    for (int top = 0; top < image.height(); top += bandRows) {
        const int bottom = std::min(image.height(), top + bandRows);
        int left = width, right = -1;
        for (int y = top; y < bottom; ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            int x = 0;
            while (x < left && row[x] == 0) ++x;
            left = std::min(left, x);
            if (x == width) continue;  // a black row
            int last = width - 1;
            while (last > right && row[last] == 0) --last;
            right = std::max(right, last);
        }
        bands.push_back(right < left ? QRect() : QRect(left, top, right - left + 1, bottom - top));
    }
    return bands;
}

const QImage& LightLayer::layer(QPainter& painter, const QSizeF& area, const QList<double>& params,
                                const std::function<void(QPainter&)>& draw,
                                const std::function<void(QImage&)>& finish) {
    const qreal dpr = paint::spriteDpr(painter);
    if (!full_.isNull() && params == params_ && area == area_ && dpr == dpr_) return full_;
    const QSize fullPixels(int(std::ceil(area.width() * dpr)), int(std::ceil(area.height() * dpr)));
    const QSize smallPixels(std::max(2, int(std::ceil(area.width() / kReduction))),
                            std::max(2, int(std::ceil(area.height() / kReduction))));
    if (small_.size() != smallPixels) small_ = QImage(smallPixels, QImage::Format_ARGB32_Premultiplied);
    small_.fill(Qt::transparent);
    {
        QPainter p(&small_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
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
    const QTransform device = painter.deviceTransform();
    const bool oneToOne = device.type() <= QTransform::TxScale && qFuzzyCompare(device.m11(), dpr_) &&
                          qFuzzyCompare(device.m22(), dpr_);
    if (!oneToOne) {
        // Resampled anyway: one pass, so the bands' edges cannot show.
        painter.drawImage(QPointF(0, 0), full);
        painter.restore();
        return;
    }
    for (const QRect& band : lit_) {
        if (band.isEmpty()) continue;
        // The band's pixels, shared with the layer.
        QImage part(full.constScanLine(band.top()) + band.left() * 4, band.width(), band.height(),
                    full.bytesPerLine(), full.format());
        part.setDevicePixelRatio(dpr_);
        paint::blitImage(painter, QPointF(band.topLeft()) / dpr_, part);
    }
    painter.restore();
}

}  // namespace vorela::live
