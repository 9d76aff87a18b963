#pragma once

#include <QImage>
#include <QRectF>
#include <array>
#include <vector>

#include "modules/dice/dice_placement.h"
#include "modules/live_kit/widgets/light_layer.h"
#include "ui/paint/radial_light.h"

class QPainter;

namespace vorela {

// The dark "theatre" laid over the dice area while a roll runs: blackout,
// four drifting lights, dark mirror dice with glowing pips, crossing fog,
// the brand word and the reveal flash, all driven by the roll progress p.
class DiceTheaterPainter {
public:
    // In capture mode the theatre stays inside the table's halo, so the key
    // colour around it is never darkened.
    // `blackedOut` says the blackout is already under the painter (kept
    // with the table as one picture); it is then not painted again.
    void paint(QPainter& painter, const QRectF& area, const QRectF& table, double p,
               const std::vector<PositionedDie>& dice, const std::array<int, 2>& faces, bool capture = false,
               bool blackedOut = false);
    // The theatre's first layer: a near-black shade over the whole area.
    static void paintBlackout(QPainter& painter, const QRectF& area);

private:
    void paintMirrorDie(QPainter& painter, const PositionedDie& die, int face, double p);
    const QImage& brandSprite(qreal dpr);

    paint::RadialLights lights_;
    // The four drifting lights, the two fog banks and the flash.
    live::SizedLights wideLights_{7};
    QImage brand_;
};

}  // namespace vorela
