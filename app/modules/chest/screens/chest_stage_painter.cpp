/*
 * Draws one frame of the chest stage, back to front: moving ambient lights, the grid of chest
 * tiles and, once a chest is selected, the veiled fog with either the suspense word or the reward
 * card. Tiles, word and card are sprites kept with the size and pixel ratio they were made for,
 * and rebuilt when a request differs. paint() makes whatever is lacking on the spot; calling
 * prepare() first with the same area, frame and ratio moves that cost ahead, with tiles built on
 * pool threads.
 */
#include "modules/chest/screens/chest_stage_painter.h"

#include <QFuture>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

#include "core/theme/palette.h"
#include "modules/chest/screens/chest_fog.h"
#include "modules/live_kit/easing.h"
#include "modules/live_kit/widgets/result_panel.h"
#include "ui/kit/text_block.h"
#include "ui/paint/blur.h"
#include "ui/paint/device_blit.h"

namespace vorela {

namespace {
constexpr double kPi = 3.141592653589793;

QRadialGradient radial(QPointF centre, double radius, std::initializer_list<std::pair<double, QColor>> stops) {
    QRadialGradient g(centre, radius);
    for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
    return g;
}

// Room around a sprite's shape for a glow reaching `outset` past it: whole
// and even logical pixels.
double evenMargin(double outset) { return 2 * std::ceil((std::ceil(outset) + 1) / 2); }

// Device pixels for a centred sprite of `logical` size: even, so that its
// centre falls on a pixel corner and a copy lands where the shape was drawn.
QSize evenPixels(const QSizeF& logical, qreal dpr) {
    // Halving, rounding up and doubling never cuts the sprite: 100 logical pixels at ratio 1.25
    // are 125 device pixels, which become 126.
    return {2 * int(std::ceil(logical.width() * dpr / 2)), 2 * int(std::ceil(logical.height() * dpr / 2))};
}

QFont wordFont() {
    QFont f = robotoFont(30, QFont::Black);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2.2);
    return f;
}
}  // namespace

ChestStagePainter::ChestStagePainter()
    : closed_(QStringLiteral(":/assets/images/mystery_chest_closed.png"), paint::FittedPicture::Fit::contain),
      openReward_(QStringLiteral(":/assets/images/mystery_chest_open_reward.png"), paint::FittedPicture::Fit::contain),
      openEmpty_(QStringLiteral(":/assets/images/mystery_chest_open_empty.png"), paint::FittedPicture::Fit::contain),
      glows_(64) {}

// Gives a chest's resting place from the same layout paint() uses. The entrance's rise and the
// scaling of a selected chest are not included.
QRectF ChestStagePainter::cellRect(int index, int chestCount, const QSizeF& area) {
    return chestGridLayout(chestCount, area).cell(index, area);
}

void ChestStagePainter::paint(QPainter& p, const QSizeF& area, const Frame& f) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!f.capture) paintAmbient(p, area, f.entrance);
    const ChestGridLayout grid = chestGridLayout(f.chestCount, area);
    // The count is clamped as in chestGridLayout, so the loop never runs past the grid that was
    // laid out.
    for (int i = 0; i < std::clamp(f.chestCount, 1, 9); ++i) paintCell(p, i, grid.cell(i, area), f, grid.wide);
    // Drawn after every cell, so the veil darkens the selected chest as well as the others.
    if (f.selected) paintOpening(p, area, f);
    p.restore();
}

// Makes the sprites that paint() will ask for. The choices of look, card width and ratio here must
// follow those in paintCell and paintRevealText, or the work is wasted and paint() builds again.
void ChestStagePainter::prepare(const QSizeF& area, const Frame& f, qreal dpr) {
    const ChestGridLayout grid = chestGridLayout(f.chestCount, area);
    // All cells of a grid have the same size, so cell 0 stands for the rest.
    const QSizeF cell = grid.cell(0, area).size();
    QList<TileLook> looks;
    // A single chest that is selected leaves no closed tile on the stage.
    if (!f.selected || f.chestCount > 1) looks << TileLook::closed;
    if (f.selected) looks << (f.revealed ? TileLook::openEmpty : TileLook::openReward);
    // Each look is a tile of its own, with a picture of its own.
    QList<QFuture<void>> builds;
    // Each task writes a different tile slot, because the looks in the list differ. The glow cache
    // is shared by the tasks and by the card built meanwhile on this thread, so it has to stand
    // concurrent use.
    for (const TileLook look : looks)
        if (!tileMade(cell, look, grid.wide, dpr))
            builds << QtConcurrent::run(QThreadPool::globalInstance(),
                                        [=, this] { tileSprite(cell, look, grid.wide, dpr); });
    if (f.selected) {
        if (f.revealed) cardSprite(f.reward, std::min(560.0, area.width() - 44), dpr);
        else wordSprite(dpr);
    }
    // The tasks write into this object, so prepare must not return before they end; paint() may
    // then read the tiles.
    for (QFuture<void>& done : builds) done.waitForFinished();
}

