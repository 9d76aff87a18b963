/*
 * Paints the two 1920x1080 backdrops and two emblem pictures, the shield logo and the cut gem. The
 * backdrops stack full-canvas layers back to front, with the opaque gradient first and the
 * darkening of the edges after the light effects. The splash then adds a glow, the finished logo
 * and a lettered title on top, so these keep their full brightness. Blurred parts go through
 * softLayer, which hands the drawing code its own painter. The helpers share no state beyond the
 * canvas size and the painter they are given.
 */
#include "art.h"

#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace assetgen {

namespace {

// Positions are mostly fractions of this size, but blur radii, pen widths, grid steps and text
// sizes are plain pixels and would need retuning if it changed.
constexpr int kW = 1920;
constexpr int kH = 1080;

// The three colours are opaque, so this hides the canvas fill and anything drawn earlier. It has
// to be the first layer.
void nightBase(QPainter& p) {
    QLinearGradient base(0, 0, 0, kH);
    base.setColorAt(0, QColor(0x0B, 0x08, 0x26));
    base.setColorAt(0.55, QColor(0x08, 0x08, 0x1E));
    base.setColorAt(1, QColor(0x12, 0x08, 0x2E));
    p.fillRect(0, 0, kW, kH, base);
}

// Soft coloured clouds of light.
void nebula(QPainter& p) {
    // The glows share one layer, so they overlap first and are blurred once together, which merges
    // them into a single cloud.
    softLayer(p, 40, [](QPainter& lp) {
        radialGlow(lp, QPointF(0.14 * kW, 0.2 * kH), 0.42 * kW, alpha(kPink, 0.42));
        radialGlow(lp, QPointF(0.9 * kW, 0.36 * kH), 0.45 * kW, alpha(kCyan, 0.3));
        radialGlow(lp, QPointF(0.52 * kW, 0.92 * kH), 0.4 * kW, alpha(kViolet, 0.5));
        radialGlow(lp, QPointF(0.62 * kW, 0.12 * kH), 0.22 * kW, alpha(kViolet, 0.28));
        radialGlow(lp, QPointF(0.05 * kW, 0.95 * kH), 0.2 * kW, alpha(kCyan, 0.16));
    });
}

// A perspective grid fading into the horizon.
void horizonGrid(QPainter& p) {
    softLayer(p, 1.2, [](QPainter& lp) {
        const double horizon = 0.7 * kH;
        // Lines are 12 px apart at the horizon and 150 px apart at the bottom, which makes the
        // perspective. For i = 18 the line runs from x 1176 at y 756 to x 3660 at y 1080; the part
        // beyond the canvas is clipped, and such wide feet are what fill the lower corners.
        for (int i = -18; i <= 18; ++i) {
            const double bottomX = kW / 2.0 + i * 150.0;
            QLinearGradient g(0, horizon, 0, kH);
            g.setColorAt(0, alpha(kViolet, 0.0));
            // The remainder is zero for negative multiples of three too, so the pink lines sit
            // symmetrically about the centre.
            g.setColorAt(1, alpha(i % 3 == 0 ? kPink : kViolet, 0.32));
            lp.setPen(QPen(QBrush(g), 1.6));
            lp.drawLine(QPointF(kW / 2.0 + i * 12.0, horizon), QPointF(bottomX, kH));
        }
        for (int j = 1; j <= 9; ++j) {
            // The exponent crowds rows towards the horizon: j = 1 lies about 3 px below it, j = 8
            // about 250 px, and j = 9 lands exactly on the bottom edge. The same f raises the
            // opacity from about 0.05 to 0.27, so near rows look stronger.
            const double f = std::pow(j / 9.0, 2.2);
            const double yy = horizon + f * (kH - horizon);
            lp.setPen(QPen(alpha(kPink, 0.05 + 0.22 * f), 1.4));
            lp.drawLine(QPointF(0, yy), QPointF(kW, yy));
        }
        QLinearGradient glow(0, horizon - 30, 0, horizon + 30);
        glow.setColorAt(0, alpha(kCyan, 0));
        glow.setColorAt(0.5, alpha(kCyan, 0.22));
        glow.setColorAt(1, alpha(kCyan, 0));
        lp.fillRect(QRectF(0, horizon - 30, kW, 60), glow);
    });
}

void streaks(QPainter& p) {
    softLayer(p, 4, [](QPainter& lp) {
        // The gradient runs along the line itself, from a to b, so a streak is brightest halfway
        // and has faded out at both ends whatever its slope.
        auto streak = [&](QPointF a, QPointF b, const QColor& c, double width) {
            QLinearGradient g(a, b);
            g.setColorAt(0, alpha(c, 0));
            g.setColorAt(0.5, c);
            g.setColorAt(1, alpha(c, 0));
            lp.setPen(QPen(QBrush(g), width, Qt::SolidLine, Qt::RoundCap));
            lp.drawLine(a, b);
        };
        streak(QPointF(-0.05 * kW, 0.34 * kH), QPointF(1.05 * kW, 0.08 * kH), alpha(kPink, 0.35), 3);
        streak(QPointF(-0.1 * kW, 0.62 * kH), QPointF(1.1 * kW, 0.4 * kH), alpha(kCyan, 0.25), 2.5);
        streak(QPointF(0.3 * kW, -0.05 * kH), QPointF(1.05 * kW, 0.3 * kH), alpha(kViolet, 0.3), 2);
    });
}

// The middle stays clear out to 0.55 of the radius, about 655 px. A corner is about 1101 px from
// the centre, or 0.93 of the radius, and gets roughly 46% black.
void vignette(QPainter& p) {
    QRadialGradient v(QPointF(kW / 2.0, kH / 2.0), 0.62 * kW);
    v.setColorAt(0.55, alpha(Qt::black, 0));
    v.setColorAt(1, alpha(Qt::black, 0.55));
    p.fillRect(0, 0, kW, kH, v);
}

}  // namespace

