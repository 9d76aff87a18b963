#pragma once

#include <QHash>
#include <QImage>
#include <optional>

#include "modules/raffle/raffle_ball_cage.h"
#include "ui/paint/fitted_picture.h"
#include "ui/paint/glow_cache.h"

class QPainter;

namespace vorela {

// The raffle machine for one frame, in a W × H box: the machine's glow, the
// machine picture, the drum's energy and the ball cage clipped to the drum,
// the glass reflection, the ball leaving the machine with the last name, and
// the lever's glow. Balls are sprites built once per look; the drum glows and
// the lever glow come from the glow cache.
class RaffleMachinePainter {
public:
    struct Frame {
        int participants = 0;        // names in play (balls shown: up to 16)
        bool drawing = false;
        double drumClock = 0;        // 0..1 of the 1250 ms clock
        double cageClock = 0;        // 0..1 of the 1350 ms clock
        double glow = 0;             // 0 idle .. 1 drawing (animated over 350 ms)
        double lever = 0;            // 0 idle .. 1 drawing (animated over 280 ms)
        std::optional<QString> selectedName;
        double exit = 1;             // 0..1 of the exit ball's 760 ms entrance
        bool capture = false;        // over a key colour: no wide glow tints it
    };

    RaffleMachinePainter();

    // The motions follow the count of names: rebuilt only when it changes.
    void setMotionCount(int participants);
    const QList<BallMotion>& motions() const { return motions_; }
    int motionBuilds() const { return motionBuilds_; }

    void paint(QPainter& painter, const QRectF& box, const Frame& frame);

    // One bingo ball as a sprite (number index, size, label) — the look of
    // RaffleBingoBall; built once per look.
    const QImage& ballSprite(int index, int size, const QString& label, bool highlighted, qreal dpr);
    static QRgb ballColour(int index);

private:
    void paintWideGlow(QPainter& p, const QRectF& oval, double glow);
    void paintDrumEnergy(QPainter& p, const QRectF& drum, double t, bool drawing);
    void paintCage(QPainter& p, const QRectF& drum, const Frame& f);
    void paintExitBall(QPainter& p, const QRectF& box, const Frame& f);

    paint::FittedPicture machine_;
    paint::GlowCache glows_;
    QList<BallMotion> motions_;
    int motionCount_ = -1;
    int motionBuilds_ = 0;
    QHash<QString, QImage> balls_;
    // The wide glow while idle or drawing (not cross-fading): both of its
    // lights as one picture at device size. The second light's corner lies
    // `offset` device pixels from the first's, which lies at `origin` in
    // the picture.
    struct WideGlow {
        QImage image;
        QSizeF oval;
        qreal dpr = 0;
        bool drawing = false;
        QPoint offset;
        QPoint origin;
    } wideGlow_;
};

}  // namespace vorela
