/*
 * Paints pictures with QPainter and writes them as PNG files. Small helpers for colours, blurred
 * layers and glows are the base; sparkles, star fields, gems and chests are composed from them.
 * Gems and chests are laid out as fractions of a box, so they scale with the size asked for. The
 * functions that draw shapes restore the painter state at the end, which lets them be nested,
 * while goldBand leaves its pen and brush set.
 */
#include "art.h"

#include "ui/paint/blur.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>

namespace assetgen {

// Sets the opacity instead of multiplying it; values outside 0 to 1 are clamped, so callers may
// pass computed ones.
QColor alpha(QColor c, double a) {
    c.setAlphaF(static_cast<float>(std::clamp(a, 0.0, 1.0)));
    return c;
}

// Blends the four channels, opacity included, in a straight line from a (t = 0) to b (t = 1). t is
// not clamped, so callers keep it within that range.
QColor mix(const QColor& a, const QColor& b, double t) {
    auto lerp = [t](double x, double y) { return x + (y - x) * t; };
    return QColor::fromRgbF(static_cast<float>(lerp(a.redF(), b.redF())),
                            static_cast<float>(lerp(a.greenF(), b.greenF())),
                            static_cast<float>(lerp(a.blueF(), b.blueF())),
                            static_cast<float>(lerp(a.alphaF(), b.alphaF())));
}

// Premultiplied alpha suits blending with QPainter; save converts the picture before writing it.
QImage canvas(int w, int h, const QColor& fill) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// Creates missing folders, then writes the file; false means that writing failed. The format
// without alpha is used only when the image format has none, so a picture from canvas keeps its
// alpha channel even if it is fully opaque.
bool save(const QImage& image, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QImage out = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                     : QImage::Format_RGB32);
    // For PNG, quality 0 means the strongest compression; no detail is lost.
    return out.save(path, "PNG", 0);
}

// Draws into a separate layer as large as the device, blurs it and puts it onto p. The layer's
// painter starts without p's transform, so draw has to work in device pixels; it gets antialiasing
// and no pen.
void softLayer(QPainter& p, qreal sigma, const std::function<void(QPainter&)>& draw) {
    const QPaintDevice* device = p.device();
    QImage layer = canvas(device->width(), device->height());
    {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setPen(Qt::NoPen);
        draw(lp);
    }
    p.save();
    p.resetTransform();
    p.drawImage(0, 0, vorela::paint::gaussianBlurred(layer, sigma));
    p.restore();
}

// Fades from the full colour at the centre through 35 % of its opacity at half the radius to
// nothing at the rim; an opacity of 0.9 gives 0.315 halfway.
void radialGlow(QPainter& p, QPointF centre, qreal radius, const QColor& colour) {
    QRadialGradient g(centre, radius);
    g.setColorAt(0.0, colour);
    g.setColorAt(0.5, alpha(colour, colour.alphaF() * 0.35));
    g.setColorAt(1.0, alpha(colour, 0.0));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

// A four-pointed star with arms of length s. Each curve uses the centre as its control point,
// which pulls the sides inwards; the glow is painted first so that it stays behind the star.
void sparkle(QPainter& p, QPointF c, qreal s, const QColor& colour) {
    QPainterPath star;
    star.moveTo(c.x(), c.y() - s);
    star.quadTo(c, QPointF(c.x() + s, c.y()));
    star.quadTo(c, QPointF(c.x(), c.y() + s));
    star.quadTo(c, QPointF(c.x() - s, c.y()));
    star.quadTo(c, QPointF(c.x(), c.y() - s));
    p.save();
    p.setPen(Qt::NoPen);
    radialGlow(p, c, s * 0.9, alpha(colour, 0.55));
    p.setBrush(colour);
    p.drawPath(star);
    p.restore();
}

// The same seed draws the same sky. Every star takes its random numbers in sequence, so a draw
// added or removed in the loop changes the stars after it.
void starField(QPainter& p, const QRectF& area, int count, quint32 seed, qreal maxAlpha) {
    QRandomGenerator rng(seed);
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(area.left() + rng.generateDouble() * area.width(),
                         area.top() + rng.generateDouble() * area.height());
        // The cube favours small stars: a random 0 gives a radius of 0.5, 0.5 gives 0.725, and the
        // largest stay under 2.3.
        const double size = 0.5 + std::pow(rng.generateDouble(), 3.0) * 1.8;
        const double a = maxAlpha * (0.25 + 0.75 * rng.generateDouble());
        const int tint = rng.bounded(6);
        const QColor colour = tint == 0 ? kCyan : tint == 1 ? QColor(0xFF, 0x9A, 0xE0) : Qt::white;
        p.setBrush(alpha(colour, a));
        p.drawEllipse(at, size, size);
        // Reached when the random number behind size is above about 0.87, so roughly one star in
        // eight glows.
        if (size > 1.7) radialGlow(p, at, size * 5, alpha(colour, a * 0.35));
    }
    p.restore();
}

