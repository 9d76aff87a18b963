/*
 * Draws the six 256 px game icons. Each starts from iconCanvas, which returns a transparent square
 * with a blurred glow in the middle, then opens a new painter on it and adds shapes from back to
 * front. Positions are fixed pixels in that square, and later shapes deliberately cover the loose
 * ends of earlier ones, so the drawing order matters. Two angle conventions meet here: polar takes
 * radians that grow clockwise on screen, while Qt's arcs and conical gradients use degrees that
 * grow anticlockwise.
 */
#include "art.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

// Changing this resizes the canvas and glow but not the shapes, whose coordinates are written for
// 256.
constexpr int kS = 256;
constexpr double kPi = std::numbers::pi;

// The painter used here ends on return, so callers can open their own on the result. Render hints
// belong to a painter, which is why each caller sets antialiasing again.
QImage iconCanvas(const QColor& glow) {
    QImage image = canvas(kS, kS);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    softLayer(p, 16, [&](QPainter& lp) { radialGlow(lp, QPointF(kS / 2.0, kS / 2.0), kS * 0.44, alpha(glow, 0.6)); });
    return image;
}

// Angles are in radians and y points down, so 0 is three o'clock, -pi/2 is twelve o'clock and
// growing values go clockwise.
QPointF polar(QPointF c, double r, double a) { return c + QPointF(std::cos(a), std::sin(a)) * r; }

}  // namespace

QImage makeIconRuleta() {
    QImage image = iconCanvas(kPink);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(128, 136);
    const double r = 92;
    // Holds one colour for each pass of the loop below, so its length must match the 8. Slices
    // facing each other share a colour.
    const QColor slices[] = {kPink, kCyan, kViolet, kGold, kPink, kCyan, kViolet, kGold};
    for (int i = 0; i < 8; ++i) {
        QPainterPath slice;
        slice.moveTo(c);
        // Qt measures from three o'clock, anticlockwise. Starting at 90 with a negative sweep
        // therefore goes clockwise from the top: slice 0 covers 90 to 45 degrees, slice 1 covers
        // 45 to 0. As the path already stands at the centre, arcTo also draws the first straight
        // edge.
        slice.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 90 - 45.0 * i, -45.0);
        slice.closeSubpath();
        QRadialGradient g(c, r);
        g.setColorAt(0, slices[i].lighter(150));
        g.setColorAt(1, slices[i]);
        p.setBrush(g);
        p.setPen(QPen(alpha(Qt::white, 0.8), 2.5));
        p.drawPath(slice);
    }
    QConicalGradient gold(c, 45);
    // The first and last stops match, which hides the seam where the gradient closes on itself.
    gold.setColorAt(0, QColor(0xFF, 0xF1, 0xC0));
    gold.setColorAt(0.5, QColor(0xC8, 0x8A, 0x28));
    gold.setColorAt(1, QColor(0xFF, 0xF1, 0xC0));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(gold), 10));
    // The 10 px stroke is centred on the slices' radius and so covers their outlined outer edge.
    p.drawEllipse(c, r, r);
    for (int i = 0; i < 12; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(polar(c, r, 2 * kPi * i / 12), 3, 3);
    }
    QRadialGradient hub(c - QPointF(5, 5), 20);
    hub.setColorAt(0, Qt::white);
    hub.setColorAt(1, kNavy);
    p.setBrush(hub);
    p.setPen(QPen(QBrush(gold), 4));
    p.drawEllipse(c, 16, 16);
    // Pointer at the top.
    QPolygonF pointer({QPointF(128, 66), QPointF(110, 22), QPointF(146, 22)});
    // The tip at y 66 reaches 22 px inside the wheel, whose upper edge is at y 44. The pointer
    // comes last to lie over rim and slices.
    p.setBrush(Qt::white);
    p.setPen(QPen(kPink, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(pointer);
    return image;
}

QImage makeIconRifa() {
    QImage image = iconCanvas(kCyan);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Draws in coordinates centred on the ticket. The save and restore pair keeps one ticket's
    // move and rotation from adding to the next one's.
    auto ticket = [&](const QColor& colour, double angle, QPointF centre) {
        p.save();
        p.translate(centre);
        p.rotate(angle);
        const QRectF r(-86, -48, 172, 96);
        QPainterPath body;
        body.addRoundedRect(r, 14, 14);
        QPainterPath notches;
        notches.addEllipse(QPointF(r.left(), 0), 14, 14);
        notches.addEllipse(QPointF(r.right(), 0), 14, 14);
        // Half of each notch circle lies outside the body, so the subtraction bites a half-round
        // out of either short side.
        body = body.subtracted(notches);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, colour.lighter(140));
        g.setColorAt(1, colour.darker(130));
        p.setBrush(g);
        p.setPen(QPen(alpha(Qt::white, 0.85), 3));
        p.drawPath(body);
        p.setPen(QPen(alpha(Qt::white, 0.7), 3, Qt::DashLine));
        p.drawLine(QPointF(r.left() + 52, r.top() + 10), QPointF(r.left() + 52, r.bottom() - 10));
        sparkle(p, QPointF(r.left() + 26, 0), 15, Qt::white);
        p.setPen(QPen(alpha(Qt::white, 0.9), 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.left() + 72, -16), QPointF(r.right() - 26, -16));
        p.setPen(QPen(alpha(Qt::white, 0.6), 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.left() + 72, 12), QPointF(r.right() - 52, 12));
        p.restore();
    };
    ticket(kViolet, -16, QPointF(120, 104));
    // Drawn second so that it overlaps the violet ticket.
    ticket(kPink, 8, QPointF(136, 152));
    return image;
}

