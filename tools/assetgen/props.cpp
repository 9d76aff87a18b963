/*
 * Paints the larger game props: the wheel frame, the raffle machine, the chest pictures and the
 * dice table. Each function derives a few anchor shapes from its canvas size, then layers blurred
 * glow, body, metal trim and highlights in that order, so parts drawn later hide the joints of
 * earlier ones. Metal comes from the chrome gradient or from gold conical gradients, and the chest
 * and gems are delegated to drawChest and drawGem. Nothing is kept between calls; a picture
 * depends only on its arguments and the constants here.
 */
#include "art.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

// Goes bright, mid, dark and bright again between a and b, which reads as a reflection on polished
// metal. The points are in painter coordinates, so they must span the part being painted; outside
// them the end colours simply continue.
QLinearGradient chrome(QPointF a, QPointF b, const QColor& tint) {
    QLinearGradient g(a, b);
    g.setColorAt(0, mix(Qt::white, tint, 0.25));
    g.setColorAt(0.35, mix(QColor(0x90, 0x90, 0xB8), tint, 0.3));
    g.setColorAt(0.6, mix(QColor(0x30, 0x2C, 0x5A), tint, 0.2));
    g.setColorAt(1, mix(QColor(0xC8, 0xC8, 0xE8), tint, 0.25));
    return g;
}

}  // namespace

