#include <gtest/gtest.h>

#include <QPainter>

#include "support/image_difference.h"
#include "ui/kit/material_icon.h"

namespace vorela {
namespace {

// A glyph painted from its kept layout looks as one shaped afresh, at ratios
// 1 and 1.5, in whole and fractional boxes; the same object repaints a
// changed glyph or size as a fresh one would.
TEST(MaterialIconText, PaintsAsShapedAfreshAndFollowsChanges) {
    const struct {
        QString glyph;
        QRectF box;
        qreal dpr;
    } cases[] = {
        {QStringLiteral("arrow_back"), QRectF(8, 8, 24, 24), 1.0},
        {QStringLiteral("format_color_fill"), QRectF(10.1, 9.9, 24.2, 24.2), 1.5},
        {QStringLiteral("fullscreen"), QRectF(4, 6, 13, 13), 1.5},
    };
    MaterialIconText kept;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.glyph.toStdString());
        const auto shot = [&](auto paint) {
            QImage image = test::canvas(QSize(40, 40), c.dpr, Qt::black);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            paint(p);
            return image;
        };
        const QImage fresh = shot([&](QPainter& p) { paintMaterialIcon(p, c.box, c.glyph, Qt::white); });
        const QImage reused = shot([&](QPainter& p) { kept.paint(p, c.box, c.glyph, Qt::white); });
        EXPECT_GT(test::differingPixels(fresh, test::canvas(QSize(40, 40), c.dpr, Qt::black)), 20) << "a glyph shows";
        EXPECT_LE(test::largestChannelDifference(fresh, reused), 2);
    }
}

}  // namespace
}  // namespace vorela
