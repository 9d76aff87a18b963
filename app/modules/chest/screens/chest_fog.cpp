/*
 * Paints the opening effect's light and folds the dark veil into it. paintChestFogLight adds two
 * ovals and a central glow to the painter; veilLight then rewrites the finished picture in place,
 * so it has to run after the painting. The painter's composition mode and brush are left changed,
 * and the pen is the caller's: with one set, the ellipses would get outlines.
 */
#include "modules/chest/screens/chest_fog.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

#include "core/theme/palette.h"

namespace vorela {

void paintChestFogLight(QPainter& p, const QSizeF& area, const ChestFog& fog) {
    const double W = area.width(), H = area.height();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    const struct {
        double x, y;
        QRgb colour;
    } ovals[2] = {{fog.cyanX, 0.44 * H, palette::cyan}, {fog.pinkX, 0.5 * H, palette::brandPink}};
    for (const auto& oval : ovals) {
        QRadialGradient g(0.5, 0.5, 0.5);
        // The gradient is stretched to each ellipse's bounding box, so one unit circle serves any
        // oval.
        g.setCoordinateMode(QGradient::ObjectMode);
        g.setColorAt(0, palette::color(oval.colour, fog.opacity));
        g.setColorAt(0.42, palette::color(oval.colour, 0.07));
        g.setColorAt(1, Qt::transparent);
        p.setBrush(g);
        // The half width comes from the area's height and the half height from its width: 1600 ×
        // 900 gives 112.5 by 704.
        p.drawEllipse(QPointF(oval.x, oval.y), 0.125 * H, 0.44 * W);
    }
    // The glow's gradient ends inside its 0.52 W disc: nothing is drawn
    // past the gradient's rim.
    const QPointF glowCentre(0.5 * W, 0.48 * H);
    QRadialGradient glow(glowCentre, fog.glowHalf);
    glow.setColorAt(0, palette::color(0xFFFFFFFF, fog.glowWhite));
    glow.setColorAt(0.5, palette::color(palette::cyan, fog.glowCyan));
    glow.setColorAt(1, Qt::transparent);
    p.setBrush(glow);
    const double reach = std::min(fog.glowHalf, 0.52 * W);
    p.drawEllipse(glowCentre, reach, reach);
}

void veilLight(QImage& light, int veilAlpha) {
    const quint32 a = quint32(std::clamp(veilAlpha, 0, 255));
    const int width = light.width();
    for (int y = 0; y < light.height(); ++y) {
        // Pixels are read as 32-bit words with alpha in the top byte, so the picture must be in a
        // premultiplied ARGB32 format.
        auto* row = reinterpret_cast<quint32*>(light.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint32 s = row[x];
            // Under a veil of 122, a channel of 76 stays and one of 140 becomes 122. The pixel's
            // own alpha is dropped.
            const quint32 r = std::min((s >> 16) & 0xFF, a), g = std::min((s >> 8) & 0xFF, a), b = std::min(s & 0xFF, a);
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace vorela
