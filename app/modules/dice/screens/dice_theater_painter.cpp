/*
 * Draws the rolling overlay as a back-to-front stack of layers, each placed and faded from the
 * progress p alone, so a frame can be painted at any p in any order. The brand word is rendered
 * once per pixel ratio and kept as a sprite. DiceStageView first paints the scene into a one-pixel
 * probe at the same ratio, so that sprite exists before several bands read it at once.
 */
#include "modules/dice/screens/dice_theater_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/theme/palette.h"
#include "modules/dice/dice_pips.h"
#include "ui/kit/text_block.h"
#include "ui/paint/blur.h"
#include "ui/paint/curves.h"
#include "ui/paint/device_blit.h"
#include "ui/paint/glow_cache.h"

namespace vorela {

namespace {

constexpr double kPi = std::numbers::pi;
const QColor kPaleCyan(0xB9, 0xF7, 0xFF);
const QColor kPalePink(0xFF, 0xC1, 0xF5);

// Replaces the colour's own alpha instead of multiplying it.
QColor withAlpha(QColor c, double opacity) {
    c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

// Opacity of the brand word: in from 0.66 to 0.78, held, out from 0.91.
double brandOpacity(double p) {
    if (p < 0.66) return 0.0;
    if (p < 0.78) return (p - 0.66) / 0.12;
    if (p < 0.91) return 1.0;
    // At p = 0.955 this gives 0.045 / 0.09 = 0.5. It meets the held 1.0 at p = 0.91 and reaches 0
    // at p = 1, so the word is gone when the roll ends.
    return std::clamp((1.0 - p) / 0.09, 0.0, 1.0);
}

}  // namespace

const QImage& DiceTheaterPainter::brandSprite(qreal dpr) {
    // The returned reference points at brand_, so a later call with another ratio replaces the
    // picture behind it.
    if (!brand_.isNull() && brand_.devicePixelRatio() == dpr) return brand_;
    QFont font = robotoFont(26, QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2.1);
    const QString word = QStringLiteral("VORELA");
    const QFontMetricsF metrics(font);
    // Room for the blurred glow to fade out before the sprite's edge. It is equal on all sides, so
    // centring the sprite still centres the word.
    const double margin = 60;
    const QSizeF logical(metrics.horizontalAdvance(word) + 2 * margin, metrics.height() + 2 * margin);
    auto layer = [&](const QColor& color, double sigma) {
        QImage image((logical * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font);
        p.setPen(color);
        p.drawText(QRectF(QPointF(0, 0), logical), Qt::AlignCenter, word);
        // The painter must let go of the image before the blur rewrites its pixels.
        p.end();
        // The blur runs on device pixels: at ratio 2 the image is twice as wide, so sigma doubles
        // to look the same.
        if (sigma > 0) paint::blurInPlace(image, sigma * dpr);
        return image;
    };
    // Cyan glow (blur 20, 85 %) and pink glow (blur 24, 70 %) under white.
    QImage result = layer(Qt::transparent, 0);
    QPainter p(&result);
    // Plus adds the two glows up where they overlap; the white letters then go over them normally.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.drawImage(0, 0, layer(palette::color(palette::cyan, 0.85), paint::sigmaForBlurRadius(20)));
    p.drawImage(0, 0, layer(palette::color(palette::brandPink, 0.7), paint::sigmaForBlurRadius(24)));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(0, 0, layer(Qt::white, 0));
    p.end();
    brand_ = result;
    return brand_;
}

void DiceTheaterPainter::paintMirrorDie(QPainter& painter, const PositionedDie& die, int face, double p) {
    const double s = die.size;
    painter.save();
    painter.translate(die.centre);
    painter.rotate(qRadiansToDegrees(die.rotation));
    // Squash widens and flattens together: 0.1 gives 1.1 times the width and 0.9 times the height.
    painter.scale(1 + die.squash, 1 - die.squash);
    const QRectF square(-s / 2, -s / 2, s, s);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x10, 0x13, 0x22, 138));
    painter.setPen(QPen(withAlpha(kPaleCyan, 0.18), std::max(1.0, 0.018 * s)));
    painter.drawRoundedRect(square, 0.18 * s, 0.18 * s);

