#pragma once

#include <QHash>
#include <QImage>
#include <QRectF>

#include "modules/live_kit/widgets/light_layer.h"
#include "ui/paint/glow_cache.h"

class QPainter;

namespace vorela {

// The countdown ring: blurred glow ring, track, progress arc from 12
// o'clock clockwise, inner disc and, while running, a glowing dot that
// sweeps with the pulse clock. Alarm colours while warning or finished.
//
// The ring beats (grows by `scale` about its centre). The glow ring and the
// track with the disc are pictures kept per step of the scale
// (spriteScale) and copied one to one; the arc and the dot are drawn at the
// exact scale.
class TimerRingPainter {
public:
    // `square` is the ring's box before the beat, in the painter's
    // coordinates; the ring grows by `scale` about its centre.
    void paint(QPainter& painter, const QRectF& square, double scale, double progress, double pulse, bool alarm,
               bool running);

    // The scale the kept pictures are made at: `scale` to the nearest step,
    // less than a quarter of a device pixel on the ring's rim.
    static double spriteScale(double scale);

private:
    const QImage& glowRing(double radius, double scale, bool alarm, qreal dpr);
    const QImage& trackAndDisc(double radius, double scale, QPointF phase, qreal dpr);
    paint::GlowCache glows_;
    QHash<QString, QImage> rings_;
    QHash<QString, QImage> tracks_;
};

// The slow coloured lights behind the timer screen and, in alarm, the red
// band that scans down it. v is the ambient clock's value.
class TimerAmbientPainter {
public:
    void paint(QPainter& painter, const QSizeF& size, double v, bool alarm, bool finished);

private:
    // The two lights of the present colours, each nearly screen-wide.
    live::SizedLights lights_{2};
};

// The end of a countdown: a white flash over the screen and 34 dots flying
// out from its centre. v is the finish clock's value. Without the flash
// (capture mode) the key colour stays pure; the dots still fly.
void paintFinishBurst(QPainter& painter, const QSizeF& size, double v, bool flash = true);

}  // namespace vorela
