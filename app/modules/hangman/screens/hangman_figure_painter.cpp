/*
 * Paints one frame of the hangman figure from the stage, clock, touch and drag values it is given.
 * derive turns these into motion amounts, paint turns the amounts into anchor points, and the
 * parts are then drawn back to front so that later ones cover earlier ones. The stage decides
 * which parts exist, while the lost flag swaps the colours and replaces breathing and waving with
 * shaking. Glows are painted small by glowPath and enlarged beneath the sharp strokes, and the hat
 * follows a timeline shared with the right hand.
 */
#include "modules/hangman/screens/hangman_figure_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/theme/palette.h"
#include "ui/paint/blur.h"
#include "ui/paint/device_blit.h"
#include "ui/paint/glow_cache.h"

namespace vorela {

namespace {

constexpr double kPi = std::numbers::pi;
const QColor kRed = palette::color(palette::brightRed);

// The colours passed here have only six hex digits, so the alpha byte is filled in to make a
// complete QRgb.
QColor rgba(QRgb rgb, double opacity) { return palette::color(rgb | 0xFF000000u, opacity); }
// Replaces the colour's alpha instead of scaling it, which is why glowPath multiplies by alphaF
// itself.
QColor alpha(QColor c, double opacity) {
    c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

double easeInOutCubic(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2;
}
double easeOutCubic(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return 1 - std::pow(1 - x, 3);
}
// Runs past 1 before settling on it: 0.5 already gives about 1.09. Callers that use the result as
// an opacity have to clamp it.
double easeOutBack(double x) {
    x = std::clamp(x, 0.0, 1.0);
    constexpr double c1 = 1.70158;
    constexpr double c3 = c1 + 1;
    return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2);
}
QPointF lerp(QPointF a, QPointF b, double k) { return a + (b - a) * k; }

// A soft glow approximated by wide translucent strokes (and fills) of the
// same path, close to a Gaussian of sigma. The strokes are wide and soft, so
// they are drawn at about a third of the logical resolution around the path
// (whole device pixels per glow pixel, so a dense screen's glow costs no more
// than a plain one's) and enlarged once: the same glow for a fraction of the
// cost of stroking it full size.
void glowPath(QPainter& p, const QPainterPath& path, const QColor& color, double width, double sigma, bool fill) {
    const double steps[] = {2.6, 1.6, 0.7};
    const double weights[] = {0.28, 0.34, 0.45};
    // Half of the widest stroke plus two units of margin, so the bounds hold the whole glow: width
    // 12 and sigma 9 give (12 + 46.8) / 2 + 2 = 31.4.
    const double reach = (width + 2 * sigma * steps[0]) / 2 + 2;
    const QTransform world = p.worldTransform();
    const qreal dpr = paint::spriteDpr(p);
    // Device pixels per glow pixel, kept whole so that the enlargement is an exact multiple: ratio
    // 1 gives 3, 1.25 gives 4 and 2 gives 6.
    const int reduction = std::max(3, int(std::lround(3 * dpr)));
    const auto devicePixels = [dpr](const QRectF& r) { return QRectF(r.topLeft() * dpr, r.size() * dpr).toAlignedRect(); };
    const QRect whole = devicePixels(world.mapRect(path.boundingRect().adjusted(-reach, -reach, reach, reach)));
    const QRect seen = whole & devicePixels(QRectF(p.window()));
    if (seen.isEmpty()) return;
    // Where the device cuts the glow (the widget's edge, a band of rows
    // painted on its own), its pixels keep the whole glow's grid, with a
    // glow pixel to spare: each band then shows what the whole frame shows.
    const auto from = [&](int seenStart, int wholeStart) {
        // Steps back from the cut in whole glow pixels counted from the glow's own start. With a
        // start of 10, a cut at 50 and a reduction of 3, the 40 pixels round down to 39, one spare
        // step is taken off, and the result is 46, which is still on the grid.
        return seenStart == wholeStart
                   ? wholeStart
                   : std::max(wholeStart, wholeStart + (seenStart - wholeStart) / reduction * reduction - reduction);
    };
    const auto to = [&](int seenEnd, int wholeEnd) {
        return seenEnd == wholeEnd ? wholeEnd : std::min(wholeEnd, seenEnd + 2 * reduction);
    };
    const QRect pixels(QPoint(from(seen.left(), whole.left()), from(seen.top(), whole.top())),
                       QPoint(to(seen.right(), whole.right()), to(seen.bottom(), whole.bottom())));
    const QRectF area(QPointF(pixels.topLeft()) / dpr, QSizeF(pixels.size()) / dpr);
    // The division rounds up and one more pixel is added, so the small image never falls short of
    // the area: 100 device pixels at a reduction of 3 give 35.
    QImage small((pixels.width() + reduction - 1) / reduction + 1, (pixels.height() + reduction - 1) / reduction + 1,
                 QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    {
        QPainter g(&small);
        g.setRenderHint(QPainter::Antialiasing);
        // Applied left to right: the path goes through the painter's own transform, is moved so
        // that the area starts at the origin, then is scaled down to glow pixels.
        g.setTransform(world * QTransform::fromTranslate(-area.left(), -area.top()) *
                       QTransform::fromScale(dpr / reduction, dpr / reduction));
        g.setBrush(Qt::NoBrush);
        // The strokes go from wide to narrow and overlap, so the glow is densest along the path.
        // For an opaque colour the three weights build up to about 0.74 there, and fall away in
        // steps outwards.
        for (int i = 0; i < 3; ++i) {
            const QColor c = alpha(color, color.alphaF() * weights[i]);
            g.setPen(QPen(c, width + 2 * sigma * steps[i], Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            if (fill) g.setBrush(c);
            g.drawPath(path);
        }
    }
    QImage glow = paint::resizedSmooth(small, small.size() * reduction);
    glow.setDevicePixelRatio(dpr);
    p.save();
    // The area was computed after the world transform, so leaving that transform on would apply it
    // twice.
    p.resetTransform();
    paint::blitImage(p, area.topLeft(), glow);
    p.restore();
}

void line(QPainter& p, QPointF a, QPointF b, const QPen& pen) {
    p.setPen(pen);
    p.drawLine(a, b);
}

// Flutter-style arc angles (radians, clockwise from 3 o'clock) on a path.
void addArc(QPainterPath& path, const QRectF& box, double start, double sweep) {
    // Qt measures arc angles in degrees and counter-clockwise, hence the conversion and the minus
    // signs. arcMoveTo begins a new subpath, so several arcs can share one path without a line
    // joining them.
    path.arcMoveTo(box, -qRadiansToDegrees(start));
    path.arcTo(box, -qRadiansToDegrees(start), -qRadiansToDegrees(sweep));
}

// The motion amounts of one frame, computed once by derive so that the parts move together.
// Lengths such as shakeX are in painter units, tilt is in radians, and touch, dragAmt, wave,
// smile, hatShow and v lie between 0 and 1.
struct Derived {
    bool alive;
    double breath, sway, look, touch, dragAmt, shakeX, shakeY, tilt, wave, smile, hatShow, v, wobble;
    bool blink;
    QPointF dir;
};

Derived derive(const HangmanFigureFrame& f) {
    const double t = f.life;
    // Zeroing everything lets paint use a single set of formulas: a lost figure keeps breath,
    // sway, touch and wave at 0, and a living one keeps the shakes and the tilt at 0.
    Derived d{};
    d.alive = !f.lost;
    const double len = std::hypot(f.dragOffset.x(), f.dragOffset.y());
    d.dragAmt = std::clamp(len / 76.0, 0.0, 1.0);
    // A drag shorter than one unit counts as having no direction, which also avoids dividing by
    // zero when there is no drag.
    d.dir = len >= 1 ? f.dragOffset / len : QPointF();
    d.v = std::clamp(f.stage / 9.0, 0.0, 1.0);
    d.wobble = f.lost ? std::sin(28 * kPi * t) : std::sin(5.2 * kPi * t);
    if (d.alive) {
        d.breath = 0.5 * std::sin(18 * kPi * t) + 0.5 * std::sin(2 * kPi * t);
        d.sway = std::sin(2.2 * kPi * t);
        // True only near the top of each sine cycle, about 8% of the time, so the eyes close
        // briefly twelve times while t goes from 0 to 1.
        d.blink = std::sin(24 * kPi * t) > 0.965;
        d.look = std::sin(1.7 * kPi * t) + 1.2 * d.dir.x() * d.dragAmt;
        // Rises from 0 to 1 and back while touchClock runs from 0 to 1, with its peak at 0.5; the
        // clamp drops the negative half of the sine.
        d.touch = std::clamp(std::sin(kPi * f.touchClock), 0.0, 1.0);
        d.wave = hangmanPulse(t, 0.08, 0.24);
        d.smile = std::max(hangmanPulse(t, 0.34, 0.43), 0.85 * d.touch);
        d.hatShow = hangmanHatShow(t);
    } else {
        d.shakeX = 9 * std::sin(66 * kPi * t);
        d.shakeY = 6.2 * std::cos(52 * kPi * t);
        d.tilt = 0.18 * std::sin(38 * kPi * t);
    }
    return d;
}

// Draws the hat around its own origin in units of r, so that position, rotation in radians and
// scale can be animated by the caller. The brim comes first and the crown covers its middle.
void paintHat(QPainter& p, QPointF at, double rotation, double scale, double visibility, double r) {
    if (visibility <= 0.01) return;
    // The pop-in passes an overshooting ease as visibility, so values a little above 1 do arrive
    // here.
    const double a = std::clamp(visibility, 0.0, 1.0);
    p.save();
    p.translate(at);
    p.rotate(qRadiansToDegrees(rotation));
    p.scale(scale, scale);
    QPainterPath brim;
    brim.moveTo(-0.7 * r, 0.12 * r);
    brim.lineTo(0.7 * r, 0.12 * r);
    glowPath(p, brim, palette::color(palette::brandPink, 0.2 * a), 0.22 * r, 8, false);
    p.setPen(QPen(palette::color(palette::brandPink, 0.72 * a), 0.12 * r, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(brim);
    p.setBrush(rgba(0x11152F, 0.94 * a));
    p.setPen(QPen(alpha(Qt::white, 0.78 * a), 2));
    p.drawRoundedRect(QRectF(-0.23 * r, -0.2 * r - 0.46 * r, 0.46 * r, 0.92 * r), 0.1 * r, 0.1 * r);
    p.restore();
}

}  // namespace

// A half sine over the window from a to b and 0 outside it: for 0.08 to 0.24, t = 0.12 gives about
// 0.71 and t = 0.16 gives 1. The window needs b greater than a, since its length is the divisor.
double hangmanPulse(double t, double a, double b) {
    if (t < a || t > b) return 0.0;
    return std::clamp(std::sin(kPi * (t - a) / (b - a)), 0.0, 1.0);
}

double hangmanHatShow(double t) {
    if (t < 0.5 || t > 0.96) return 0.0;
    if (t < 0.56) return std::clamp((t - 0.5) / 0.06, 0.0, 1.0);
    if (t <= 0.9) return 1.0;
    return std::clamp(1 - (t - 0.9) / 0.06, 0.0, 1.0);
}

void HangmanFigurePainter::paint(QPainter& p, const QSizeF& size, const HangmanFigureFrame& f) const {
    const double W = size.width();
    const double H = size.height();
    const double s = f.stage;
    const double t = f.life;
    const bool lost = f.lost;
    const Derived d = derive(f);
    const QPointF drag = f.dragOffset;

    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // 1. Ground.
    line(p, {0.08 * W, 0.9 * H}, {0.35 * W, 0.9 * H}, QPen(palette::color(palette::brandPink, 0.35), 4, Qt::SolidLine, Qt::RoundCap));

    // 2. Gallows.
    QPainterPath gallows;
    // Stages 7, 8 and 9 add the post, the beam and the rope. The beam has no moveTo of its own
    // because it continues from the top of the post, which is in the path whenever the stage
    // reaches 8.
    if (s >= 7) {
        gallows.moveTo(0.18 * W, 0.9 * H);
        gallows.lineTo(0.18 * W, 0.08 * H);
    }
    if (s >= 8) gallows.lineTo(0.5 * W, 0.08 * H);
    if (s >= 9) {
        gallows.moveTo(0.5 * W, 0.08 * H);
        gallows.lineTo(0.5 * W, 0.18 * H);
        gallows.moveTo(0.485 * W, 0.185 * H);
        gallows.quadTo(0.5 * W, 0.204 * H, 0.515 * W, 0.185 * H);
    }
    if (!gallows.isEmpty()) {
        glowPath(p, gallows, lost ? alpha(kRed, 0.28) : palette::color(palette::cyan, 0.13), 12, 9, false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(lost ? alpha(kRed, 0.92) : alpha(Qt::white, 0.92), 4.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(gallows);
    }

    // 3. Ambient bubbles.
    if (s > 0) {
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 7; ++k) {
            // Each bubble runs the same cycle, 0.13 apart: k = 2 at t = 0.5 is at 0.76. Its
            // opacity is 0 at both ends of the cycle, so the jump from 1 back to 0 does not show.
            const double m = std::fmod(0.13 * k + t, 1.0);
            const double o = std::clamp(std::sin(kPi * m), 0.0, 1.0);
            const QPointF c((0.3 + 0.13 * (k % 4)) * W + 8 * std::sin(2 * kPi * m), (0.2 + 0.18 * m) * H);
            p.setPen(QPen(lost ? alpha(kRed, 0.16 * o) : rgba(0xB9F7FF, 0.24 * o), 1.4));
            p.drawEllipse(c, 2.5 + 5 * m, 2.5 + 5 * m);
        }
    }

    // Anchors.
    const QPointF C(0.5 * W + 4 * d.sway + d.shakeX + drag.x(), 0.505 * H + 3.4 * d.breath + d.shakeY + drag.y() - 5 * d.touch);
    const double A = (0.118 + 0.006 * d.touch + 0.01 * d.dragAmt - 0.004 * d.v) * W;
    const double B = (0.33 + 0.008 * d.breath - 0.008 * d.touch + 0.012 * d.dragAmt) * H;
    const QPointF E(C.x() + 18 * d.tilt + 5 * d.dir.x(), 0.285 * H + 2.2 * d.breath + d.shakeY + 0.92 * drag.y() - 5.8 * d.touch);
    const double r = 0.074 * H;
    const QPointF N(C.x() + 2.5 * d.dir.x(), 0.382 * H + 1.6 * d.breath + 0.94 * drag.y());
    const QPointF P(C.x() - 2 * d.dir.x(), 0.666 * H + 2.5 * d.breath + 0.98 * drag.y());
    const QPointF leftShoulder(C.x() - 0.82 * A, 0.472 * H + 0.94 * drag.y());
    const QPointF rightShoulder(C.x() + 0.82 * A, 0.472 * H + 0.94 * drag.y());
    const QPointF leftRoot(C.x() - 0.36 * A, 0.65 * H + drag.y());
    const QPointF rightRoot(C.x() + 0.36 * A, 0.65 * H + drag.y());
    // Hands and feet trail behind the drag: at half strength straight to the right, L is (-9, 0).
    // The feet take only 0.6 of its x and none of its y.
    const QPointF L(-18 * d.dir.x() * d.dragAmt, -12 * d.dir.y() * d.dragAmt);

    // 4. Body.
    if (s >= 2) {
        // Wobble strength: 10 when lost, otherwise 2.5, rising to 8.5 under a full touch and drag.
        // It pushes the side control points in and out while the neck and hip points stay put.
        const double dd = d.wobble * (lost ? 10 : 2.5 + 3 * d.touch + 3 * d.dragAmt);
        QPainterPath body;
        body.moveTo(N);
        body.cubicTo({C.x() - 0.92 * A - 0.2 * dd, C.y() - 0.34 * B}, {C.x() - 0.78 * A + 0.2 * dd, C.y() + 0.22 * B},
                     {P.x() - 0.3 * A, P.y()});
        body.cubicTo({C.x() - 0.12 * A, P.y() + 0.09 * B}, {C.x() + 0.12 * A, P.y() + 0.09 * B}, {P.x() + 0.3 * A, P.y()});
        body.cubicTo({C.x() + 0.78 * A - 0.18 * dd, C.y() + 0.22 * B}, {C.x() + 0.92 * A + 0.18 * dd, C.y() - 0.34 * B}, N);
        body.closeSubpath();
        // With width 0 the strokes come from sigma alone, and the fill lets the torso glow inside
        // as well as around its edge.
        glowPath(p, body, lost ? alpha(kRed, 0.2) : palette::color(palette::cyan, 0.15), 0, 13, true);
        const QRectF box = body.boundingRect();
        QLinearGradient fill(box.topLeft(), box.bottomRight());
        if (lost) {
            fill.setColorAt(0, rgba(0x4D0719, 0.9));
            fill.setColorAt(1, rgba(0x13020A, 0.94));
        } else {
            fill.setColorAt(0, rgba(0xB2FAFF, 0.86));
            fill.setColorAt(0.5, rgba(0x238EEB, 0.62));
            fill.setColorAt(1, rgba(0x111C55, 0.88));
        }
        p.fillPath(body, fill);
        // The outline is stroked with drawPath, which would also fill the shape with whatever
        // brush was still set.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(lost ? kRed : alpha(Qt::white, 0.88), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(body);
        QPainterPath spine;
        spine.moveTo(C.x(), N.y() + 0.08 * B);
        spine.quadTo(C.x() + 5 * d.breath, C.y(), C.x(), P.y() - 0.08 * B);
        p.setPen(QPen(alpha(Qt::white, lost ? 0.05 : 0.16), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(spine);
    }

    // Limbs: gradient stroke over a glow twice as wide.
    auto limb = [&](const QPainterPath& path, QPointF from, QPointF to, double width) {
        glowPath(p, path, lost ? alpha(kRed, 0.24) : palette::color(palette::cyan, 0.17), 2 * width, 12 * 0.5, false);
        // The gradient runs from the root to the tip of the limb, so its colours move along with
        // the pose.
        QLinearGradient g(from, to);
        g.setColorAt(0, lost ? kRed : rgba(0xE0FEFF, 1));
        g.setColorAt(1, lost ? rgba(0x4D0719, 1) : rgba(0x36B8FF, 1));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QBrush(g), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    };

    // 5. Arms.
    auto arm = [&](QPointF shoulder, QPointF hand, double side, double q) {
        QPainterPath path;
        path.moveTo(shoulder);
        path.quadTo(shoulder.x() + side * (28 + 18 * q), (shoulder.y() + hand.y()) / 2 - 8 - 18 * q, hand.x(), hand.y());
        // Three short strokes fan out from the hand; for the right arm at q = 0 they end at (6,
        // 10), (8, 8) and (10, 10) from it. Being part of the arm's path, they share its glow and
        // gradient.
        for (int j = -1; j <= 1; ++j) {
            QPainterPath finger;
            finger.moveTo(hand);
            finger.lineTo(hand + QPointF(side * (8 + 2 * j), 8 + 2 * std::abs(j) - 8 * q));
            path.addPath(finger);
        }
        limb(path, shoulder, hand, 10.5);
    };
    const double restY = lost ? 0.505 * H : 0.535 * H;
    const double jitter = lost ? 13 : 3;
    if (s >= 3) {
        // A wave replaces the resting height: at its peak the hand is at 0.355 of the height
        // instead of 0.535. The drag lag and the jitter are added in both cases.
        const double y = (d.wave > 0.02 ? (0.425 - 0.07 * d.wave) * H : restY) + L.y() + std::sin(10 * kPi * t) * jitter;
        arm(leftShoulder, {leftShoulder.x() - (0.125 + 0.02 * d.wave) * W + L.x(), y}, -1, d.wave);
    }
    // Worked out at every stage, because the hat is placed from U even before the right arm is
    // drawn.
    QPointF U(rightShoulder.x() + 0.13 * W + L.x(), restY + L.y() - std::cos(10 * kPi * t) * jitter);
    if (d.alive) {
        double lift = 0;
        // The hand goes up beside the head as the hat travels there: t = 0.61 gives a lift of 0.5.
        // From 0.74 to 0.82 the lift runs back from 1 to 0 with the hat's return.
        if (t >= 0.56 && t <= 0.66) lift = easeInOutCubic((t - 0.56) / 0.1);
        else if (t >= 0.74 && t <= 0.82) lift = 1 - easeInOutCubic((t - 0.74) / 0.08);
        U = lerp(U, E + QPointF(0.075 * W, -0.07 * H), lift);
    }
    if (s >= 4) arm(rightShoulder, U, 1, 0);

    // 6. Legs.
    auto leg = [&](QPointF root, QPointF foot, double side) {
        QPainterPath path;
        path.moveTo(root);
        path.quadTo(root.x() + 18 * side, (root.y() + foot.y()) / 2 + 16, foot.x(), foot.y());
        limb(path, root, foot, 11.5);
        QPainterPath sole;
        sole.moveTo(foot);
        sole.lineTo(foot + QPointF(22 * side, 4));
        limb(sole, foot, foot + QPointF(22 * side, 4), 6);
    };
    // Size of the foot's bounce. The left foot uses cosine and the right one a negated sine, so
    // they do not move in step; both take just 0.38 of the vertical drag, so the legs shorten when
    // the figure is pulled down.
    const double footK = lost ? 12 : 2;
    if (s >= 5)
        leg(leftRoot, {leftRoot.x() - 0.075 * W + 0.6 * L.x(), 0.812 * H + 0.38 * drag.y() + std::cos(12 * kPi * t) * footK}, -1);
    if (s >= 6)
        leg(rightRoot, {rightRoot.x() + 0.075 * W + 0.6 * L.x(), 0.812 * H + 0.38 * drag.y() - std::sin(12 * kPi * t) * footK}, 1);

    // 7. Head, face and hat.
    if (s >= 1) {
        p.save();
        // Moving to E, rotating and moving back turns the drawing about the head's centre. It
        // holds until the matching restore, so the face and the hat lean along with the head.
        p.translate(E);
        p.rotate(qRadiansToDegrees(lost ? d.tilt : 0.035 * d.sway + 0.1 * d.dir.x() * d.dragAmt));
        p.translate(-E);
        const double e = d.wobble * (lost ? 9 : 2.5 + 3 * d.touch);
        QPainterPath head;
        // The last curve ends at this same point, breath included, so the outline closes without a
        // step at the crown.
        head.moveTo(E.x(), E.y() - (1.08 + 0.03 * d.breath) * r);
        head.cubicTo({E.x() - 0.84 * r, E.y() - 0.92 * r}, {E.x() - (1 + 0.006 * e) * r, E.y() + 0.1 * r},
                     {E.x() - 0.56 * r, E.y() + 0.76 * r});
        head.cubicTo({E.x() - 0.16 * r, E.y() + 1.02 * r}, {E.x() + 0.4 * r, E.y() + (0.95 + 0.004 * e) * r},
                     {E.x() + 0.72 * r, E.y() + 0.32 * r});
        head.cubicTo({E.x() + 1.02 * r, E.y() - 0.3 * r}, {E.x() + 0.7 * r, E.y() - r}, {E.x(), E.y() - (1.08 + 0.03 * d.breath) * r});
        head.closeSubpath();
        glowPath(p, head, lost ? alpha(kRed, 0.24) : palette::color(palette::cyan, 0.22), 0, 13, true);
        const double half = 1.35 * r;
        QRadialGradient fill(E + QPointF(-0.35 * half, -0.45 * half), 1.15 * half);
        if (lost) {
            fill.setColorAt(0, rgba(0x5B0820, 0.88));
            fill.setColorAt(1, rgba(0x19030B, 0.94));
        } else {
            fill.setColorAt(0, rgba(0xC7FBFF, 0.94));
            fill.setColorAt(0.5, rgba(0x32B8F3, 0.66));
            fill.setColorAt(1, rgba(0x142A63, 0.84));
        }
        p.fillPath(head, fill);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(lost ? kRed : alpha(Qt::white, 0.92), 3.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(head);
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(Qt::white, lost ? 0.07 : 0.35));
        p.drawEllipse(QPointF(E.x() - 0.33 * r, E.y() - 0.43 * r), 0.1 * r, 0.18 * r);

        // Face.
        const QColor stroke = lost ? kRed : alpha(Qt::white, 0.92);
        for (double side : {-1.0, 1.0}) {
            const QPointF eye(E.x() + side * 0.34 * r, E.y() - 0.12 * r);
            if (lost) {
                const double k = 0.15 * r;
                p.setPen(QPen(stroke, 2.5, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(eye + QPointF(-k, -k), eye + QPointF(k, k));
                p.drawLine(eye + QPointF(-k, k), eye + QPointF(k, -k));
            } else if (d.blink) {
                p.setPen(QPen(stroke, 2.6, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(eye - QPointF(0.12 * r, 0), eye + QPointF(0.12 * r, 0));
            } else {
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::white);
                p.drawEllipse(eye, 0.175 * r, 0.135 * r);
                p.setBrush(rgba(0x06162F, 1));
                // look can reach 2.2 when the sway and a full sideways drag add up; the clamp
                // limits the pupil's shift to 0.165 r.
                p.drawEllipse(eye + QPointF(std::clamp(d.look, -1.5, 1.5) * 0.11 * r, 0), 0.072 * r, 0.072 * r);
            }
        }
        // A pink stroke that lengthens with the smile, ending between 0.42 r and 0.7 r below the
        // head's centre. It is drawn before the mouth, whose line then lies on top.
        if (d.alive && d.smile > 0.05) {
            p.setPen(QPen(rgba(0xFF77B7, 0.92), 0.18 * r, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(E.x(), E.y() + 0.36 * r),
                       QPointF(E.x() + 0.06 * r * std::sin(20 * kPi * t), E.y() + (0.42 + 0.28 * d.smile) * r));
        }
        const double mouthWidth = (lost ? 0.42 : 0.26 + 0.15 * d.v) * r;
        // The offsets centre the box 0.38 r below E, where the open mouth is centred too: it spans
        // 0.07 r to 0.69 r.
        const QRectF mouth(E.x() - mouthWidth / 2, E.y() + 0.38 * r - 0.31 * r, mouthWidth, 0.62 * r);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(stroke, 2.6, Qt::SolidLine, Qt::RoundCap));
        QPainterPath mouthPath;
        // The first match wins. Defeat or a stage of 7 and more (7 / 9 = 0.78) takes the upper
        // part of the ellipse, a downturned mouth; a firm touch or a drag beyond about 34 opens
        // it; otherwise the lower part makes a smile.
        if (lost || d.v > 0.72) addArc(mouthPath, mouth, 1.08 * kPi, 0.84 * kPi);
        else if (d.touch > 0.38 || d.dragAmt > 0.45)
            mouthPath.addEllipse(QPointF(E.x(), E.y() + 0.38 * r), 0.17 * r, 0.125 * r);
        else addArc(mouthPath, mouth, 0.18, kPi - 0.36);
        p.drawPath(mouthPath);

        // Hat.
        if (d.alive) {
            // Hh is the hat's place at the hand and Ht its place on the head. The five phases
            // below use them as end points, and position and scale agree where one phase hands
            // over to the next.
            const QPointF Hh = U + QPointF(0.1 * r, -0.42 * r);
            const QPointF Ht(E.x(), E.y() - 1.02 * r);
            // This is 1 throughout the three middle phases; the first and last phases pass a
            // visibility of their own.
            const double a = d.hatShow;
            if (t >= 0.5 && t < 0.56) {
                const double g = easeOutBack((t - 0.5) / 0.06);
                paintHat(p, Hh, 0.18 * g - 0.42, 0.7 + 0.22 * g, g, r);
            } else if (t >= 0.56 && t < 0.66) {
                const double k = easeInOutCubic((t - 0.56) / 0.1);
                // The sine term bends the straight path into a toss, 0.8 r above the line at the
                // halfway point, and vanishes at both ends.
                paintHat(p, lerp(Hh, Ht, k) - QPointF(0, 0.8 * r * std::sin(kPi * k)), 0.42 * k - 0.42 + 0.18 * std::sin(kPi * k),
                         0.92 + 0.08 * k, a, r);
            } else if (t >= 0.66 && t < 0.74) {
                paintHat(p, Ht, 0.035 * std::sin(8 * kPi * t), 1, a, r);
            } else if (t >= 0.74 && t < 0.82) {
                const double k = easeInOutCubic((t - 0.74) / 0.08);
                paintHat(p, lerp(Ht, Hh, k) - QPointF(0, 0.65 * r * std::sin(kPi * k)), 0.65 * k, 1 - 0.08 * k, a, r);
            } else if (t >= 0.82 && t <= 0.96) {
                const double k = easeOutCubic((t - 0.82) / 0.14);
                // The hat flies off and fades: at k = 0.5 it is 2.4 r to the right and 1.3 r up,
                // and at k = 1 it is 4.8 r to the right, 1.8 r down and turned 1.7 times.
                paintHat(p, Hh + QPointF(4.8 * r * k, -2.2 * r * std::sin(kPi * k) + 1.8 * r * k), 3.4 * kPi * k,
                         0.92 - 0.12 * k, std::clamp(1 - k, 0.0, 1.0), r);
            }
        }
        p.restore();
    }

    // 8. Happy droplets.
    if (d.alive && s > 0 && s < 9) {
        p.setPen(Qt::NoPen);
        for (int k = 0; k < 5; ++k) {
            const double m = std::fmod(0.19 * k + t, 1.0);
            // The droplets grow fainter and smaller as the stage rises, since the radius below
            // also depends on a.
            const double a = std::clamp(std::sin(kPi * m), 0.0, 1.0) * (0.3 - 0.1 * d.v);
            p.setBrush(palette::color(k % 2 == 0 ? palette::cyan : palette::brandPink, a));
            const QPointF c((0.36 + 0.07 * k) * W, (0.175 + 0.035 * std::sin(2 * kPi * (m + k))) * H);
            p.drawEllipse(c, 2.2 + 5 * a, 2.2 + 5 * a);
        }
    }

    // 9. Touch ring.
    if (d.alive && d.touch > 0.02) {
        // The ring tightens as the touch builds, from 0.17 to 0.1 of the width, and widens again
        // while it fades.
        const double ring = (0.1 + 0.07 * (1 - d.touch)) * W;
        QPainterPath circle;
        circle.addEllipse(C, ring, ring);
        glowPath(p, circle, alpha(rgba(0xB9F7FF, 1), 0.34 * d.touch), 2.4, 4, false);
        p.setPen(Qt::NoPen);
        for (int k = 0; k < 8; ++k) {
            const double angle = k * kPi / 4 + kPi * t;
            const double dist = (0.1 + 0.08 * (1 - d.touch)) * W;
            p.setBrush(palette::color(k % 2 == 0 ? palette::cyan : palette::brandPink, 0.28 * d.touch));
            p.drawEllipse(C + QPointF(std::cos(angle), std::sin(angle)) * dist, 2.4 + 2.2 * d.touch, 2.4 + 2.2 * d.touch);
        }
    }

    // 10. Wave arcs.
    if (d.alive && d.wave > 0.05 && s >= 4) {
        const QPointF S(rightShoulder.x() + 0.18 * W, 0.43 * H);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette::color(palette::brandPink, 0.36 * d.wave), 2.2, Qt::SolidLine, Qt::RoundCap));
        const double w1 = 24 + 8 * d.wave, h1 = 28 + 8 * d.wave;
        const double w2 = 30 + 10 * d.wave, h2 = 34 + 12 * d.wave;
        const QPointF S2 = S + QPointF(9, -3);
        QPainterPath arcs;
        // From just left of the top, clockwise to 9 degrees below the right-hand side, so both
        // arcs open to the left.
        addArc(arcs, QRectF(S.x() - w1 / 2, S.y() - h1 / 2, w1, h1), qDegreesToRadians(-99.0), qDegreesToRadians(108.0));
        addArc(arcs, QRectF(S2.x() - w2 / 2, S2.y() - h2 / 2, w2, h2), qDegreesToRadians(-99.0), qDegreesToRadians(108.0));
        p.drawPath(arcs);
    }

    // 11. Panic marks.
    if (lost) {
        // Fixed to the canvas and not to E, so the marks stay in place while the head shakes
        // beneath them.
        const QPointF O(0.5 * W, 0.245 * H);
        const double j = 5 * std::sin(38 * kPi * t);
        p.setPen(QPen(alpha(kRed, 0.72), 2.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(O + QPointF(-38 + j, -34), O + QPointF(-26 + j, -49));
        p.drawLine(O + QPointF(38 - j, -34), O + QPointF(26 - j, -49));
        p.drawLine(O + QPointF(-51, 8 + j), O + QPointF(-68, 2 + j));
        p.drawLine(O + QPointF(51, 8 - j), O + QPointF(68, 2 - j));
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(kRed, 0.28));
        for (int k = 0; k < 10; ++k) {
            const double angle = k * kPi / 5 + kPi * t;
            // The dots circle at a distance of 31 to 45; adding k to the phase makes them pulse
            // out of step.
            const double dist = 38 + 7 * std::sin(k + 24 * kPi * t);
            p.drawEllipse(O + QPointF(std::cos(angle), std::sin(angle)) * dist, 2.6, 2.6);
        }
    }
    p.restore();
}

}  // namespace vorela
