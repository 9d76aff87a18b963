#pragma once

#include <QImage>
#include <QSizeF>

class QPainter;

namespace vorela {

// The opening effect's fog: two tall ovals (cyan and pink) and the wide
// central glow, added to the stage.
struct ChestFog {
    double opacity = 0.24;   // the ovals' centre
    double cyanX = 0;        // the ovals' centres, logical x
    double pinkX = 0;
    double glowWhite = 0.18;
    double glowCyan = 0.1;
    double glowHalf = 0;     // the glow gradient's radius
};

// Paints the fog's light (additively) in the area's logical coordinates.
void paintChestFogLight(QPainter& painter, const QSizeF& area, const ChestFog& fog);

// Turns a picture of the light into the veil and the light over it as one
// layer. Darkening the stage by a black veil of alpha a and then adding the
// light gives dst·(1 − a) + light, which is one source-over pass of a layer
// whose alpha is a and whose colour is the light, as long as the light is
// no brighter than a (a premultiplied colour cannot exceed its alpha). The
// fog stays well below its veil (about 0.3 of full under a 0.48 veil, 0.16
// under 0.18); brighter light is clamped to a. Applied to the reduced light
// before it is enlarged, the enlargement keeps the alpha and enlarges the
// light as before. One source-over copy then replaces a stage-wide fill
// and a stage-wide additive blend.
void veilLight(QImage& light, int veilAlpha);

}  // namespace vorela