    // The pulse makes three and a half swings and is neutral at p = 0 and p = 1. For s = 100 the
    // radius moves between 12.74 and 15.26.
    const double glowRadius = 0.14 * s * (1 + 0.09 * std::sin(7 * kPi * p));
    const QGradientStops glow{{0.0, QColor(255, 255, 255, 245)},
                              {0.3, palette::color(palette::cyan, 0.58)},
                              {0.58, palette::color(palette::brandPink, 0.2)},
                              {1.0, palette::color(palette::brandPink, 0.0)}};
    painter.setPen(Qt::NoPen);
    for (const QPoint& cell : diePips(face)) {
        const QPointF c(cell.x() * 0.23 * s, cell.y() * 0.23 * s);
        lights_.drawCircle(painter, c, glowRadius, glow);
        painter.setBrush(palette::color(palette::brandPink, 0.92));
        painter.drawEllipse(c, 0.043 * s, 0.043 * s);
        painter.setBrush(QColor(255, 255, 255, 224));
        painter.drawEllipse(c, 0.023 * s, 0.023 * s);
    }
    painter.restore();
}

void DiceTheaterPainter::paintBlackout(QPainter& painter, const QRectF& area) {
    QLinearGradient blackout(area.topLeft(), area.bottomLeft());
    blackout.setColorAt(0, QColor(0, 0, 0, 250));
    blackout.setColorAt(0.5, QColor(0x03, 0x04, 0x12, 252));
    blackout.setColorAt(1, QColor(0, 0, 0, 250));
    painter.fillRect(area, blackout);
}

// dice[i] shows faces[i], so dice may hold at most two entries.
void DiceTheaterPainter::paint(QPainter& painter, const QRectF& area, const QRectF& table, double p,
                               const std::vector<PositionedDie>& dice, const std::array<int, 2>& faces,
                               bool capture, bool blackedOut) {
    const double w = area.width();
    const double h = area.height();
    const QPointF o = area.topLeft();
    painter.save();
    if (capture) {
        // Same outline as the halo in DiceStageView::paintTableLayer; change both together.
        QPainterPath halo;
        halo.addRoundedRect(table.adjusted(-28, -22, 28, 22), 38, 38);
        painter.setClipPath(halo);
    }

    // 1. Blackout.
    if (!blackedOut) paintBlackout(painter, area);

    // 2. Four soft lights drifting with the roll.
    auto light = [&](const QColor& color, double opacity, double x, double y, double radius) {
        // x and y are shares of width and height, but the radius follows the width alone, which
        // keeps the lights round.
        wideLights_.drawCircle(painter, o + QPointF(x * w, y * h), radius * w,
                               paint::softLightStops(withAlpha(color, opacity), 0.42, 0.3));
    };
    light(palette::color(palette::cyan), 0.12, 0.12 + 0.025 * std::sin(1.1 * kPi * p), 0.26 + 0.035 * std::cos(0.9 * kPi * p), 0.24);
    light(palette::color(palette::brandPink), 0.11, 0.88 + 0.025 * std::cos(kPi * p), 0.3 + 0.035 * std::sin(0.8 * kPi * p), 0.24);
    light(kPaleCyan, 0.07, 0.16 + 0.018 * std::cos(0.7 * kPi * p), 0.76 + 0.025 * std::sin(0.8 * kPi * p), 0.18);
    light(kPalePink, 0.07, 0.84 + 0.018 * std::sin(0.6 * kPi * p), 0.76 + 0.025 * std::cos(0.7 * kPi * p), 0.18);

    // 3. Mirror dice with glowing pips.
    for (size_t i = 0; i < dice.size(); ++i) paintMirrorDie(painter, dice[i], faces[i], p);

    // 4. Crossing fog.
    if (p >= 0.58) {
        // t reaches 1 at p = 0.88, just as the flash starts.
        const double t = paint::curves::easeInOut(std::clamp((p - 0.58) / 0.3, 0.0, 1.0));
        const double fogY = table.top() + 0.48 * table.height();
        auto fog = [&](const QColor& color, double opacity, double centreX, double centreY) {
            // centreX counts from the area's left edge, while centreY is already a painter
            // coordinate.
            const QRectF oval(o.x() + centreX - 0.1 * h, centreY - 0.41 * w, 0.2 * h, 0.82 * w);
            wideLights_.draw(painter, oval, paint::softLightStops(withAlpha(color, opacity), 0.44, 0.42));
        };
        // For w = 400 this bank glides from -240 to 152 and the pink one from 640 to 248, both
        // starting outside the area.
        fog(QColor(0xCD, 0xF9, 0xFF), 0.2, -0.6 * w + 0.98 * w * t, fogY);
        fog(QColor(0xFF, 0xC7, 0xF7), 0.18, 1.6 * w - 0.98 * w * t, fogY + 0.025 * h);
    }

    // 5. Brand word.
    if (const double brand = brandOpacity(p); brand > 0) {
        const QImage& sprite = brandSprite(paint::spriteDpr(painter));
        const QSizeF size = QSizeF(sprite.size()) / sprite.devicePixelRatio();
        const QPointF centre(o.x() + w / 2, table.top() + 0.4 * table.height());
        painter.setOpacity(brand);
        paint::blitImage(painter, centre - QPointF(size.width() / 2, size.height() / 2), sprite);
        // The flash uses the same painter and must not inherit the fading word's opacity.
        painter.setOpacity(1.0);
    }

    // 6. Reveal flash.
    if (p >= 0.88) {
        // Half a sine wave: 0.71 at p = 0.91, full at 0.94, back to about 0 at 1.
        const double f = std::clamp(std::sin(kPi * std::clamp((p - 0.88) / 0.12, 0.0, 1.0)), 0.0, 1.0);
        if (f > 0) {
            static const QGradientStops flash{{0.0, QColor(255, 255, 255, 56)},
                                              {0.5, palette::color(palette::cyan, 0.11)},
                                              {1.0, palette::color(palette::cyan, 0.0)}};
            // Setting a clip replaces the current one, so doing this in capture mode would lose
            // the halo clip.
            if (!capture) painter.setClipRect(area);
            const QPointF centre(o.x() + 0.5 * w, table.top() + 0.48 * table.height());
            const double radius = 0.8 * w;
            const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
            // The last argument is the area expressed relative to the box's corner.
            wideLights_.draw(painter, box, flash, f, area.translated(-box.topLeft()));
        }
    }
    painter.restore();
}

}  // namespace vorela