QImage makeFondo() {
    QImage image = canvas(kW, kH, kNight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    nightBase(p);
    nebula(p);
    // Stars stop at y 778, just past the grid's horizon at 756, so the floor stays free of them.
    // The fixed seed gives the same sky on each run.
    starField(p, QRectF(0, 0, kW, 0.72 * kH), 420, 7, 0.75);
    streaks(p);
    horizonGrid(p);
    vignette(p);
    return image;
}

// Uses the same layers as makeFondo but without the grid, and with stars over the full height. It
// calls makeLogo and loadFonts itself, so it needs the Qt application object to exist for the font
// work.
QImage makeSplash() {
    QImage image = canvas(kW, kH, QColor(0x02, 0x02, 0x0B));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    nightBase(p);
    nebula(p);
    starField(p, QRectF(0, 0, kW, kH), 360, 11, 0.7);
    streaks(p);
    vignette(p);

    const QPointF centre(kW / 2.0, 0.43 * kH);
    softLayer(p, 50, [&](QPainter& lp) {
        radialGlow(lp, centre, 330, alpha(kViolet, 0.75));
        radialGlow(lp, centre + QPointF(-120, -40), 220, alpha(kPink, 0.6));
        radialGlow(lp, centre + QPointF(140, 60), 220, alpha(kCyan, 0.45));
    });
    const QImage logo = makeLogo();
    const double logoSize = 380;
    // The 512 px logo is shrunk to 380 px here; without this hint the scaling would not be
    // filtered and edges would look jagged.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(centre.x() - logoSize / 2, centre.y() - logoSize / 2, logoSize, logoSize), logo);

    QFont font(loadFonts());
    font.setWeight(QFont::Black);
    font.setPixelSize(150);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 18);
    QPainterPath word;
    // The word is laid out at the origin and then moved by the centre of its outline. Centring on
    // the drawn shape rather than on the text advance keeps side bearings and the spacing after
    // the last letter from pushing it off centre.
    word.addText(0, 0, font, QStringLiteral("VORELA"));
    const QRectF wb = word.boundingRect();
    word.translate(kW / 2.0 - wb.center().x(), 0.78 * kH - wb.center().y());
    const QRectF placed = word.boundingRect();
    softLayer(p, 22, [&](QPainter& lp) {
        lp.setBrush(alpha(kPink, 0.7));
        lp.drawPath(word);
    });
    // Spans the placed word, so the colours run once across the whole title instead of restarting
    // in each letter. It must be built after the move, as gradient points are in painter
    // coordinates.
    QLinearGradient fill(placed.topLeft(), placed.topRight());
    fill.setColorAt(0, QColor(0xFF, 0x6A, 0xD5));
    fill.setColorAt(0.5, QColor(0xC4, 0x6B, 0xFF));
    fill.setColorAt(1, QColor(0x5F, 0xD6, 0xFF));
    p.setPen(QPen(alpha(Qt::white, 0.35), 1.5));
    p.setBrush(fill);
    p.drawPath(word);
    // Thin rule with a bright middle under the word.
    QLinearGradient rule(placed.left(), 0, placed.right(), 0);
    rule.setColorAt(0, alpha(kCyan, 0));
    rule.setColorAt(0.5, alpha(Qt::white, 0.8));
    rule.setColorAt(1, alpha(kPink, 0));
    p.fillRect(QRectF(placed.left(), placed.bottom() + 34, placed.width(), 3), rule);
    return image;
}