// The frame around the challenge wheel: a transparent middle where the
// wheel shows, a ring of bulbs, and the pointer at the top that marks the
// winning slice.
QImage makeWheelFrame() {
    // The ring lies between radii of about 214 and 272 px, and most other sizes below are offsets
    // from these two.
    const int s = 640;
    const QPointF c(s / 2.0, s / 2.0);
    const double inner = s * 0.335, outer = s * 0.425;
    QImage image = canvas(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    softLayer(p, 14, [&](QPainter& lp) {
        lp.setBrush(Qt::NoBrush);
        lp.setPen(QPen(alpha(kPink, 0.75), 18));
        lp.drawEllipse(c, outer + 4, outer + 4);
        lp.setPen(QPen(alpha(kCyan, 0.55), 10));
        lp.drawEllipse(c, inner - 2, inner - 2);
    });
    QPainterPath ring;
    // Two circles in one path with the default odd-even fill leave the inside of the smaller one
    // unpainted. That hole is what keeps the middle transparent for the wheel.
    ring.addEllipse(c, outer, outer);
    ring.addEllipse(c, inner, inner);
    QConicalGradient metal(c, 90);
    // The first and last stops are equal so that no seam shows at the top, where the gradient
    // starts and ends. The gold below follows the same rule.
    metal.setColorAt(0, QColor(0x3A, 0x1C, 0x78));
    metal.setColorAt(0.25, QColor(0x1C, 0x10, 0x48));
    metal.setColorAt(0.5, QColor(0x4A, 0x22, 0x90));
    metal.setColorAt(0.75, QColor(0x1C, 0x10, 0x48));
    metal.setColorAt(1, QColor(0x3A, 0x1C, 0x78));
    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    p.drawPath(ring);
    // Gold rims.
    QConicalGradient gold(c, 45);
    gold.setColorAt(0, QColor(0xFF, 0xF1, 0xC0));
    gold.setColorAt(0.25, QColor(0xC8, 0x8A, 0x28));
    gold.setColorAt(0.5, QColor(0xFF, 0xD3, 0x6E));
    gold.setColorAt(0.75, QColor(0xA8, 0x6A, 0x18));
    gold.setColorAt(1, QColor(0xFF, 0xF1, 0xC0));
    p.setBrush(Qt::NoBrush);
    // The rims are stroked over both edges of the ring and so hide the border of the metal fill.
    p.setPen(QPen(QBrush(gold), 7));
    p.drawEllipse(c, outer, outer);
    p.setPen(QPen(QBrush(gold), 6));
    p.drawEllipse(c, inner, inner);
    // Bulbs, alternating pink and cyan.
    const int bulbs = 24;
    const double mid = (inner + outer) / 2;
    for (int i = 0; i < bulbs; ++i) {
        // Subtracting a quarter turn puts bulb 0 at twelve o'clock, with the others following
        // every 15 degrees. The pointer drawn later covers that first bulb.
        const double a = 2 * std::numbers::pi * i / bulbs - std::numbers::pi / 2;
        const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * mid;
        // Alternation closes properly only with an even number of bulbs: number 23 is cyan and
        // sits next to number 0, which is pink.
        const QColor colour = i % 2 ? kCyan : kPink;
        radialGlow(p, at, 16, alpha(colour, 0.8));
        // Shifting the gradient's centre 2 px up and left of the bulb gives a highlight that
        // suggests light from that side.
        QRadialGradient bulb(at - QPointF(2, 2), 7);
        bulb.setColorAt(0, Qt::white);
        bulb.setColorAt(0.5, mix(colour, Qt::white, 0.45));
        bulb.setColorAt(1, colour);
        p.setPen(QPen(alpha(Qt::black, 0.4), 1));
        p.setBrush(bulb);
        p.drawEllipse(at, 6.5, 6.5);
    }
    // Pointer at the top, its tip reaching into the wheel.
    const double tipY = c.y() - inner + 34;
    // The tip lies at y 139.6, which is 34 px inside the inner rim, and this upper reference at y
    // 12 is 36 px outside the outer one. A larger outer radius would push the pointer towards the
    // canvas edge.
    const double top = c.y() - outer - 36;
    QPainterPath pointer;
    pointer.moveTo(c.x(), tipY);
    // Runs from the tip up the right side, across the rounded head and down the left side. The x
    // offsets mirror each other, which keeps the tip exactly over the wheel's centre line.
    pointer.cubicTo(c.x() + 12, tipY - 36, c.x() + 34, top + 44, c.x() + 30, top + 22);
    pointer.cubicTo(c.x() + 20, top - 2, c.x() - 20, top - 2, c.x() - 30, top + 22);
    pointer.cubicTo(c.x() - 34, top + 44, c.x() - 12, tipY - 36, c.x(), tipY);
    softLayer(p, 8, [&](QPainter& lp) {
        lp.setBrush(alpha(kPink, 0.9));
        lp.drawPath(pointer);
    });
    QLinearGradient pg(c.x() - 40, 0, c.x() + 40, 0);
    pg.setColorAt(0, QColor(0xFF, 0x7A, 0xD0));
    pg.setColorAt(0.5, kPink);
    pg.setColorAt(1, QColor(0xB0, 0x10, 0x78));
    p.setBrush(pg);
    // Reuses the rim's gold gradient, which is still centred on the wheel, so the outline is
    // shaded as one piece with the frame.
    p.setPen(QPen(QBrush(gold), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(pointer);
    // A stud on the pointer.
    QRadialGradient stud(QPointF(c.x() - 4, top + 20), 16);
    stud.setColorAt(0, Qt::white);
    stud.setColorAt(0.4, kGold);
    stud.setColorAt(1, QColor(0x9A, 0x60, 0x10));
    p.setBrush(stud);
    p.setPen(QPen(QColor(0x6A, 0x3E, 0x10), 2));
    p.drawEllipse(QPointF(c.x(), top + 22), 12, 12);
    return image;
}

// The bingo machine: a glass drum over the upper middle (the ball cage is
// drawn over the oval at x 0.19..0.77, y 0.2..0.55 of the picture), a crank
// on the right, a ball tray at the lower right and a neon stand.
QImage makeRaffleMachine() {
    const int w = 616, h = 800;
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // X and Y turn fractions of the picture into pixels, so X(0.5) is 308 and Y(0.5) is 400.
    auto X = [w](double f) { return f * w; };
    auto Y = [h](double f) { return f * h; };
    // Crank, side supports, hoop and cap are placed from this rectangle and follow it when it
    // moves. Neck, chute and stand have their own fractions and would have to be adjusted by hand.
    const QRectF drum(X(0.19), Y(0.2), X(0.58), Y(0.35));
    const QPointF dc = drum.center();

    // Stand: a trapezoid body with neon trim.
    QPolygonF stand({QPointF(X(0.3), Y(0.6)), QPointF(X(0.66), Y(0.6)), QPointF(X(0.8), Y(0.93)),
                     QPointF(X(0.16), Y(0.93))});
    // Stand and drum share one glow layer beneath the machine; their sharp shapes are painted over
    // it later, leaving light only around the edges.
    softLayer(p, 12, [&](QPainter& lp) {
        lp.setPen(QPen(alpha(kViolet, 0.9), 14));
        lp.drawPolygon(stand);
        lp.setBrush(alpha(kPink, 0.35));
        lp.drawEllipse(drum.adjusted(-10, -10, 10, 10));
    });
    QLinearGradient sg(stand.boundingRect().topLeft(), stand.boundingRect().bottomLeft());
    sg.setColorAt(0, QColor(0x2C, 0x16, 0x66));
    sg.setColorAt(1, QColor(0x12, 0x0A, 0x30));
    p.setBrush(sg);
    p.setPen(QPen(kViolet.lighter(140), 3));
    p.drawPolygon(stand);
    // Panel on the stand with bulbs.
    const QRectF panel(X(0.3), Y(0.68), X(0.36), Y(0.16));
    p.setBrush(QColor(0x0C, 0x08, 0x22));
    p.setPen(QPen(alpha(kCyan, 0.8), 2.5));
    p.drawRoundedRect(panel, 14, 14);
    for (int i = 0; i < 5; ++i) {
        // The factors 0.14, 0.32, 0.50, 0.68 and 0.86 centre the five bulbs across the panel. A
        // different count needs new factors to stay symmetrical.
        const QPointF at(panel.left() + panel.width() * (0.14 + 0.18 * i), panel.center().y());
        const QColor colour = i % 2 ? kCyan : kPink;
        radialGlow(p, at, 20, alpha(colour, 0.7));
        p.setBrush(mix(colour, Qt::white, 0.3));
        p.setPen(Qt::NoPen);
        p.drawEllipse(at, 8, 8);
    }
    // Base plate.
    p.setBrush(chrome(QPointF(0, Y(0.92)), QPointF(0, Y(0.97)), kViolet));
    p.setPen(QPen(QColor(0x14, 0x0C, 0x30), 2));
    // The plate starts at 0.92 of the height and the stand ends at 0.93, so the plate hides the
    // stand's lower edge.
    p.drawRoundedRect(QRectF(X(0.1), Y(0.92), X(0.76), Y(0.05)), 12, 12);

    // Neck joining drum and stand.
    p.setBrush(chrome(QPointF(X(0.42), 0), QPointF(X(0.56), 0), kViolet));
    // Reaches from above the drum's bottom at 0.55 to just below the stand's top at 0.6, leaving
    // no gap at either end. The glass is painted later and covers the upper part.
    p.drawRect(QRectF(X(0.42), Y(0.52), X(0.14), Y(0.09)));

    // Ball chute to the tray at the lower right.
    QPainterPath chute;
    chute.moveTo(X(0.62), Y(0.53));
    chute.cubicTo(X(0.74), Y(0.6), X(0.8), Y(0.7), X(0.82), Y(0.83));
    p.setBrush(Qt::NoBrush);
    // A 34 px dark stroke makes the tube, and the same curve moved 15 px up and down in thin cyan
    // makes its lit edges. The shift is less than half the stroke width, which keeps the lines on
    // the tube.
    p.setPen(QPen(QColor(0x1A, 0x10, 0x40), 34, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(chute);
    p.setPen(QPen(alpha(kCyan, 0.65), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(chute.translated(0, -15));
    p.drawPath(chute.translated(0, 15));
    // Tray where the chosen ball rests.
    const QRectF tray(X(0.66), Y(0.84), X(0.33), Y(0.07));
    softLayer(p, 10, [&](QPainter& lp) { lp.setBrush(alpha(kCyan, 0.7)); lp.drawRoundedRect(tray, 20, 20); });
    p.setBrush(chrome(tray.topLeft(), tray.bottomLeft(), kCyan));
    p.setPen(QPen(QColor(0x10, 0x0C, 0x28), 2));
    p.drawRoundedRect(tray, 20, 20);
    p.setBrush(QColor(0x0A, 0x08, 0x1E));
    // The dark recess starts 8 px below the tray's top and leaves 45% of its height free at the
    // bottom. With a tray 56 px high it is about 23 px deep, and the rest reads as a front lip.
    p.drawRoundedRect(tray.adjusted(12, 8, -12, -tray.height() * 0.45), 10, 10);

    // Crank on the right: axle from the drum, arm down to the knob.
    const QPointF axle(drum.right() + X(0.02), dc.y());
    // The knob's centre comes out at about x 548, y 491, to the right of and below the axle, so
    // the arm slants downwards.
    const QPointF knob(w - X(0.04) - 43, Y(0.56) + 43);
    p.setPen(QPen(chrome(axle, knob, kPink), 16, Qt::SolidLine, Qt::RoundCap));
    // The arm goes first because the axle disc and the knob then cover its two round ends.
    p.drawLine(axle, knob);
    p.setPen(QPen(QColor(0x20, 0x10, 0x40), 3));
    p.setBrush(chrome(axle - QPointF(20, 20), axle + QPointF(20, 20), kViolet));
    p.drawEllipse(axle, 22, 22);
    QRadialGradient kg(knob - QPointF(10, 12), 46);
    kg.setColorAt(0, QColor(0xFF, 0xC0, 0xEA));
    kg.setColorAt(0.45, kPink);
    kg.setColorAt(1, QColor(0x7A, 0x08, 0x50));
    p.setBrush(kg);
    p.drawEllipse(knob, 30, 30);

    // Drum supports.
    p.setPen(QPen(chrome(QPointF(0, drum.top()), QPointF(0, drum.bottom()), kViolet), 14, Qt::SolidLine, Qt::RoundCap));
    // Both supports run from just outside the drum at mid height to the stand's upper corners.
    // They precede the glass and the hoop, so the hoop overlaps them where they meet.
    p.drawLine(QPointF(drum.left() - X(0.01), dc.y()), QPointF(X(0.3), Y(0.61)));
    p.drawLine(QPointF(drum.right() + X(0.01), dc.y()), QPointF(X(0.66), Y(0.61)));

    // Glass drum: a dark tinted oval with rim light, metal hoop and bands.
    QRadialGradient glass(dc, drum.width() / 2);
    // Alpha below 1 lets what was painted behind the drum show through. The gradient radius is
    // half the drum's width, about 179 px, but the oval is only 140 px high from its centre, so
    // the bright last stop shows at the left and right ends and not at top or bottom.
    glass.setColorAt(0, alpha(QColor(0x24, 0x18, 0x5A), 0.55));
    glass.setColorAt(0.8, alpha(QColor(0x1A, 0x10, 0x46), 0.72));
    glass.setColorAt(1, alpha(QColor(0x6A, 0x4A, 0xD8), 0.85));
    p.setBrush(glass);
    p.setPen(Qt::NoPen);
    p.drawEllipse(drum);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(alpha(Qt::white, 0.12), 2));
    // Narrower ovals of full height look like meridians on a rounded body and give the flat drum
    // its volume.
    for (double f : {0.3, 0.62}) {
        p.drawEllipse(QRectF(dc.x() - drum.width() * f / 2, drum.top(), drum.width() * f, drum.height()));
    }
    p.drawLine(QPointF(drum.left(), dc.y()), QPointF(drum.right(), dc.y()));
    QConicalGradient hoop(dc, 60);
    hoop.setColorAt(0, QColor(0xFF, 0xF1, 0xC0));
    hoop.setColorAt(0.3, QColor(0xC8, 0x8A, 0x28));
    hoop.setColorAt(0.55, QColor(0xFF, 0xD3, 0x6E));
    hoop.setColorAt(0.8, QColor(0x9A, 0x60, 0x10));
    hoop.setColorAt(1, QColor(0xFF, 0xF1, 0xC0));
    p.setPen(QPen(QBrush(hoop), 9));
    // Comes after glass and bands so that the 9 px hoop covers their ends at the rim.
    p.drawEllipse(drum);
    p.setPen(QPen(alpha(kCyan, 0.7), 2.5));
    p.drawEllipse(drum.adjusted(9, 9, -9, -9));
    // Highlight on the glass.
    QPainterPath gloss;
    // arcMoveTo puts the start on the curve; without it arcTo would first draw a line from the
    // origin. The arc covers 100 to 160 degrees, anticlockwise from three o'clock, which is the
    // upper left.
    gloss.arcMoveTo(drum.adjusted(18, 14, -18, -14), 100);
    gloss.arcTo(drum.adjusted(18, 14, -18, -14), 100, 60);
    p.setPen(QPen(alpha(Qt::white, 0.45), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(gloss);

    // Cap on top of the drum with a little gem.
    const QRectF cap(dc.x() - X(0.09), drum.top() - Y(0.05), X(0.18), Y(0.06));
    p.setBrush(chrome(cap.topLeft(), cap.bottomLeft(), kPink));
    p.setPen(QPen(QColor(0x20, 0x10, 0x40), 2));
    // The cap reaches 8 px below the drum's top and so sits over the hoop. The gem that follows
    // overlaps the cap by 4 px in the same way.
    p.drawRoundedRect(cap, 14, 14);
    drawGem(p, QRectF(dc.x() - 30, cap.top() - 46, 60, 50),
            {QColor(0xFF, 0xB8, 0xEC), kPink, QColor(0x6A, 0x0A, 0x48)}, true);
    return image;
}

// The glow is gold only for the reward state; closed and empty chests share the violet one. The
// three states use the same canvas and box, so the area given to the chest does not shift between
// pictures.
QImage makeChest(ChestState state) {
    const int s = 512;
    QImage image = canvas(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    softLayer(p, 26, [&](QPainter& lp) {
        radialGlow(lp, QPointF(s / 2.0, s * 0.62), s * 0.44,
                   alpha(state == ChestState::openReward ? kGold : kViolet, 0.55));
    });
    drawChest(p, QRectF(s * 0.06, s * 0.1, s * 0.88, s * 0.82), state);
    return image;
}

// The dice table seen from above: a padded neon rail round a felt top.
QImage makeDiceTable() {
    const int w = 560, h = 773;
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(10, 10, w - 20, h - 20);
    // The 42 px inset is the width of the rail. The studs use half of it, 21 px, to sit on the
    // rail's middle line.
    const QRectF felt = outer.adjusted(42, 42, -42, -42);
    QLinearGradient rail(outer.topLeft(), outer.bottomRight());
    rail.setColorAt(0, QColor(0x3A, 0x1E, 0x6E));
    rail.setColorAt(0.5, QColor(0x1E, 0x10, 0x42));
    rail.setColorAt(1, QColor(0x32, 0x18, 0x60));
    p.setBrush(rail);
    p.setPen(QPen(QColor(0x0A, 0x06, 0x1A), 3));
    p.drawRoundedRect(outer, 56, 56);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(alpha(kPink, 0.9), 3));
    // The inset of 8 px goes with a corner radius smaller by 8, 48 instead of 56, so the neon line
    // keeps an even distance from the edge around the corners.
    p.drawRoundedRect(outer.adjusted(8, 8, -8, -8), 48, 48);
    // Studs along the rail.
    for (int i = 0; i < 8; ++i) {
        // Eight studs have seven gaps between them, hence the division by 7. The first is at y 100
        // and the last at y 673, each 90 px from its end of the rail.
        const double fy = outer.top() + 90 + i * (outer.height() - 180) / 7.0;
        for (double fx : {outer.left() + 21.0, outer.right() - 21.0}) {
            radialGlow(p, QPointF(fx, fy), 10, alpha(kGold, 0.6));
            p.setBrush(kGold);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(fx, fy), 3.5, 3.5);
        }
    }
    QRadialGradient cloth(felt.center(), felt.height() * 0.62);
    cloth.setColorAt(0, QColor(0x1C, 0x5A, 0x7A));
    cloth.setColorAt(0.6, QColor(0x12, 0x34, 0x5A));
    cloth.setColorAt(1, QColor(0x0A, 0x16, 0x34));
    p.setBrush(cloth);
    p.setPen(QPen(QColor(0x06, 0x08, 0x18), 4));
    p.drawRoundedRect(felt, 30, 30);
    // Felt grain.
    starField(p, felt.adjusted(10, 10, -10, -10), 900, 23, 0.08);
    // Inner neon line and a faint gem emblem.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(alpha(kCyan, 0.55), 2.5, Qt::DashLine));
    p.drawRoundedRect(felt.adjusted(22, 22, -22, -22), 20, 20);
    // Opacity applies to whatever the painter draws next, so the emblem stays faint while using
    // normal gem colours. It must return to 1 afterwards or the shading would be weakened to 16%
    // as well.
    p.setOpacity(0.16);
    drawGem(p, QRectF(felt.center().x() - 90, felt.center().y() - 70, 180, 150),
            {QColor(0xD0, 0xF4, 0xFF), kCyan, QColor(0x0A, 0x30, 0x5A)}, false);
    p.setOpacity(1);
    // Soft shade near the rail.
    QRadialGradient shade(felt.center(), felt.height() * 0.7);
    // Shade begins at 0.7 of the radius, about 328 px from the centre. The middle of each long
    // side is only 228 px away and stays clear, so the darkening gathers at the corners.
    shade.setColorAt(0.7, alpha(Qt::black, 0));
    shade.setColorAt(1, alpha(Qt::black, 0.45));
    p.setBrush(shade);
    p.setPen(Qt::NoPen);
    // The same rectangle and corner radius as the cloth keep the shade off the rail, and painting
    // it after the emblem and neon line dims those too where they reach the dark zone.
    p.drawRoundedRect(felt, 30, 30);
    return image;
}

}  // namespace assetgen
