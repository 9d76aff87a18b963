#pragma once

#include "ui/decor/shooting_star.h"
#include "ui/paint/glow_cache.h"

#include <QImage>
#include <QSize>

class QPainter;

namespace vorela {

// Paints the animated neon background (everything but the floating gems)
// for one area size and clock value t in 0..1:
//   the background picture covering the area, the night overlay, three
//   drifting nebula discs, two light beams, eight sparks and two shooting
//   stars.
// Every soft shape is a sprite built once per area size (the picture and the
// overlay are flattened into one layer); a frame only places and fades
// sprites.
class NeonScenePainter {
public:
    explicit NeonScenePainter(double overlayOpacity = 0.74);

    void paint(QPainter& painter, QSize area, double t);

    // Draws one shooting star; draws nothing at zero strength.
    void paintShootingStar(QPainter& painter, const ShootingStarFrame& star);

    // How many times the per-size layers were built (for checking reuse).
    int layerBuilds() const { return layerBuilds_; }

private:
    void ensureLayers(QSize area, qreal dpr);
    void paintNebula(QPainter& painter, double t);
    void paintBeams(QPainter& painter, double t);
    void paintSparks(QPainter& painter, double t);

    double overlayOpacity_;
    QImage picture_;
    QSize layerSize_;
    qreal layerDpr_ = 0.0;
    QImage backdrop_;  // picture + night overlay, opaque (a plain copy per frame)
    QImage nebula_;    // the three nebula discs, redrawn each frame at half resolution
    QImage pinkBeam_;
    QImage cyanBeam_;
    double pinkBeamTop_ = 0.0;
    double cyanBeamTop_ = 0.0;
    paint::GlowCache sprites_;
    int layerBuilds_ = 0;
};

}  // namespace vorela
