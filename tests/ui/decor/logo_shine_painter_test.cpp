/*
 * Checks the geometry of the moving band, the pixels it paints and the change report of its value.
 * The first two go through static calls with an explicit value; only the last needs an object.
 */
#include "ui/decor/logo_shine_painter.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

using vorela::LogoShinePainter;

TEST(LogoShinePainter, BandSweepsFromBeforeTheLogoToPastIt) {
    const QSizeF logo(200, 100);
    const double b = 0.18 * 200;
    struct Case {
        double v, x;
    };
    // With b = 36 the band travels 200 + 2 * 36 = 272, from -36 to 236, so halfway it stands at
    // 136 - 36 = 100.
    const Case cases[] = {{0.0, -b}, {0.5, (200 + 2 * b) / 2 - b}, {1.0, 200 + b}};
    for (const Case& c : cases) {
        const QRectF band = LogoShinePainter::bandRect(logo, c.v);
        EXPECT_NEAR(band.x(), c.x, 1e-9) << c.v;
        EXPECT_NEAR(band.width(), b, 1e-9);
        EXPECT_NEAR(band.y(), -20, 1e-9);
        EXPECT_NEAR(band.height(), 140, 1e-9);
    }
}

TEST(LogoShinePainter, LightensAdditivelyAndNeverDarkens) {
    QImage before(200, 200, QImage::Format_ARGB32_Premultiplied);
    before.fill(QColor(60, 40, 90));
    QImage after = before;
    {
        // The scope ends the painter before the image is read.
        QPainter p(&after);
        LogoShinePainter::paint(p, QRectF(0, 0, 200, 200), 0.45);
    }
    int lighter = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const QRgb a = before.pixel(x, y), b = after.pixel(x, y);
            ASSERT_GE(qRed(b), qRed(a));
            ASSERT_GE(qBlue(b), qBlue(a));
            lighter += qRed(b) > qRed(a) + 20;
        }
    EXPECT_GT(lighter, 200);
    // The band is tilted: its lit pixels sit far apart on a high and a low row.
    auto litCentre = [&](int y) {
        // Averages x over the row's lit pixels; -1 marks a row without any, which the assertions
        // below reject.
        double sum = 0;
        int count = 0;
        for (int x = 0; x < 200; ++x)
            if (qRed(after.pixel(x, y)) > qRed(before.pixel(x, y)) + 10) sum += x, ++count;
        return count ? sum / count : -1.0;
    };
    const double high = litCentre(40), low = litCentre(160);
    ASSERT_GE(high, 0);
    ASSERT_GE(low, 0);
    EXPECT_GT(std::abs(high - low), 60);
}

TEST(LogoShinePainter, ReportsOnlyRealValueChanges) {
    LogoShinePainter shine;
    EXPECT_TRUE(shine.setValue(0.3));
    EXPECT_FALSE(shine.setValue(0.3));
    EXPECT_TRUE(shine.setValue(0.31));
}
