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
// sprites. The backdrop with the nebula over it (the ground) is one copy per
// frame. The nebula drifts so slowly and is so soft that it is placed in
// steps of kNebulaStep logical pixels (a level or two of change each), and a
// new ground is made only for a new step: by prepare(), a band of rows per
// frame while the last one is shown, so no frame pays for a whole ground.
//
// A screen may lay a still glow of its own over the ground (a halo): it is
// drawn into the nebula's half-resolution layer, over the discs, so it is
// part of the ground, under the beams, sparks and stars, and no frame blends
// it. A glow as soft as the nebula loses nothing at half resolution.
class NeonScenePainter {
public:
    explicit NeonScenePainter(double overlayOpacity = 0.74);

    // A picture with its top-left corner at `topLeft` (logical pixels of
    // the area); at haloRatio() it is copied as it is. A null picture is no
    // halo.
    struct Halo {
        QImage picture;
        QPointF topLeft;
        bool isNull() const { return picture.isNull(); }
        bool operator==(const Halo& other) const {
            return picture.cacheKey() == other.picture.cacheKey() && topLeft == other.topLeft;
        }
    };

    static constexpr double kNebulaStep = 8;
    // Device rows of a new ground made per prepare().
    static constexpr int kGroundRowsPerFrame = 256;

    // Paints the scene at t. After prepare(area, dpr, t) it shows the ground
    // prepare left; otherwise the ground is brought to t at once.
    void paint(QPainter& painter, QSize area, double t);
    // Builds every layer `paint` needs for `area` on a device of ratio
    // `dpr` at clock value t, and goes on making the ground for t's nebula
    // step. After it, `paint` only reads what it keeps and may run on
    // several threads at once.
    void prepare(QSize area, qreal dpr, double t);
    // The next prepare() makes the ground for its clock value at once (a
    // still, or a jump in time rather than a frame).
    void groundAtOnceNext() { groundAtOnce_ = true; }

    // The halo the ground is made with from now on. A new ground holding it
    // replaces the shown one whole once it is made (by prepare(), a band of
    // rows per frame), so a changed halo shows a few frames late, never in
    // part. A halo that appears or goes is made at once.
    void setHalo(const Halo& halo) { halo_ = halo; }
    // The pixel ratio of the layer a halo is drawn into, on a device of
    // ratio `dpr`.
    static qreal haloRatio(qreal dpr) { return dpr / 2; }

    // Draws one shooting star; draws nothing at zero strength.
    void paintShootingStar(QPainter& painter, const ShootingStarFrame& star);

    // How many times the per-size layers were built (for checking reuse).
    int layerBuilds() const { return layerBuilds_; }
    // How many times a backdrop with the nebula over it was made.
    int groundBuilds() const { return groundBuilds_; }

private:
    void ensureLayers(QSize area, qreal dpr);
    // Where the three nebula discs' pictures lie at t, in whole steps.
    QList<QPointF> nebulaCorners(double t) const;
    // Makes device rows [from, to) of a ground with the nebula at `corners`
    // and `halo` over it into `target`.
    void makeGroundRows(QImage& target, const QList<QPointF>& corners, const Halo& halo, int from, int to);
    // Brings the ground to t's nebula: at once, or one band of rows.
    void refreshGround(double t, bool atOnce);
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
    Halo groundHalo_;               // the halo ground_ holds
    QImage next_;      // the next ground, made a band of rows at a time
    QList<QPointF> nextCorners_;
    Halo nextHalo_;
    Halo halo_;        // the halo wanted
    int nextRows_ = 0;  // rows of next_ made so far
    double preparedAt_ = -1;  // the clock value of the last prepare()
    bool groundAtOnce_ = false;
    QImage pinkBeam_;
    QImage cyanBeam_;
    double pinkBeamTop_ = 0.0;
    double cyanBeamTop_ = 0.0;
    paint::GlowCache sprites_;
    int layerBuilds_ = 0;
    int groundBuilds_ = 0;
};

}  // namespace vorela
