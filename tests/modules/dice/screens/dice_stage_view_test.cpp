#include "modules/dice/screens/dice_stage_view.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "core/theme/palette.h"
#include "modules/dice/dice_placement.h"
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

}  // namespace
}  // namespace vorela