void ChestStagePainter::paintAmbient(QPainter& painter, const QSizeF& area, double v) {
    const double W = area.width(), H = area.height();
    // Area and entrance are all that the lights depend on, and the entrance is passed in the list.
    // A further input to the painting below belongs in that list too.
    ambient_.paint(painter, area, {v}, [&](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        // The spot drifts with the entrance: from (0.18 W, 0.36 H) at 0 to about (0.212 W, 0.291
        // H) at 1.
        const QPointF spot((0.18 + 0.045 * std::sin(0.75 * kPi * v)) * W, (0.3 + 0.06 * std::cos(0.55 * kPi * v)) * H);
        p.setBrush(radial(spot, 0.46 * W,
                          {{0, palette::color(palette::cyan, 0.12)}, {0.35, palette::color(palette::brandPink, 0.05)},
                           {1, Qt::transparent}}));
        p.drawEllipse(spot, 0.46 * W, 0.46 * W);
        for (int k = 0; k < 3; ++k) {
            // Three ovals follow the same path 0.31 of a cycle apart, wrapping at 1. For k = 2 and
            // v = 0.5, 1.12 wraps to 0.12, which puts the centre at 0.044 W.
            const double m = std::fmod(0.31 * k + v, 1.0);
            const QPointF c((1.2 * m - 0.1) * W, (0.68 + 0.05 * std::sin(2 * kPi * (m + k))) * H);
            const QRgb colour = k % 2 == 0 ? palette::cyan : palette::brandPink;
            const QRectF oval(c.x() - 0.41 * W, c.y() - 0.1 * H, 0.82 * W, 0.2 * H);
            QRadialGradient g(0.5, 0.5, 0.5);
            g.setCoordinateMode(QGradient::ObjectMode);
            g.setColorAt(0, palette::color(colour, 0.055));
            g.setColorAt(0.48, palette::color(colour, 0.02));
            g.setColorAt(1, Qt::transparent);
            p.setBrush(g);
            p.drawEllipse(oval);
        }
    });
}

void ChestStagePainter::paintCell(QPainter& p, int i, const QRectF& cell, const Frame& f, bool wide) {
    // Chests enter one after another: chest 0 starts at once, chest 4 at entrance 0.3 / 1.35 ≈
    // 0.22, reaching its end at about 0.96.
    const double e = live::ease(live::Ease::easeOutBack, std::clamp(1.35 * f.entrance - 0.075 * i, 0.0, 1.0));
    const bool selected = f.selected && *f.selected == i;
    const bool other = f.selected && !selected;
    const double scale = selected ? 1.08 : e;
    // easeOutBack passes 1 before it settles. The scale keeps that overshoot, but opacity has to
    // stop at 1.
    double opacity = std::min(1.0, e);
    // Fades the unselected chests towards 0.26: from full opacity, a dim of 0.5 gives 0.63.
    if (other) opacity = opacity + (0.26 - opacity) * f.dim;
    // Leaves before a sprite is requested, so a chest that cannot be seen yet costs nothing.
    if (opacity <= 0.001 || scale <= 0.001) return;
    // The reward shows inside the open chest only during suspense. Once revealed, the chest is
    // empty because the reward is on the card.
    const TileLook look = !selected ? TileLook::closed : f.revealed ? TileLook::openEmpty : TileLook::openReward;
    const QImage& sprite = tileSprite(cell.size(), look, wide, paint::spriteDpr(p));
    p.save();
    p.setOpacity(opacity);
    // The tile rises into place from 22 logical pixels below, passing slightly above it during the
    // overshoot. Each cell has its own draw state, as cells share a sprite but differ in place and
    // scale.
    cellDraws_[i].draw(p, sprite, cell.center() + QPointF(0, (1 - e) * 22), scale);
    p.restore();
}

