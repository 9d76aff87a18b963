/*
 * Paints a die in layers: shadow, glow, then the face as a stretched picture. paint() moves the
 * origin to the die's centre and ends in paintFace(), which asks faceSprite() for the picture.
 * That one calls drawFace() on first use of a value and keeps the result until the device pixel
 * ratio changes. Size, turn and squash are applied while drawing, so they need no new face
 * pictures.
 */
#include "modules/dice/screens/dice_die_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "core/theme/palette.h"
#include "modules/dice/dice_pips.h"

namespace vorela {

namespace {

// Faces are drawn at this edge length and stretched; the margin leaves
// room for the drop shadow and the glow around the square.
constexpr double kFaceSize = 128.0;
constexpr double kFaceMargin = 40.0;
constexpr double kPipSize = 12.0;

// The order of the layers matters: the glows lie behind the body, and the gloss comes last so that
// it tints the pips too.
void drawFace(QPainter& p, int value, paint::GlowCache& glows) {
    const double s = kFaceSize;
    const QRectF square(kFaceMargin, kFaceMargin, s, s);
    const double radius = 0.2 * s;
    // Drop shadow (black 45 %, 12 down, blur 18) and a cyan glow.
    glows.drawRoundedRectGlow(p, square.translated(0, 12), radius, QColor(0, 0, 0, 115), 18, 0);
    glows.drawRoundedRectGlow(p, square, radius, palette::color(palette::cyan, 0.35), 16, 0);

    QPainterPath body;
    body.addRoundedRect(square, radius, radius);
    QLinearGradient fill(square.topLeft(), square.bottomRight());
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, QColor(0xE9, 0xED, 0xF7));
    p.fillPath(body, fill);
    p.setPen(QPen(QColor(255, 255, 255, 184), 2));
    p.drawPath(body);

    // Pips: a 3 × 3 grid inside an inset of 0.17 of the size.
    const double inset = 0.17 * s;
    // The inset is 21.76 and the span 72.48, so the cell centres lie 27.76, 64 and 100.24 from the
    // square's corner.
    const double span = s - 2 * inset - kPipSize;
    const QPointF origin = square.topLeft() + QPointF(inset + kPipSize / 2, inset + kPipSize / 2);
    p.setPen(Qt::NoPen);
    for (const QPoint& cell : diePips(value)) {
        const QPointF c = origin + QPointF((cell.x() + 1) * span / 2, (cell.y() + 1) * span / 2);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawEllipse(c + QPointF(0, 1.2), kPipSize / 2 + 0.6, kPipSize / 2 + 0.6);
        p.setBrush(QColor(0x11, 0x18, 0x27));
        p.drawEllipse(c, kPipSize / 2, kPipSize / 2);
    }

    // Gloss: white 20 % to clear to black 5 %, top-left to bottom-right.
    QLinearGradient gloss(square.topLeft(), square.bottomRight());
    gloss.setColorAt(0, QColor(255, 255, 255, 51));
    gloss.setColorAt(0.5, QColor(255, 255, 255, 0));
    gloss.setColorAt(1, QColor(0, 0, 0, 13));
    p.fillPath(body, gloss);
}

}  // namespace

const QImage& DiceDiePainter::faceSprite(int value, qreal dpr) {
    // The pictures are built for one ratio, so a new one discards all six. A returned reference
    // must not be relied on across such a change.
    if (dpr != faceDpr_) {
        faces_ = {};
        faceDpr_ = dpr;
    }
    QImage& face = faces_[size_t(std::clamp(value, 1, 6) - 1)];
    if (face.isNull()) {
        // A quarter more pixels than the nominal size needs: at ratio 1 the edge is 208 * 1.25 =
        // 260, of which the face takes 160.
        const int edge = int(std::ceil((kFaceSize + 2 * kFaceMargin) * dpr * 1.25));
        face = QImage(edge, edge, QImage::Format_ARGB32_Premultiplied);
        face.fill(Qt::transparent);
        QPainter p(&face);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr * 1.25, dpr * 1.25);
        drawFace(p, std::clamp(value, 1, 6), glows_);
    }
    return face;
}

void DiceDiePainter::paintFace(QPainter& painter, int value, double size) {
    const QImage& sprite = faceSprite(value, paint::spriteDpr(painter));
    const double scale = size / kFaceSize;
    // The picture includes its margins, so the target is larger than the die: size 104 gives scale
    // 0.8125 and a target of 169.
    const double full = (kFaceSize + 2 * kFaceMargin) * scale;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(-full / 2, -full / 2, full, full), sprite);
    painter.restore();
}

void DiceDiePainter::paint(QPainter& painter, const PositionedDie& die, int value, double power, bool rolling) {
    const double s = die.size;
    painter.save();
    painter.translate(die.centre);

    // Soft shadow on the table under the die.
    const double shadowOpacity = std::clamp(0.22 + 0.16 * die.sizeFactor, 0.22, 0.42);
    // For an edge of 100 this is 86.48 wide and 10.56 high, centred 31 below the die's centre; the
    // draw call then widens it by 8 on each side.
    const QRectF shadow(-0.92 * s * 0.94 / 2, 0.09 * s + 0.44 * s * 0.5 - 0.44 * s * 0.24 / 2, 0.92 * s * 0.94,
                        0.44 * s * 0.24);
    lights_.draw(painter, shadow.adjusted(-0.08 * s, -0.08 * s, 0.08 * s, 0.08 * s),
                 paint::softLightStops(Qt::black, 0.55, 0.7), shadowOpacity, false);

    // Round glow, cyan with pink at three quarters of its strength.
    const double glow = rolling ? std::clamp(0.14 + 0.04 * power, 0.14, 0.28) : 0.08;
    const QGradientStops stops{{0.0, palette::color(palette::cyan, glow)},
                               {0.55, palette::color(palette::brandPink, 0.75 * glow)},
                               {1.0, palette::color(palette::brandPink, 0.0)}};
    lights_.drawCircle(painter, QPointF(0, 0), 1.13 * s / 2, stops, 1.0, true);

    // Turning starts only here, so the shadow and glow keep their orientation. The squash is set
    // after the turn and therefore acts along the die's own edges.
    painter.rotate(qRadiansToDegrees(die.rotation));
    painter.scale(1 + die.squash, 1 - die.squash);
    paintFace(painter, value, s);
    painter.restore();
}

}  // namespace vorela