QImage makeIconDados() {
    QImage image = iconCanvas(kViolet);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Corner radius and pips scale with the size, so the two dice can differ. For size 108 the
    // pips sit about 28 px from the centre lines with a radius of about 9.
    auto die = [&](QPointF centre, double size, double angle, int face, const QColor& edge) {
        p.save();
        p.translate(centre);
        p.rotate(angle);
        const QRectF r(-size / 2, -size / 2, size, size);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, QColor(0xD8, 0xD4, 0xF4));
        p.setBrush(g);
        p.setPen(QPen(edge, 5));
        p.drawRoundedRect(r, size * 0.2, size * 0.2);
        const double d = size * 0.26, pip = size * 0.085;
        std::vector<QPointF> pips;
        // Only 5 is told apart; any other face value gets the six-pip layout.
        if (face == 5) pips = {{-d, -d}, {d, -d}, {0, 0}, {-d, d}, {d, d}};
        else pips = {{-d, -d}, {d, -d}, {-d, 0}, {d, 0}, {-d, d}, {d, d}};
        p.setPen(Qt::NoPen);
        p.setBrush(kNavy);
        for (QPointF at : pips) p.drawEllipse(at, pip, pip);
        p.restore();
    };
    die(QPointF(96, 108), 108, -14, 5, kPink);
    die(QPointF(162, 160), 96, 16, 6, kCyan);
    return image;
}

QImage makeIconAhorcado() {
    QImage image = iconCanvas(kPink);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Gallows.
    QPen wood(QColor(0xC4, 0x8A, 0xFF), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(wood);
    p.drawLine(QPointF(40, 226), QPointF(150, 226));
    p.drawLine(QPointF(70, 226), QPointF(70, 34));
    p.drawLine(QPointF(70, 34), QPointF(170, 34));
    p.drawLine(QPointF(70, 74), QPointF(108, 34));
    // The rope ends at y 66, exactly the top of the head, whose centre is at 88 with radius 22.
    // The body likewise starts at the head's lowest point, y 110, so moving one part means moving
    // its neighbours.
    p.setPen(QPen(kGold, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(170, 34), QPointF(170, 66));
    // The figure.
    QPen line(Qt::white, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(QPen(kCyan, 7));
    p.setBrush(alpha(kCyan, 0.2));
    p.drawEllipse(QPointF(170, 88), 22, 22);
    p.setPen(line);
    p.drawLine(QPointF(170, 110), QPointF(170, 170));
    p.drawLine(QPointF(170, 126), QPointF(144, 152));
    p.drawLine(QPointF(170, 126), QPointF(196, 152));
    p.drawLine(QPointF(170, 170), QPointF(148, 208));
    p.drawLine(QPointF(170, 170), QPointF(192, 208));
    return image;
}

QImage makeIconTempo() {
    QImage image = iconCanvas(kCyan);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(128, 142);
    const double r = 86;
    // Crown and side button.
    p.setPen(Qt::NoPen);
    // Crown and button come before the dial because the dial has to cover the foot of the stem,
    // which runs to y 60 while the dial starts at y 56.
    p.setBrush(kGold);
    p.drawRoundedRect(QRectF(110, 30, 36, 18), 6, 6);
    p.drawRect(QRectF(120, 44, 16, 16));
    p.save();
    p.translate(c);
    // Rotating about the dial's centre swings a button drawn straight above it to the upper right,
    // where it still points outwards.
    p.rotate(45);
    p.drawRoundedRect(QRectF(-10, -r - 20, 20, 18), 5, 5);
    p.restore();
    // Dial.
    QRadialGradient face(c - QPointF(20, 20), r * 1.2);
    face.setColorAt(0, QColor(0x2A, 0x22, 0x66));
    face.setColorAt(1, kNavy);
    p.setBrush(face);
    p.setPen(QPen(alpha(Qt::white, 0.9), 6));
    p.drawEllipse(c, r, r);
    // Countdown ring, pink to cyan.
    QConicalGradient ring(c, 90);
    ring.setColorAt(0, kPink);
    ring.setColorAt(0.5, kViolet);
    ring.setColorAt(1, kCyan);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(ring), 12, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, hence the factors of 16. The arc starts at the top
    // and runs 250 degrees anticlockwise, the same start and direction as the gradient, so it
    // begins pink and stops about 0.69 of the way round, between violet and cyan.
    p.drawArc(QRectF(c.x() - r + 16, c.y() - r + 16, 2 * r - 32, 2 * r - 32), 90 * 16, 250 * 16);
    // Ticks and hand.
    p.setPen(QPen(alpha(Qt::white, 0.7), 4, Qt::SolidLine, Qt::RoundCap));
    // Steps of three out of twelve leave just the quarter-hour ticks.
    for (int i = 0; i < 12; i += 3)
        p.drawLine(polar(c, r - 34, 2 * kPi * i / 12), polar(c, r - 44, 2 * kPi * i / 12));
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
    // The hand points 0.9 radians, about 52 degrees, clockwise from the top. Its inner end is
    // hidden by the pink cap drawn afterwards.
    p.drawLine(c, polar(c, r - 40, -kPi / 2 + 0.9));
    p.setBrush(kPink);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, 9, 9);
    return image;
}

QImage makeIconBahul() {
    QImage image = iconCanvas(kGold);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawChest(p, QRectF(16, 22, 224, 212), ChestState::closed);
    sparkle(p, QPointF(206, 52), 18, Qt::white);
    return image;
}

}  // namespace assetgen
