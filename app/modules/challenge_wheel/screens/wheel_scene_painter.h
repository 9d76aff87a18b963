#pragma once

#include <QFont>

#include <QImage>
#include <QStringList>

#include "ui/paint/fitted_picture.h"
#include "ui/paint/glow_cache.h"
#include "ui/paint/sprite_within.h"

class QPainter;

namespace vorela {

// Everything the spin screen's stage shows, for one frame:
//  - the floating stage: the glows of a 245 px circle behind the wheel and
//    the gentle bob of the whole stack (4 s clock);
//  - the energy portal (350 px, 9 s clock): aura, two rotating energy
//    rings, orbiting particles and the base glow;
//  - the wheel (218 px) turned clockwise by its angle, painted once per
//    option list and then only rotated;
//  - the frame picture (320 px) whose pointer marks 12 o'clock;
//  - the particle burst (320 px, 1400 ms) when it runs.
// Every soft shape is a sprite from the glow cache or built once per state;
// nothing is blurred per frame. The stage is drawn at `scale` (1 = the
// 320 px design size).
class WheelScenePainter {
public:
    struct Frame {
        double angle = 0;          // wheel angle, radians clockwise
        bool spinning = false;
        double portalClock = 0;    // 0..1 of the 9 s clock
        double floatClock = 0;     // 0..1 of the 4 s clock
        double burst = 0;          // 0..1 of the particle burst; 0 = none
        bool capture = false;      // over a key colour: no wide glows tint it
    };
    static constexpr double kStage = 320;
    static constexpr double kWheel = 218;
    static constexpr double kPortal = 350;
    static constexpr double kWheelLift = 10;  // the wheel sits 10 px above the stage centre
    // The frame picture is transparent within this fraction of its half
    // width, and beyond the second.
    static constexpr double kFrameHole = 0.5;
    static constexpr double kFrameRim = 1.03;
    // The frame picture is fully opaque between these fractions of its half
    // width: nothing under that ring is ever seen.
    static constexpr double kFrameOpaqueFrom = 0.68;
    static constexpr double kFrameOpaqueTo = 0.84;

    WheelScenePainter();

    void setOptions(const QStringList& options);
    const QStringList& options() const { return options_; }

    // Paints the stage centred on `centre`.
    void paint(QPainter& painter, QPointF centre, double scale, const Frame& frame);
    // Builds every picture `paint` needs for `frame` at `scale` on a device
    // of ratio `dpr` (the wheel's labels included). After it, `paint` only
    // reads what it keeps and may run on several threads at once.
    void prepare(double scale, qreal dpr, const Frame& frame);

    // The wheel alone, unrotated, as a square picture of kWheel·scale
    // logical pixels (rebuilt only when the options or the size change).
    const QImage& wheelImage(double scale, qreal dpr);
    // Paints the wheel unrotated into a square of side `size` at origin.
    // The font of one segment's label: `font`, or smaller (not under 8 px)
    // when one of the label's words is wider than `width`, so words are not
    // broken in the middle.
    static QFont labelFont(const QString& label, const QFont& font, double width);
    static void paintWheel(QPainter& painter, const QStringList& options, double size);
    // How many times the wheel picture was built.
    int wheelBuilds() const { return wheelBuilds_; }
    // The portal's rings are painted only where the frame's opaque ring does
    // not cover them (the default); off, they are painted whole, which looks
    // the same and costs more.
    void setSkipsHidden(bool skip) { skipsHidden_ = skip; }

    // The floating stage's glows as one picture at pixel ratio `ratio`, to
    // be centred on the stage (none over a key colour).
    QImage floatingGlow(double scale, qreal ratio, const Frame& frame);
    // Off, paint() leaves the floating glows out, and prepare() does not
    // make them: a backdrop lays them under its own moving lights instead
    // (they never move with the stack).
    void setPaintsFloatingGlow(bool paints) { paintsFloatingGlow_ = paints; }

private:
    struct Hidden;
    Hidden hiddenArea(double dpr, double grow, double frameHalf) const;
    void paintFloatingGlows(QPainter& p, QPointF centre, double scale, const Frame& f);
    void paintPortal(QPainter& p, double scale, const Frame& f, const Hidden& hidden);
    void paintParticles(QPainter& p, QPointF centre, double scale, double progress);
    const QImage& ringSprite(int ring, bool spinning, double scale, qreal dpr);
    const QImage& auraSprite(bool spinning, double scale, qreal dpr);
    const QImage& baseGlowSprite(bool spinning, double scale, qreal dpr);
    const QImage& floatingGlowSprite(bool spinning, double scale, qreal dpr);

    QStringList options_;
    QImage wheel_;
    double wheelScale_ = 0;
    qreal wheelDpr_ = 0;
    int wheelBuilds_ = 0;
    paint::FittedPicture frame_;
    paint::GlowCache glows_;
    // A sprite built for one stage scale and device pixel ratio.
    struct Sprite {
        QImage image;
        paint::Annulus visible;  // the rings: where the picture shows
        double scale = 0;
        qreal dpr = 0;
        bool stale(double forScale, qreal forDpr) const {
            return image.isNull() || scale != forScale || dpr != forDpr;
        }
        void builtFor(double forScale, qreal forDpr) {
            scale = forScale;
            dpr = forDpr;
        }
    };
    // What the last prepare made pictures for.
    struct Prepared {
        double scale = 0;
        qreal dpr = 0;
        bool spinning = false;
        bool capture = false;
        bool floatingGlow = true;
        bool operator==(const Prepared&) const = default;
    };
    Prepared prepared_;
    Sprite rings_[2][2];   // [ring][spinning]
    Sprite aura_[2];
    Sprite baseGlow_[2];
    Sprite floating_[2];
    bool skipsHidden_ = true;
    bool paintsFloatingGlow_ = true;
};

}  // namespace vorela
