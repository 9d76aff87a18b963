/*
 * Works out the shine band for a clock value and paints it, turned about the logo's centre, as
 * added light.
 */
#include "ui/decor/logo_shine_painter.h"

#include <QLinearGradient>
#include <QPainter>

#include <numbers>

namespace vorela {

namespace {
constexpr double kBandFraction = 0.18;
constexpr double kTiltDegrees = -180.0 / 5.0;  // -pi/5
}  // namespace

// The stored value starts at -1, so the first clock value in 0..1 always counts as a change.
bool LogoShinePainter::setValue(double v) {
    if (v == value_) return false;
    value_ = v;
    return true;
}

// For a 100 x 100 logo the band is 18 wide and runs from y = -20 to 120. Its left edge goes from
// -18 at v = 0 to 118 at v = 1, so before the tilt it is off the logo at both ends.
QRectF LogoShinePainter::bandRect(QSizeF logo, double v) {
    const double b = kBandFraction * logo.width();
    return QRectF((logo.width() + 2 * b) * v - b, -0.2 * logo.height(), b, 1.4 * logo.height());
}

void LogoShinePainter::paint(QPainter& painter, const QRectF& logo, double v) {
    if (logo.isEmpty()) return;
    const QRectF band = bandRect(logo.size(), v).translated(logo.topLeft());
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    shade.setColorAt(0.0, QColor(255, 255, 255, 0));
    shade.setColorAt(0.5, QColor(255, 255, 255, 87));  // 34 %
    shade.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.translate(logo.center());
    painter.rotate(kTiltDegrees);
    painter.translate(-logo.center());
    painter.fillRect(band, shade);
    painter.restore();
}

}  // namespace vorela
