#include "modules/live_kit/widgets/light_layer.h"

#include <QPainter>
#include <cmath>

#include "ui/paint/blur.h"
#include "ui/paint/device_blit.h"
#include "ui/paint/glow_cache.h"

namespace vorela::live {

void LightLayer::paint(QPainter& painter, const QSizeF& area, const QList<double>& params,
                       const std::function<void(QPainter&)>& draw) {
    if (area.isEmpty()) return;
    const qreal dpr = paint::spriteDpr(painter);
    const QSize fullPixels(int(std::ceil(area.width() * dpr)), int(std::ceil(area.height() * dpr)));
    if (full_.isNull() || params != params_ || area != area_ || dpr != dpr_) {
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
        full_ = paint::resizedSmooth(small_, fullPixels);
        full_.setDevicePixelRatio(dpr);
        params_ = params;
        area_ = area;
        dpr_ = dpr;
        ++builds_;
    }
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    paint::blitImage(painter, QPointF(0, 0), full_);
    painter.restore();
}

}  // namespace vorela::live
