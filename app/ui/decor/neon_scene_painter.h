#pragma once

#include "ui/decor/shooting_star.h"
#include "ui/paint/glow_cache.h"

#include <QImage>
#include <QList>
#include <QPointF>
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
// sprites. The nebula moves by a layer pixel every few frames; in between,
// the backdrop with the nebula over it is one copy.
class NeonScenePainter {
public:
    explicit NeonScenePainter(double overlayOpacity = 0.74);

    void paint(QPainter& painter, QSize area, double t);
    // Builds every layer `paint` needs for `area` on a device of ratio
    // `dpr` at clock value t. After it, `paint` only reads what it keeps and
    // may run on several threads at once.
    void prepare(QSize area, qreal dpr, double t);

    // Draws one shooting star; draws nothing at zero strength.
    void paintShootingStar(QPainter& painter, const ShootingStarFrame& star);

    // How many times the per-size layers were built (for checking reuse).
    int layerBuilds() const { return layerBuilds_; }
    // How many times the backdrop with the nebula over it was composed.
    int groundBuilds() const { return groundBuilds_; }

private:
    void ensureLayers(QSize area, qreal dpr);
    void refreshGround(double t);
    void paintGround(QPainter& painter, double t);
    void paintBeams(QPainter& painter, double t);
    void paintSparks(QPainter& painter, double t);

    double overlayOpacity_;
    QImage picture_;
    QSize layerSize_;
    qreal layerDpr_ = 0.0;
    QImage backdrop_;  // picture + night overlay, opaque (a plain copy per frame)
    QImage nebula_;    // the three nebula discs at half resolution
    QImage ground_;    // backdrop with the enlarged nebula over it, opaque
    QList<QPointF> groundCorners_;  // where the discs lay when ground_ was made
    QImage pinkBeam_;
    QImage cyanBeam_;
    double pinkBeamTop_ = 0.0;
    double cyanBeamTop_ = 0.0;
    paint::GlowCache sprites_;
    int layerBuilds_ = 0;
    int groundBuilds_ = 0;
};

}  // namespace vorela
