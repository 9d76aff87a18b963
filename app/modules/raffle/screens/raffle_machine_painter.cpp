/*
 * Paints the raffle machine from back to front: the wide glow, the machine's picture, the drum
 * with its balls clipped to an oval, the shine on the glass, the chosen ball and the lever's
 * lights. Positions are fractions of the box given to paint(), and everything that moves comes
 * from the Frame. Balls and settled glows are kept as images, so most frames only copy them.
 * setMotionCount() has to be called with the frame's number of participants before paint(),
 * because the balls in the drum follow the motions it builds.
 */
#include "modules/raffle/screens/raffle_machine_painter.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

#include "core/theme/palette.h"
#include "modules/live_kit/easing.h"
#include "modules/raffle/raffle_draw_session.h"
#include "ui/kit/text_block.h"
#include "ui/paint/device_blit.h"

namespace vorela {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr int kMaxBallSprites = 256;

}  // namespace

RaffleMachinePainter::RaffleMachinePainter()
    : machine_(QStringLiteral(":/assets/images/raffle_machine.png"), paint::FittedPicture::Fit::contain), glows_(32) {}

// The second remainder keeps negative indexes in range: -1 gives colour 4, and 7 gives colour 2.
QRgb RaffleMachinePainter::ballColour(int index) {
    static constexpr QRgb colours[5] = {0xFFFF2FAF, 0xFF00C8FF, 0xFF7B2FFF, 0xFFFFD36A, 0xFFEAF7FF};
    return colours[((index % 5) + 5) % 5];
}

// Motions are rebuilt only when the count changes; motionBuilds_ counts those rebuilds.
void RaffleMachinePainter::setMotionCount(int participants) {
    if (participants == motionCount_) return;
    motionCount_ = participants;
    motions_ = cage::motionsFor(participants);
    ++motionBuilds_;
}

