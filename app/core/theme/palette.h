#pragma once

#include <QColor>
#include <QRgb>

// The colours of VORELA's one dark theme. Every screen uses these names.
namespace vorela::palette {

inline constexpr QRgb brandPink = 0xFFFF2FAF;    // primary; filled buttons
inline constexpr QRgb cyan = 0xFF00C8FF;         // secondary; icons and outlines
inline constexpr QRgb violet = 0xFF7B2FFF;       // tip card and badges
inline constexpr QRgb gold = 0xFFFFD36E;         // outlined borders, focused inputs
inline constexpr QRgb lavender = 0xFFB8BCE8;     // secondary text
inline constexpr QRgb night = 0xFF07071A;        // screen background, overlays
inline constexpr QRgb surfaceNavy = 0xFF111433;  // cards and panels
inline constexpr QRgb snackNavy = 0xFF191E46;    // message bars
inline constexpr QRgb brightRed = 0xFFFF5252;    // alarms, losses, blocked keys

// The colour with its alpha multiplied by opacity (0..1).
inline QColor color(QRgb rgb, double opacity = 1.0) {
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(float(c.alphaF() * qBound(0.0, opacity, 1.0)));
    return c;
}

// The colour with its alpha set to opacity (clamped to 0..1).
inline QColor withAlpha(QColor c, double opacity) {
    c.setAlphaF(float(qBound(0.0, opacity, 1.0)));
    return c;
}

}  // namespace vorela::palette
