#include "modules/dice/screens/dice_stage_view.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>

#include "core/theme/palette.h"
#include "modules/dice/dice_placement.h"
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

QImage window(QSize logical, qreal dpr) {
    QImage image(logical * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(QColor(12, 10, 40));
    return image;
}

// The table and its glow, kept as one picture, look as painted in place
// (at device pixel ratios 1 and 1.5): compared along the table's rim and
// the glow around it, where the dice never are.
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
            kept = window(size, dpr);
            QPainter p(&kept);
            view.paintFrame(p, QSizeF(size));
        }
        const QRectF table = diceTableRect(QRectF(QPointF(0, 0), QSizeF(size)));
        QImage inPlace = window(size, dpr);
        {
            QPainter p(&inPlace);
            paintTableInPlace(p, table);
        }
        const QRect outer = QRectF(table.adjusted(-60, -50, 60, 50)).toAlignedRect().intersected(QRect({0, 0}, size));
        const QRect inner = table.adjusted(50, 50, -50, -50).toAlignedRect();
        int worst = 0;
        for (int y = int(outer.top() * dpr); y < int(outer.bottom() * dpr); ++y)
            for (int x = int(outer.left() * dpr); x < int(outer.right() * dpr); ++x) {
                if (inner.contains(QPoint(int(x / dpr), int(y / dpr)))) continue;
                const QRgb a = kept.pixel(x, y), b = inPlace.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, 3) << "dpr " << dpr;
    }
}

}  // namespace
}  // namespace vorela
