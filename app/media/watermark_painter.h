#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "media/watermark_element.h"

class QPainter;

namespace vorela {

// Where a mark's centre sits in its text.
enum class WatermarkCentring {
    TextBox,  // the middle of the text's advance × line height (the photo editor)
    InkBox,   // the middle of the glyphs' drawn outline (the video editor)
};

// The figures in which the two editors' marks differ. With o the element's
// opacity clamped to opacityFloor..0.95:
//   dark outline  black, alpha min(outlineShadowStrength × o, outlineShadowCap)
//   light outline white, alpha o
//   fill          white, alpha min(fillStrength × o, fillCap), over a black
//                 shadow of alpha fillShadowStrength × o, offset (0.7, 0.7),
//                 blurred by fillShadowBlur (a blur radius in pixels)
// The selection frame is drawn in selectionColor.
struct WatermarkStyle {
    double opacityFloor;
    double outlineShadowStrength;
    double outlineShadowCap;
    double fillStrength;
    double fillCap;
    double fillShadowStrength;
    double fillShadowBlur;
    QColor selectionColor;
    WatermarkCentring centring;
};

// The longest text a mark draws; longer texts are cut to it.
inline constexpr qsizetype kWatermarkMaxTextLength = 500;

// The text as drawn: trimmed, each line break shown as " · ", at most
// kWatermarkMaxTextLength characters.
QString watermarkDisplayText(const QString& text);

// The font size (pixels, fractional) of a mark inside a rectangle of that
// size: shorter side × sizeRatio, clamped to 8..520.
double watermarkFontSize(const QSizeF& rectSize, double sizeRatio);

// Draws one element inside imageRect: nothing for a blank text or a
// rectangle not wider and taller than one pixel; once at (x, y) of the
// rectangle, framed when selected; or, when repeated, tiled over the
// rectangle (clipped to it, never framed). Whatever the element holds, the
// work is bounded: x and y count within -1..2, numbers that are not finite
// take neutral values and a tiling never draws more than a few hundred
// copies.
void paintWatermark(QPainter& painter, const QRectF& imageRect, const WatermarkElement& element, bool selected,
                    const WatermarkStyle& style);

}  // namespace vorela