// The returned reference points into balls_, and a later call may clear that cache, so use it
// before asking for another sprite.
const QImage& RaffleMachinePainter::ballSprite(int index, int size, const QString& label, bool highlighted, qreal dpr) {
    // The label goes last and is appended rather than passed to arg(), so a name containing bars
    // or percent signs cannot disturb the fields before it.
    const QString key =
        QStringLiteral("%1|%2|%3|%4|").arg(index).arg(size).arg(highlighted).arg(dpr) + label;
    auto it = balls_.find(key);
    if (it != balls_.end()) return *it;
    // A full cache is emptied as a whole; the sprites still in use are built again as they are
    // asked for.
    if (balls_.size() >= kMaxBallSprites) balls_.clear();

    const QColor colour = QColor::fromRgba(ballColour(index));
    const double glowBlur = highlighted ? 28 : 14, glowSpread = highlighted ? 3 : 1;
    // The image is larger than the ball by this margin on each side, or the glow would be cut off
    // at its edge. Callers therefore place the sprite by its centre.
    const double margin = paint::GlowCache::glowOutset(glowBlur, glowSpread);
    const double side = size + 2 * margin;
    QImage image(int(std::ceil(side * dpr)), int(std::ceil(side * dpr)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF ball(margin, margin, size, size);
    paint::GlowCache glow(2);
    glow.drawEllipseGlow(p, ball, colour, glowBlur, glowSpread, highlighted ? 0.65 : 0.35);
    // The gradient's centre sits up and to the left of the ball's: for a size of 92 it is 29.9
    // from the left and 25.3 from the top, with a radius of 43.7.
    QRadialGradient fill(ball.left() + size * (0.5 - 0.35 * 0.5), ball.top() + size * (0.5 - 0.45 * 0.5),
                         size * 0.95 * 0.5);
    fill.setColorAt(0, palette::color(0xFFFFFFFF, 0.92));
    QColor body = colour;
    body.setAlphaF(0.95f);
    fill.setColorAt(0.45, body);
    fill.setColorAt(1, palette::color(palette::night, 0.85));
    p.setBrush(fill);
    p.setPen(QPen(palette::color(0xFFFFFFFF, highlighted ? 0.9 : 0.42), highlighted ? 2.4 : 1.2));
    p.drawEllipse(ball.adjusted(0.6, 0.6, -0.6, -0.6));
    p.setPen(Qt::NoPen);
    p.setBrush(palette::color(0xFFFFFFFF, 0.55));
    p.drawEllipse(QRectF(ball.left() + 0.22 * size, ball.top() + 0.18 * size, 0.22 * size, 0.16 * size));
    const double disc = 0.58 * size;
    const QRectF middle(ball.center().x() - disc / 2, ball.center().y() - disc / 2, disc, disc);
    p.setBrush(palette::color(palette::night, 0.68));
    p.setPen(QPen(palette::color(0xFFFFFFFF, 0.28), 1));
    p.drawEllipse(middle);
    p.setPen(Qt::white);
    const bool showLabel = !label.isEmpty();
    const QString text = showLabel ? label : QString::number(index + 1);
    // A name gets smaller type than a number: a named ball of 92 uses 15, a numbered one of 40
    // uses 10. The floor of 6 applies to small balls, such as a numbered one of 20, which would
    // get 5.
    const QFont font = robotoFont(qMax(6, int(std::round(size * (showLabel ? 0.16 : 0.24)))), QFont::Black);
    const TextBlock block = layoutTextBlock(text, font, middle.width() - 4, showLabel ? 4 : 2);
    paintTextBlock(p, block, QPointF(middle.left() + 2, middle.center().y() - block.height() / 2),
                   middle.width() - 4, Qt::AlignHCenter);
    // Painting ends before the image goes into the cache, since copying a QImage that is still
    // being painted on duplicates its pixels.
    p.end();
    return *balls_.insert(key, image);
}

void RaffleMachinePainter::paint(QPainter& p, const QRectF& box, const Frame& f) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double W = box.width(), H = box.height();
    const QPointF c = box.center();
    const QRectF glowOval(c.x() - 0.43 * W, c.y() - 0.32 * H, 0.86 * W, 0.64 * H);
    // Capture drops only this glow, whose translucent light would mix with the key colour behind
    // the machine; the lever's lights stay.
    if (!f.capture) paintWideGlow(p, glowOval, f.glow);
    machine_.draw(p, box);

    const QRectF drum(box.left() + 0.19 * W, box.top() + 0.2 * H, 0.58 * W, 0.35 * H);
    QPainterPath oval;
    oval.addEllipse(drum);
    p.save();
    // Intersecting respects a clip the caller already set. The restore below ends the oval clip,
    // which would otherwise cut off the chosen ball and the lever.
    p.setClipPath(oval, Qt::IntersectClip);
    paintDrumEnergy(p, drum, f.drumClock, f.drawing);
    paintCage(p, drum, f);
    p.restore();

    const QRectF glass(box.left() + 0.27 * W, box.top() + 0.23 * H, 0.2 * W, 0.12 * H);
    QLinearGradient shine(glass.topLeft(), glass.bottomRight());
    shine.setColorAt(0, palette::color(0xFFFFFFFF, 0.18));
    shine.setColorAt(0.5, palette::color(0xFFFFFFFF, 0.04));
    shine.setColorAt(1, Qt::transparent);
    QPainterPath glassPath;
    glassPath.addRoundedRect(glass, std::min(100.0, glass.height() / 2), std::min(100.0, glass.height() / 2));
    p.fillPath(glassPath, shine);

    if (f.selectedName && !f.drawing) paintExitBall(p, box, f);

    const QRectF lever(box.right() - 0.04 * W - 46, box.top() + 0.56 * H, 46, 46);
    // Two faint lights fade out as two strong ones fade in: at a lever value of 0.5 the opacities
    // are 0.05, 0.04, 0.21 and 0.14.
    glows_.drawEllipseGlow(p, lever, palette::color(palette::brandPink), 8, 0, 0.1 * (1 - f.lever));
    glows_.drawEllipseGlow(p, lever, palette::color(palette::cyan), 6, 0, 0.08 * (1 - f.lever));
    glows_.drawEllipseGlow(p, lever, palette::color(palette::brandPink), 28, 4, 0.42 * f.lever);
    glows_.drawEllipseGlow(p, lever, palette::color(palette::cyan), 22, 2, 0.28 * f.lever);
    p.restore();
}

namespace {

// One light of the machine's wide glow.
struct Light {
    QRgb colour;
    double blur, spread, opacity;
};

// Idle: two light pink and cyan lights; drawing: two wider, stronger ones.
std::array<Light, 2> wideLights(bool drawing) {
    if (drawing) return {{{palette::brandPink, 95, 18, 0.42}, {palette::cyan, 105, 16, 0.34}}};
    return {{{palette::brandPink, 56, 7, 0.2}, {palette::cyan, 64, 5, 0.16}}};
}

// Where a glow sprite's corner lands in device pixels when it is copied.
QPoint devicePixel(const QPainter& p, QPointF logical) {
    // Halves go up on both sides of zero, 10.5 to 11 and -10.5 to -10, so the distance between two
    // corners does not change when the machine crosses the origin.
    const QPointF at = p.deviceTransform().map(logical);
    return {int(std::floor(at.x() + 0.5)), int(std::floor(at.y() + 0.5))};
}

}  // namespace

// Idle and drawing glows are two sprite sets cross-faded, so the 350 ms
// change never builds a sprite per frame. Once the change is over, the two
// lights shown are blended into one picture, kept while the machine keeps
// its size and state: one blend per frame instead of two.
void RaffleMachinePainter::paintWideGlow(QPainter& p, const QRectF& oval, double glow) {
    const auto cornerOf = [&](const Light& light) {
        const double margin = paint::GlowCache::glowOutset(light.blur, light.spread);
        return oval.topLeft() - QPointF(margin, margin);
    };
    // During the change all four lights are drawn. At a glow of 0.25 the idle pink has opacity
    // 0.15 and the drawing pink 0.105.
    if (glow > 0 && glow < 1) {
        for (const bool drawing : {false, true})
            for (const Light& light : wideLights(drawing))
                glows_.drawEllipseGlow(p, oval, palette::color(light.colour), light.blur, light.spread,
                                       light.opacity * (drawing ? glow : 1 - glow));
        return;
    }
    const bool drawing = glow >= 1;
    const std::array<Light, 2> lights = wideLights(drawing);
    const qreal dpr = paint::spriteDpr(p);
    // Rounding each corner separately can change this distance by a pixel as the machine moves, so
    // it is part of what the kept picture is checked against. The position itself is not, and a
    // move that keeps the distance reuses the picture.
    const QPoint offset = devicePixel(p, cornerOf(lights[1])) - devicePixel(p, cornerOf(lights[0]));
    WideGlow& cached = wideGlow_;
    if (cached.image.isNull() || cached.oval != oval.size() || cached.dpr != dpr || cached.drawing != drawing ||
        cached.offset != offset) {
        const QPoint corners[2] = {QPoint(), offset};
        QImage sprites[2];
        QRect bounds;
        for (int i = 0; i < 2; ++i) {
            sprites[i] = glows_.ellipseGlow(oval.size(), palette::color(lights[i].colour), lights[i].blur,
                                            lights[i].spread, dpr);
            // The first light's corner is the origin here. If the second starts at (-6, -6), the
            // bounds do too, and the stored origin becomes (6, 6), the place of the first light
            // inside the picture.
            bounds |= QRect(corners[i], sprites[i].size());
        }
        QImage image(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter g(&image);
        for (int i = 0; i < 2; ++i) {
            g.setOpacity(lights[i].opacity);
            // With a source rectangle Qt ignores the sprite's own ratio.
            g.drawImage(QRectF(corners[i] - bounds.topLeft(), sprites[i].size()), sprites[i],
                        QRectF(sprites[i].rect()));
        }
        g.end();
        // The ratio is set only after painting, so the painter above worked in whole device
        // pixels.
        image.setDevicePixelRatio(dpr);
        cached = {image, oval.size(), dpr, drawing, offset, -bounds.topLeft()};
    }
    // With the first light due at pixel (100, 50) and an origin of (6, 6), the picture is copied
    // to (94, 44).
    const QPoint corner = devicePixel(p, cornerOf(lights[0])) - cached.origin;
    paint::blitImage(p, p.deviceTransform().inverted().map(QPointF(corner)), cached.image);
}

void RaffleMachinePainter::paintDrumEnergy(QPainter& p, const QRectF& drum, double t, bool drawing) {
    const double R = 0.48 * std::min(drum.width(), drum.height());
    const QPointF c = drum.center();
    const double k = drawing ? 1.0 : 0.35;
    QRadialGradient disc(c, R);
    disc.setColorAt(0, palette::color(palette::brandPink, 0.16 * k));
    disc.setColorAt(0.5, palette::color(palette::cyan, 0.10 * k));
    disc.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(c, R, R);
    if (!drawing) return;
    // The sweep runs clockwise and is rotated by 2πt; Qt's conical gradient
    // runs the other way, hence the mirrored stops and negative angle.
    QConicalGradient ring(c, -360.0 * t);
    ring.setColorAt(1.0, Qt::transparent);
    ring.setColorAt(1.0 - 0.35, palette::color(palette::brandPink, 0.85));
    ring.setColorAt(1.0 - 0.7, palette::color(palette::cyan, 0.75));
    ring.setColorAt(0.0, Qt::transparent);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(ring), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(c, 0.82 * R, 0.82 * R);
    // The dots sit on five distances, from 0.3 to 0.66 of R, on circles flattened to 0.62 of their
    // height. They make one full turn as t goes from 0 to 1, so both ends look alike and the loop
    // shows no jump.
    for (int i = 0; i < 18; ++i) {
        const double angle = kTwoPi * i / 18 + kTwoPi * t;
        const double d = (0.3 + 0.09 * (i % 5)) * R;
        const QPointF at(c.x() + std::cos(angle) * d, c.y() + std::sin(angle) * d * 0.62);
        glows_.drawBlurredDisc(p, at, 2.4, palette::color(i % 2 ? palette::cyan : palette::brandPink), 4, 0.64);
    }
}

void RaffleMachinePainter::paintCage(QPainter& p, const QRectF& drum, const Frame& f) {
    // The motion count caps the number of balls, so a frame whose participants do not match the
    // last setMotionCount() cannot read past the list.
    const int visible = std::min(cage::visibleBalls(f.participants), int(motions_.size()));
    if (visible == 0) return;
    const int size = cage::ballSize(f.participants);
    const qreal dpr = paint::spriteDpr(p);
    for (int i = 0; i < visible; ++i) {
        const BallMotion& m = motions_[i];
        const QPointF topLeft = drum.topLeft() + cage::ballPosition(m, drum.width(), drum.height(), f.cageClock, f.drawing);
        const double scale = cage::ballScale(m, f.drawing);
        // The sprite is kept at its full size and scaled while being drawn, so a ball's changing
        // scale does not add cache entries. The empty label makes it show its number, i + 1.
        const QImage& sprite = ballSprite(i, size, QString(), false, dpr);
        const QSizeF full = QSizeF(sprite.size()) / sprite.devicePixelRatio();
        // The position is the corner of the ball, not of the sprite with its glow. A ball of 40 at
        // (100, 60) has its centre at (120, 80); a sprite 76 wide at scale 0.5 then runs from 101
        // to 139 across.
        const QPointF centre = topLeft + QPointF(size / 2.0, size / 2.0);
        p.setOpacity(cage::ballOpacity(m));
        p.drawImage(QRectF(centre - QPointF(full.width(), full.height()) * scale / 2, full * scale), sprite);
    }
    p.setOpacity(1.0);
}

// Needs a selected name, which paint() checks before calling. The ball starts at 0.56 of its size,
// transparent and 46 to the right, and ends at full size, 26 higher.
void RaffleMachinePainter::paintExitBall(QPainter& p, const QRectF& box, const Frame& f) {
    const int size = 92;
    const int index = exitBallIndex(f.selectedName);
    const QImage& sprite = ballSprite(index, size, *f.selectedName, true, paint::spriteDpr(p));
    const double v = live::ease(live::Ease::easeOutBack, f.exit);
    const double scale = 0.56 + 0.44 * v;
    const QSizeF full = QSizeF(sprite.size()) / sprite.devicePixelRatio();
    const QPointF centre(box.right() - 0.02 * box.width() - size / 2.0 + (1 - v) * 46,
                        box.bottom() - 0.13 * box.height() - size / 2.0 - 26 * v);
    // easeOutBack passes 1 before settling: a value of 1.1 enlarges the ball to 1.044, which gives
    // the bounce, but opacity has to stay within 0 and 1.
    p.setOpacity(std::clamp(v, 0.0, 1.0));
    p.drawImage(QRectF(centre - QPointF(full.width(), full.height()) * scale / 2, full * scale), sprite);
    p.setOpacity(1.0);
}

}  // namespace vorela