QImage makeLogo() {
    const int s = 512;
    QImage image = canvas(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Shield outline.
    QPainterPath shield;
    // The right and left halves mirror each other about x = 0.5, for example 0.64 against 0.36, so
    // a change to one control point needs its twin changed as well.
    shield.moveTo(s * 0.5, s * 0.06);
    shield.cubicTo(s * 0.64, s * 0.14, s * 0.78, s * 0.16, s * 0.9, s * 0.16);
    shield.cubicTo(s * 0.9, s * 0.52, s * 0.8, s * 0.78, s * 0.5, s * 0.95);
    shield.cubicTo(s * 0.2, s * 0.78, s * 0.1, s * 0.52, s * 0.1, s * 0.16);
    shield.cubicTo(s * 0.22, s * 0.16, s * 0.36, s * 0.14, s * 0.5, s * 0.06);
    shield.closeSubpath();
    softLayer(p, 16, [&](QPainter& lp) {
        lp.setPen(QPen(alpha(kPink, 0.9), 18));
        lp.drawPath(shield);
    });
    QLinearGradient body(0, 0, 0, s);
    body.setColorAt(0, QColor(0x1E, 0x12, 0x4A));
    body.setColorAt(1, QColor(0x0A, 0x08, 0x22));
    p.setBrush(body);
    QLinearGradient edge(0, 0, s, s);
    edge.setColorAt(0, QColor(0xFF, 0x6A, 0xD5));
    edge.setColorAt(0.5, QColor(0xC4, 0x6B, 0xFF));
    edge.setColorAt(1, QColor(0x5F, 0xD6, 0xFF));
    p.setPen(QPen(QBrush(edge), 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shield);
    // Inner hairline.
    QPainterPath inner = QTransform().translate(s / 2.0, s / 2.0).scale(0.86, 0.86).translate(-s / 2.0, -s / 2.0).map(shield);
    // The hairline is the shield scaled by 0.86 about the canvas centre, which keeps it
    // concentric: a corner at x 461 moves to 432. Scaling about the origin would shift it up and
    // left.
    p.setPen(QPen(alpha(Qt::white, 0.18), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(inner);
    // The gem inside, its facets running pink to cyan.
    radialGlow(p, QPointF(s * 0.5, s * 0.48), s * 0.3, alpha(kViolet, 0.55));
    const QRectF gemBox(s * 0.22, s * 0.3, s * 0.56, s * 0.46);
    // The gem gets its own transparent image because the tint below colours whatever is already
    // painted; done directly on the logo it would stain the shield too.
    QImage gem = canvas(s, s);
    {
        // The inner scope ends this painter before the gem image is drawn onto the logo.
        QPainter gp(&gem);
        gp.setRenderHint(QPainter::Antialiasing);
        drawGem(gp, gemBox, {QColor(0xFF, 0xB8, 0xEC), QColor(0xC4, 0x4B, 0xFF), QColor(0x2A, 0x10, 0x7A)}, false);
        gp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        QLinearGradient tint(gemBox.topLeft(), gemBox.bottomRight());
        tint.setColorAt(0, alpha(kPink, 0.45));
        tint.setColorAt(1, alpha(kCyan, 0.45));
        // The fill may reach 8 px past the box, since SourceAtop leaves transparent pixels
        // untouched and the colour stays within the gem.
        gp.fillRect(gemBox.adjusted(-8, -8, 8, 8), tint);
    }
    p.drawImage(0, 0, gem);
    sparkle(p, QPointF(s * 0.72, s * 0.3), s * 0.07, Qt::white);
    return image;
}

QImage makeDiamond(const GemColours& colours, const QColor& glow) {
    const int s = 256;
    QImage image = canvas(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The glow goes down first so that the gem covers its bright centre and only the halo shows
    // around it.
    softLayer(p, 14, [&](QPainter& lp) { radialGlow(lp, QPointF(s / 2.0, s * 0.5), s * 0.42, alpha(glow, 0.7)); });
    drawGem(p, QRectF(s * 0.12, s * 0.2, s * 0.76, s * 0.62), colours);
    return image;
}

}  // namespace assetgen