// One chest tile with everything that moves with it (its aura, glow, fill,
// border and picture), painted once per size and look; the cells then only
// place, scale and fade it.
bool ChestStagePainter::tileMade(const QSizeF& cellSize, TileLook look, bool wide, qreal dpr) const {
    // Every look has a narrow and a wide slot, since the picture's inset differs between them. A
    // slot holds one size and ratio at a time.
    const Tile& t = tiles_[int(look) * 2 + (wide ? 1 : 0)];
    return !t.image.isNull() && t.cell == cellSize && t.dpr == dpr;
}

// Returns the kept tile or repaints its slot. The reference points into the slot, so a later call
// with another size or ratio for the same look and width class changes the picture behind it.
const QImage& ChestStagePainter::tileSprite(const QSizeF& cellSize, TileLook look, bool wide, qreal dpr) {
    Tile& t = tiles_[int(look) * 2 + (wide ? 1 : 0)];
    if (tileMade(cellSize, look, wide, dpr)) return t.image;
    const bool selected = look != TileLook::closed;
    // Room for the tile's own glow; even, so the tile keeps its place on
    // the device's pixel grid (at ratio 1.5 too) whatever the look.
    const double margin = evenMargin(selected ? paint::GlowCache::glowOutset(34, 2) : paint::GlowCache::glowOutset(14, 0));
    const QSizeF size(cellSize.width() + 2 * margin, cellSize.height() + 2 * margin);
    t.image = QImage((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    t.image.setDevicePixelRatio(dpr);
    t.image.fill(Qt::transparent);
    // This size and ratio are what tileMade compares; they must describe the image just allocated.
    t.cell = cellSize;
    t.dpr = dpr;
    QPainter p(&t.image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF tile(margin, margin, cellSize.width(), cellSize.height());

    // The aura under the tile.
    const QRectF auraBase(tile.left() + 16, tile.bottom() - 8 - 42, tile.width() - 32, 42);
    // The aura's base is shrunk about its centre. For a cell 200 wide the base is 168 × 42, giving
    // 142.8 × 17.64 when closed and 164.22 × 23.1 when selected.
    const double sx = selected ? 0.9775 : 0.85, sy = selected ? 0.55 : 0.42;
    const QRectF aura(auraBase.center().x() - auraBase.width() * sx / 2, auraBase.center().y() - 21 * sy,
                      auraBase.width() * sx, 42 * sy);
    QRadialGradient auraFill(0.5, 0.5, 0.5);
    auraFill.setCoordinateMode(QGradient::ObjectMode);
    auraFill.setColorAt(0, palette::color(palette::cyan, selected ? 0.28 : 0.16));
    auraFill.setColorAt(0.45, palette::color(palette::brandPink, selected ? 0.24 : 0.1));
    auraFill.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(auraFill);
    p.drawEllipse(aura);

    // The glow figures 34, 2 and 14, 0 are also the ones the margin was computed from. Change both
    // together, or a larger glow is cut off at the sprite's edge.
    if (selected) glows_.drawRoundedRectGlow(p, tile, 20, palette::color(palette::brandPink), 34, 2, 0.42);
    else glows_.drawRoundedRectGlow(p, tile, 20, palette::color(palette::cyan), 14, 0, 0.1);
    QPainterPath path;
    // The half-pixel inset keeps nearly all of the 1.2 border within the tile: 0.6 of it falls
    // outside the path, so just 0.1 passes the tile's edge.
    path.addRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    p.fillPath(path, palette::color(palette::surfaceNavy, selected ? 0.56 : 0.22));
    p.setPen(QPen(selected ? palette::color(palette::brandPink, 0.82) : palette::color(palette::cyan, 0.22), 1.2));
    p.drawPath(path);
    const double inset = wide ? 18 : 10;
    paint::FittedPicture& picture = look == TileLook::closed ? closed_ : look == TileLook::openEmpty ? openEmpty_ : openReward_;
    picture.draw(p, tile.adjusted(inset, inset, -inset, -inset));
    return t.image;
}

// Text and font are fixed, so the pixel ratio alone decides whether the kept word still fits.
const QImage& ChestStagePainter::wordSprite(qreal dpr) {
    if (word_.isNull() || word_.devicePixelRatio() != dpr) {
        const QFont font = wordFont();
        const QFontMetricsF m(font);
        const QString text = QStringLiteral("VORELA");
        // Room on each side for the blurred glows to fade out.
        const double margin = 60;
        const QSizeF size(m.horizontalAdvance(text) + 2 * margin, m.height() + 2 * margin);
        const QSize pixels = (size * dpr).toSize();
        // Draws the word on a layer of its own, in the same rectangle each time, so that glows and
        // core line up exactly when stacked.
        const auto layer = [&](const QColor& colour, double sigma) {
            QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(dpr);
            image.fill(Qt::transparent);
            QPainter lp(&image);
            lp.setRenderHint(QPainter::Antialiasing);
            lp.setFont(font);
            lp.setPen(colour);
            lp.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, text);
            // Painting must be finished before the image is read by the blur or returned.
            lp.end();
            // The sigma is given in logical pixels while the blur works on device pixels, hence
            // the ratio: at ratio 2 it doubles and the glow looks equally wide.
            return sigma > 0 ? paint::gaussianBlurred(image, sigma * dpr) : image;
        };
        const QImage cyanGlow = layer(palette::color(palette::cyan), paint::sigmaForBlurRadius(22));
        const QImage pinkGlow = layer(palette::color(palette::brandPink), paint::sigmaForBlurRadius(26));
        const QImage core = layer(palette::color(0xFFFFFFFF, 0.88), 0);
        word_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        word_.setDevicePixelRatio(dpr);
        word_.fill(Qt::transparent);
        QPainter wp(&word_);
        wp.drawImage(QPointF(0, 0), cyanGlow);
        wp.drawImage(QPointF(0, 0), pinkGlow);
        // The sharp core goes last, over both glows, so the letters stay crisp.
        wp.drawImage(QPointF(0, 0), core);
    }
    return word_;
}

// The reward card with its glows, caption and text, centred in the sprite.
const QImage& ChestStagePainter::cardSprite(const QString& reward, double cardW, qreal dpr) {
    // Only the latest card is kept; another reward, width or ratio replaces it. The text is part
    // of the key because it is painted in and sets the height.
    if (!card_.image.isNull() && card_.reward == reward && card_.width == cardW && card_.image.devicePixelRatio() == dpr)
        return card_.image;
    const QFont rewardFont = robotoFont(28, QFont::Black);
    const TextBlock block = layoutTextBlock(reward, rewardFont, cardW - 56, 4);
    QFont caption = robotoFont(13, QFont::Black);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 1.8);
    // Fixed parts add up to 90: a text block 66 high makes a card of 156. The caption is drawn
    // from 26 to 46 and the text from 58, which leaves 32 beneath it.
    const double cardH = 28 + 20 + 12 + block.height() + 30;
    // The larger of the two glows sets the margin; its figures must match the glow calls below.
    const double margin = evenMargin(std::max(paint::GlowCache::glowOutset(36, 2), paint::GlowCache::glowOutset(48, 1)));
    const QSize pixels = evenPixels(QSizeF(cardW + 2 * margin, cardH + 2 * margin), dpr);
    card_ = {QImage(pixels, QImage::Format_ARGB32_Premultiplied), reward, cardW};
    card_.image.setDevicePixelRatio(dpr);
    card_.image.fill(Qt::transparent);
    QPainter p(&card_.image);
    p.setRenderHint(QPainter::Antialiasing);
    // Moves the origin to the sprite's centre in logical units, taken from the actual pixel size
    // because that was rounded up: 700 pixels at ratio 1.25 put it at 280.
    p.translate(QPointF(pixels.width(), pixels.height()) / (2 * dpr));
    const QRectF card(-cardW / 2, -cardH / 2, cardW, cardH);
    glows_.drawRoundedRectGlow(p, card, 30, palette::color(palette::brandPink), 36, 2, 0.34);
    glows_.drawRoundedRectGlow(p, card, 30, palette::color(palette::cyan), 48, 1, 0.2);
    QPainterPath path;
    path.addRoundedRect(card, 30, 30);
    p.fillPath(path, palette::color(palette::night, 0.92));
    p.setPen(QPen(palette::color(palette::brandPink, 0.82), 1.7));
    p.drawPath(path);
    p.setFont(caption);
    p.setPen(palette::color(palette::lavender));
    p.drawText(QRectF(card.left(), card.top() + 26, cardW, 20), Qt::AlignCenter, QStringLiteral("RECOMPENSA"));
    p.setPen(Qt::white);
    paintTextBlock(p, block, QPointF(card.left() + 28, card.top() + 26 + 20 + 12), cardW - 56, Qt::AlignHCenter);
    return card_.image;
}

void ChestStagePainter::paintOpening(QPainter& p, const QSizeF& area, const Frame& f) {
    const double W = area.width();
    // One entrance is a full turn, so the absolute sine and cosine below each pulse twice.
    const double a = 2 * kPi * f.entrance;
    // Veil and fog ease from their suspense values to the revealed ones.
    const double r = f.revealed ? f.veil : 0.0;
    // Before the reveal r is 0 and the suspense values hold. Afterwards the frame's veil value
    // drives the change: at 0.5 the veil's darkness is halfway from 0.48 to 0.18, at 0.33.
    const auto lerp = [r](double suspense, double revealed) { return suspense + (revealed - suspense) * r; };
    if (!f.capture) paintFog(p, area, f, lerp(0.48, 0.18), lerp(0.24, 0.12),
                             {lerp((0.08 + 0.13 * std::abs(std::sin(a))) * W, 0.22 * W),
                              lerp((0.92 - 0.13 * std::abs(std::cos(a))) * W, 0.72 * W)},
                             {lerp(0.18, 0.08), lerp(0.1, 0.04)});
    // The word or card is drawn in capture frames too; those only go without the veil and fog.
    paintRevealText(p, area, f);
}

void ChestStagePainter::paintFog(QPainter& painter, const QSizeF& area, const Frame& f, double veil, double fogOpacity,
                                 std::pair<double, double> fogX, std::pair<double, double> glow) {
    const double W = area.width();
    const double a = 2 * kPi * f.entrance;
    // The glow's radius swings between 0.34 W and 0.44 W with the entrance. Unlike the other fog
    // values, it is not eased on reveal.
    const ChestFog fog{fogOpacity, fogX.first, fogX.second, glow.first, glow.second,
                       (0.34 + 0.1 * std::abs(std::sin(a))) * W};
    // Truncated to a byte: a veil of 0.48 gives 122. The layer and veilLight both receive this
    // integer, so they agree on the alpha.
    const int veilAlpha = int(255 * veil);
    // The list holds every fog value the two callbacks use, the veil's alpha included because it
    // is baked into the pixels. The second callback works on the light that the first one painted.
    const QImage& veiled = fog_.layer(
        painter, area,
        {fog.opacity, fog.cyanX, fog.pinkX, fog.glowWhite, fog.glowCyan, fog.glowHalf, double(veilAlpha)},
        [&](QPainter& p) { paintChestFogLight(p, area, fog); }, [veilAlpha](QImage& light) { veilLight(light, veilAlpha); });
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);  // a copy to whole pixels: see ScaledSprite
    paint::blitImage(painter, QPointF(0, 0), veiled);
    painter.restore();
}

void ChestStagePainter::paintRevealText(QPainter& p, const QSizeF& area, const Frame& f) {
    const QPointF centre(area.width() / 2, area.height() / 2);
    const qreal dpr = paint::spriteDpr(p);
    if (!f.revealed) {
        // The sprite keeps its full size and only its drawing is scaled, from 0.84 up to 1 with a
        // brief overshoot, so the animation never rebuilds it.
        wordDraw_.draw(p, wordSprite(dpr), centre, 0.84 + 0.16 * live::ease(live::Ease::easeOutBack, f.word));
        return;
    }
    // Leaves 22 pixels on each side until the card reaches 560: an area 400 wide gives 356, and
    // from 604 on the width stays the same.
    const double cardW = std::min(560.0, area.width() - 44);
    cardDraw_.draw(p, cardSprite(f.reward, cardW, dpr), centre, 0.52 + 0.48 * live::ease(live::Ease::easeOutBack, f.card));
}

}  // namespace vorela