// Builds the stone from flat triangles whose corners are fractions of box. Fills come first, then
// the facet edges, the outline and the shine, so no facet fill hides a line.
void drawGem(QPainter& p, const QRectF& box, const GemColours& c, bool withSparkle) {
    auto pt = [&](double fx, double fy) {
        return QPointF(box.left() + fx * box.width(), box.top() + fy * box.height());
    };
    const double g = 0.34;  // girdle height
    const QPointF t0 = pt(0.2, 0), t1 = pt(0.4, 0), t2 = pt(0.6, 0), t3 = pt(0.8, 0);
    const QPointF g0 = pt(0, g), g1 = pt(0.25, g), g2 = pt(0.5, g), g3 = pt(0.75, g), g4 = pt(1, g);
    const QPointF tip = pt(0.5, 1);
    const QPointF m1 = pt(0.33, 0.66), m2 = pt(0.67, 0.66);
    struct Facet {
        QPolygonF poly;
        double tone;  // 0 dark .. 1 light
    };
    const std::vector<Facet> facets = {
        {{{g0, t0, g1}}, 0.78}, {{{t0, t1, g1}}, 0.95}, {{{t1, g2, g1}}, 0.62},
        {{{t1, t2, g2}}, 0.88},  {{{t2, g3, g2}}, 0.5},  {{{t2, t3, g3}}, 0.7},
        {{{t3, g4, g3}}, 0.42},  {{{g0, g1, m1}}, 0.55}, {{{g1, g2, m1}}, 0.72},
        {{{m1, g2, tip}}, 0.4},  {{{g0, m1, tip}}, 0.3}, {{{g2, g3, m2}}, 0.35},
        {{{g3, g4, m2}}, 0.22},  {{{g2, m2, tip}}, 0.5}, {{{m2, g4, tip}}, 0.15},
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const Facet& f : facets) {
        const QRectF fb = f.poly.boundingRect();
        QLinearGradient lg(fb.topLeft(), fb.bottomRight());
        // Tone 0.5 is the plain base colour: 0.78 goes 56 % of the way from base to light, and 0.3
        // goes 60 % of the way from dark to base.
        const QColor mid = f.tone > 0.5 ? mix(c.base, c.light, (f.tone - 0.5) * 2)
                                        : mix(c.dark, c.base, f.tone * 2);
        lg.setColorAt(0, mix(mid, c.light, 0.35));
        lg.setColorAt(1, mix(mid, c.dark, 0.25));
        p.setPen(Qt::NoPen);
        p.setBrush(lg);
        p.drawPolygon(f.poly);
    }
    // Facet edges.
    const double edge = std::max(1.0, box.width() * 0.012);
    p.setPen(QPen(alpha(Qt::white, 0.5), edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (const Facet& f : facets) p.drawPolygon(f.poly);
    // Outline.
    QPolygonF outline({t0, t3, g4, tip, g0});
    p.setPen(QPen(alpha(mix(c.light, Qt::white, 0.5), 0.9), edge * 1.6, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPolygon(outline);
    // Table shine.
    QLinearGradient shine(t0, g2);
    shine.setColorAt(0, alpha(Qt::white, 0.75));
    shine.setColorAt(1, alpha(Qt::white, 0.0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawPolygon(QPolygonF({t0, t1, g1}));
    if (withSparkle) sparkle(p, pt(0.8, 0.02), box.width() * 0.13, Qt::white);
    p.restore();
}

namespace {

QLinearGradient vertical(const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// Changes p's pen and brush without restoring them, so a caller sets its own again before drawing
// something else.
void goldBand(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0xFF, 0xEA, 0xA8));
    g.setColorAt(0.45, kGold);
    g.setColorAt(1, QColor(0xB0, 0x74, 0x1E));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x6A, 0x3E, 0x10), std::max(1.0, r.width() * 0.01)));
    p.drawRoundedRect(r, r.width() * 0.12, r.width() * 0.12);
}

}  // namespace

// Paints from back to front: shadow, the opened lid with the contents, the body, then the lid if
// closed, and the front fittings last. The order does the hiding, since nothing is clipped.
void drawChest(QPainter& p, const QRectF& box, ChestState state) {
    const double w = box.width(), h = box.height();
    const double x = box.left(), y = box.top();
    const QColor woodTop(0x5B, 0x2A, 0x9E), woodBottom(0x2A, 0x12, 0x5A);
    const QColor outline(0x14, 0x08, 0x2E);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The body reaches from 0.5 to 0.92 of the height and the lid from 0.2 to 0.53, so they
    // overlap by 0.03 and show no gap.
    const QRectF body(x + 0.08 * w, y + 0.5 * h, 0.84 * w, 0.42 * h);
    const QRectF lid(x + 0.08 * w, y + 0.2 * h, 0.84 * w, 0.33 * h);

    // Ground shadow.
    p.setPen(Qt::NoPen);
    radialGlow(p, QPointF(x + 0.5 * w, body.bottom()), 0.5 * w, alpha(Qt::black, 0.45));

    const bool open = state != ChestState::closed;
    if (open) {
        // Lid thrown back: its inside shows above the body.
        QPolygonF back({QPointF(body.left() + 0.02 * w, body.top()), QPointF(body.right() - 0.02 * w, body.top()),
                        QPointF(body.right() - 0.06 * w, y + 0.08 * h), QPointF(body.left() + 0.06 * w, y + 0.08 * h)});
        p.setBrush(vertical(back.boundingRect(), QColor(0x3A, 0x18, 0x70), QColor(0x1A, 0x0A, 0x3A)));
        p.setPen(QPen(outline, w * 0.012));
        p.drawPolygon(back);
        goldBand(p, QRectF(body.left() + 0.04 * w, y + 0.06 * h, 0.76 * w, 0.05 * h));
        // Dark opening.
        const QRectF mouth(body.left() + 0.03 * w, body.top() - 0.07 * h, body.width() - 0.06 * w, 0.16 * h);
        p.setBrush(QColor(0x0A, 0x04, 0x18));
        p.setPen(QPen(outline, w * 0.012));
        p.drawRoundedRect(mouth, 0.04 * w, 0.04 * w);
        if (state == ChestState::openReward) {
            // Light pouring out of the chest.
            softLayer(p, w * 0.03, [&](QPainter& lp) {
                // These coordinates come from box but go to a layer without p's transform, so the
                // light meets the chest only if p has none.
                QPolygonF rays({QPointF(mouth.left() + 0.05 * w, mouth.center().y()),
                                QPointF(mouth.right() - 0.05 * w, mouth.center().y()),
                                QPointF(x + 1.0 * w, y - 0.05 * h), QPointF(x + 0.0 * w, y - 0.05 * h)});
                QLinearGradient rg(QPointF(0, mouth.center().y()), QPointF(0, y));
                rg.setColorAt(0, alpha(QColor(0xFF, 0xF0, 0xB0), 0.85));
                rg.setColorAt(1, alpha(kGold, 0.0));
                lp.setBrush(rg);
                lp.drawPolygon(rays);
                radialGlow(lp, mouth.center(), 0.45 * w, alpha(QColor(0xFF, 0xE6, 0x90), 0.9));
            });
            // Coins and gems heaped inside.
            for (int i = 0; i < 7; ++i) {
                // The middle of the mouth lies 0.01 h below the body's top edge. The body is drawn
                // later and covers the lower part of the coins, which makes them look heaped
                // inside.
                const QPointF cc(mouth.left() + (0.12 + 0.12 * i) * mouth.width() * 0.95,
                                 mouth.center().y() + ((i % 2) ? 0.01 : -0.015) * h);
                p.setBrush(QColor(0xFF, 0xD3, 0x6E));
                p.setPen(QPen(QColor(0xB0, 0x74, 0x1E), w * 0.006));
                p.drawEllipse(cc, 0.045 * w, 0.026 * h);
            }
            drawGem(p, QRectF(x + 0.3 * w, mouth.top() - 0.1 * h, 0.16 * w, 0.13 * h),
                    {QColor(0xFF, 0xB0, 0xE6), kPink, QColor(0x7A, 0x0A, 0x50)}, false);
            drawGem(p, QRectF(x + 0.52 * w, mouth.top() - 0.12 * h, 0.18 * w, 0.15 * h),
                    {QColor(0xB8, 0xF0, 0xFF), kCyan, QColor(0x00, 0x40, 0x80)}, true);
            sparkle(p, QPointF(x + 0.25 * w, y + 0.14 * h), 0.05 * w, Qt::white);
            sparkle(p, QPointF(x + 0.78 * w, y + 0.2 * h), 0.04 * w, Qt::white);
        } else {
            radialGlow(p, mouth.center(), 0.3 * w, alpha(kViolet, 0.35));
        }
    }

    // Body.
    p.setBrush(vertical(body, woodTop, woodBottom));
    p.setPen(QPen(outline, w * 0.014));
    p.drawRoundedRect(body, 0.03 * w, 0.03 * w);
    // Planks.
    p.setPen(QPen(alpha(Qt::black, 0.25), w * 0.006));
    for (int i = 1; i < 3; ++i) {
        const double py = body.top() + body.height() * i / 3.0;
        p.drawLine(QPointF(body.left() + 0.02 * w, py), QPointF(body.right() - 0.02 * w, py));
    }
    if (!open) {
        // Domed lid.
        QPainterPath dome;
        dome.moveTo(lid.left(), lid.bottom());
        dome.lineTo(lid.left(), lid.top() + 0.16 * h);
        // Halfway the curve is at 0.25 × 0.16 - 0.75 × 0.04 = 0.01 h below lid.top(), so the dome
        // stays within the lid's rectangle.
        dome.cubicTo(lid.left(), lid.top() - 0.04 * h, lid.right(), lid.top() - 0.04 * h, lid.right(),
                     lid.top() + 0.16 * h);
        dome.lineTo(lid.right(), lid.bottom());
        dome.closeSubpath();
        QLinearGradient lg(lid.topLeft(), lid.bottomLeft());
        lg.setColorAt(0, QColor(0x7A, 0x3C, 0xD0));
        lg.setColorAt(1, QColor(0x3A, 0x18, 0x78));
        p.setBrush(lg);
        p.setPen(QPen(outline, w * 0.014));
        p.drawPath(dome);
        // Neon rim light on the lid.
        p.setPen(QPen(alpha(kPink, 0.8), w * 0.01, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath rim;
        rim.moveTo(lid.left() + 0.03 * w, lid.top() + 0.15 * h);
        rim.cubicTo(lid.left() + 0.03 * w, lid.top() - 0.01 * h, lid.right() - 0.03 * w, lid.top() - 0.01 * h,
                    lid.right() - 0.03 * w, lid.top() + 0.15 * h);
        p.drawPath(rim);
        // Gold straps over the lid.
        for (double fx : {0.2, 0.72}) {
            QRectF strap(x + fx * w, lid.top() + 0.005 * h, 0.08 * w, lid.height() + body.height() - 0.01 * h);
            goldBand(p, strap);
        }
        // Covers the seam between lid and body, 0.03 h to either side of the lid's lower edge.
        goldBand(p, QRectF(lid.left() - 0.01 * w, lid.bottom() - 0.03 * h, lid.width() + 0.02 * w, 0.06 * h));
    } else {
        for (double fx : {0.2, 0.72})
            goldBand(p, QRectF(x + fx * w, body.top(), 0.08 * w, body.height()));
        goldBand(p, QRectF(body.left() - 0.01 * w, body.top() - 0.01 * h, body.width() + 0.02 * w, 0.05 * h));
    }
    // Lock plate.
    const QRectF lock(x + 0.43 * w, open ? body.top() + 0.03 * h : lid.bottom() - 0.07 * h, 0.14 * w, 0.16 * h);
    // On a closed chest the lock lies across the seam; on an open one it sits lower, wholly on the
    // body.
    goldBand(p, lock);
    p.setBrush(QColor(0x2A, 0x14, 0x06));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(lock.center().x(), lock.top() + 0.4 * lock.height()), 0.018 * w, 0.018 * w);
    p.drawRect(QRectF(lock.center().x() - 0.008 * w, lock.top() + 0.4 * lock.height(), 0.016 * w, 0.05 * h));
    // Metal corners.
    for (int side = 0; side < 2; ++side) {
        const double cx = side ? body.right() - 0.07 * w : body.left();
        goldBand(p, QRectF(cx, body.bottom() - 0.07 * h, 0.07 * w, 0.07 * h));
    }
    p.restore();
}

// Needs a QGuiApplication, as the font database does, and the source tree at run time, since the
// folder is fixed when compiling. The returned family name does not depend on whether a file
// loaded.
QString loadFonts() {
    const QString dir = QStringLiteral(VORELA_SOURCE_DIR "/assets/fonts/");
    for (const char* face : {"Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Bold.ttf", "Roboto-Black.ttf"})
        QFontDatabase::addApplicationFont(dir + face);
    return QStringLiteral("Roboto");
}

}  // namespace assetgen
