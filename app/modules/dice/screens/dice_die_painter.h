#pragma once

#include <QImage>
#include <QPixmap>
#include <array>

#include "modules/dice/dice_placement.h"
#include "ui/paint/glow_cache.h"
#include "ui/paint/radial_light.h"

class QPainter;

namespace vorela {

// Draws the dice on the table: each die's soft shadow, its cyan and pink
// glow and the white face with its pips and gloss, turned and squashed as
// placed. Faces and glows are sprites built once per device pixel ratio and
// stretched to each die's size, so a frame only blits them.
class DiceDiePainter {
public:
    // rolling selects the stronger glow of a throw in progress.
    void paint(QPainter& painter, const PositionedDie& die, int value, double power, bool rolling);

    // The face alone (DiceWidget): rounded white square with pips, centred
    // on the origin, edge `size`. Exposed for the mode cards.
    void paintFace(QPainter& painter, int value, double size);

private:
    const QImage& faceSprite(int value, qreal dpr);

    paint::GlowCache glows_;
    paint::RadialLights lights_;
    std::array<QImage, 6> faces_;
    qreal faceDpr_ = 0;
};

}  // namespace vorela
