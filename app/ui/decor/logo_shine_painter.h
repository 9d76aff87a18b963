#pragma once

#include <QRectF>

class QPainter;

namespace vorela {

// The moving shine over the home header's logo, driven by the header's
// clock value v (0..1 and back). A band 0.18 of the logo's width sweeps
// from left to right, tilted by -pi/5 about the logo's centre, lighting the
// logo additively. Callers clip to the logo's frame and repaint only when
// setValue reports a change.
class LogoShinePainter {
public:
    // Stores v; returns true when it differs from the last value.
    bool setValue(double v);
    double value() const { return value_; }

    void paint(QPainter& painter, const QRectF& logo) const { paint(painter, logo, value_); }
    static void paint(QPainter& painter, const QRectF& logo, double v);

    // The band before the tilt, in the logo's own coordinates (0,0 at the
    // logo's top-left corner).
    static QRectF bandRect(QSizeF logo, double v);

private:
    double value_ = -1.0;
};

}  // namespace vorela
