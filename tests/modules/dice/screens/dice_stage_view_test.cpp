#include "modules/dice/screens/dice_stage_view.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "core/theme/palette.h"
#include "modules/dice/dice_placement.h"
#include "modules/dice/dice_throw.h"
#include "modules/dice/screens/dice_die_painter.h"
#include "modules/dice/screens/dice_theater_painter.h"
#include "support/image_difference.h"
#include "ui/paint/device_blit.h"
#include "ui/paint/glow_cache.h"

namespace vorela {
namespace {

// The table with its glow as painted straight onto the window.
void paintTableInPlace(QPainter& p, const QRectF& table) {
    paint::GlowCache glows;
    const QRectF halo = table.adjusted(-28, -22, 28, 22);
    glows.drawRoundedRectGlow(p, halo, 38, palette::color(palette::brandPink, 0.22), 30, 0);
    glows.drawRoundedRectGlow(p, halo, 38, palette::color(palette::cyan, 0.16), 18, 0);
    const QImage picture(QStringLiteral(":/assets/images/dice_table.png"));
    const qreal dpr = paint::spriteDpr(p);
    const QSizeF fitted = QSizeF(picture.size()).scaled(table.size(), Qt::KeepAspectRatio);
    QImage scaled = picture.scaled((fitted * dpr).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(dpr);
    paint::blitImage(p, QPointF(table.center().x() - fitted.width() / 2, table.center().y() - fitted.height() / 2),
                     scaled);
}

// The table and its glow, kept as one picture, look as painted in place
// (at device pixel ratios 1 and 1.5): compared everywhere but the middle of
// the table, where the dice lie.
TEST(DiceStageView, KeptTableLooksAsPaintedInPlace) {
    const QSize size(900, 560);
    for (const qreal dpr : {1.0, 1.5}) {
        live::RandomSource random(5);
        DiceRoll roll(2, random);
        DiceStageView view(roll);
        view.resize(size);
        DiceStageFrame frame;
        frame.instructionOpacity = 0;
        view.setFrame(frame);
        QImage kept;
        for (int i = 0; i < 2; ++i) {  // made, then copied
            kept = test::canvas(size, dpr, QColor(12, 10, 40));
            QPainter p(&kept);
            view.paintFrame(p, QSizeF(size));
        }
        const QRectF table = diceTableRect(QRectF(QPointF(0, 0), QSizeF(size)));
        QImage inPlace = test::canvas(size, dpr, QColor(12, 10, 40));
        {
            QPainter p(&inPlace);
            paintTableInPlace(p, table);
        }
        // The dice lie inside: left out of the comparison.
        const QRectF inner = table.adjusted(50, 50, -50, -50);
        for (QImage* image : {&kept, &inPlace}) QPainter(image).fillRect(inner, Qt::black);
        const int worst = test::largestChannelDifference(kept, inPlace);
        EXPECT_LE(worst, 3) << "dpr " << dpr;
    }
}

// The stage paints its frame in bands of rows on the pool's threads, and
// while the theatre runs the table and the blackout over it are one kept
// picture, the dice on the table left out under it. The frame must still
// look as the table, the dice and the whole theatre painted in place: at
// each step of the theatre (lights only; fog and brand word; the reveal
// flash), at ratios 1 and 1.5 with the stage on half device pixels, and
// after the stage changes size (the kept picture follows it).
TEST(DiceStageView, TheatreInBandsLooksAsPaintedInPlace) {
    const QColor under(12, 10, 40);
    const struct {
        qreal dpr;
        double p;
        QSize size;
    } cases[] = {
        {1.5, 0.3, {520, 340}}, {1.5, 0.7, {520, 340}}, {1.5, 0.95, {440, 380}}, {1.0, 0.95, {520, 340}}};
    live::RandomSource random(5);
    DiceRoll roll(2, random);
    ASSERT_TRUE(roll.begin(throwFromFling(1400, -900)));
    DiceStageView view(roll);
    DiceDiePainter diePainter;
    DiceTheaterPainter theatre;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dpr " << c.dpr << " p " << c.p << " width " << c.size.width());
        view.resize(c.size);
        DiceStageFrame frame;
        frame.rollProgress = c.p;
        frame.instructionOpacity = 0;
        view.setFrame(frame);
        const QRectF area(QPointF(0, 0), QSizeF(c.size));
        const QRectF table = diceTableRect(area);
        const QSize canvas = c.size + QSize(20, 20);
        QImage inBands = test::canvas(canvas, c.dpr, under);
        {
            QPainter painter(&inBands);
            painter.translate(7, 5);
            view.paintFrame(painter, QSizeF(c.size));
        }
        QImage inPlace = test::canvas(canvas, c.dpr, under);
        {
            QPainter painter(&inPlace);
            painter.translate(7, 5);
            painter.setRenderHint(QPainter::Antialiasing);
            paintTableInPlace(painter, table);
            const auto dice = placeDice(2, roll.currentThrow(), table, c.p, true);
            for (size_t i = 0; i < dice.size(); ++i)
                diePainter.paint(painter, dice[i], roll.faces()[i], roll.currentThrow().power, true);
            theatre.paint(painter, area, table, c.p, dice, roll.faces());
        }
        // A widget's painting ends at its edges; the wide lights would reach
        // past them on the canvas. On half device pixels the edge pixels are
        // half covered in place, whole in the kept picture: compared inside
        // them.
        const QRect widget =
            QRectF(QPointF(7, 5) * c.dpr, QSizeF(c.size) * c.dpr).toAlignedRect().adjusted(1, 1, -1, -1);
        EXPECT_LE(test::largestChannelDifference(inBands.copy(widget), inPlace.copy(widget)), 3);
    }
}

}  // namespace
}  // namespace vorela
