/*
 * Checks watermark drawing by counting visible pixels in chosen areas, so the tests don't depend
 * on the exact shape of the glyphs. The text and size rules are tested directly, on-screen drawing
 * goes through a transparent in-memory image, and the export is read back from the PNG it wrote.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <stdexcept>

#include "modules/video_editor/services/video_watermark_painter.h"

namespace vorela {
namespace {

// Lets a test name just the fields it cares about; the others keep their defaults.
VideoWatermarkElement element(VideoWatermarkElementFields fields) { return VideoWatermarkElement(std::move(fields)); }

int opaquePixels(const QImage& image, QRect area) {
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <=. Faint edge
    // pixels, with an alpha of 20 or less, don't count.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) > 20) ++count;
    return count;
}

QImage paint(const VideoWatermarkElement& e, QSize size = QSize(640, 360)) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so without this the pixel counts would be meaningless.
    image.fill(Qt::transparent);
    QPainter p(&image);
    drawElement(p, QSizeF(size), e, false);
    return image;
}

TEST(VideoWatermarkPainter, TextAndSize) {
    EXPECT_EQ(watermarkDisplayText(QStringLiteral("  A\nB  ")), QStringLiteral("A · B"));
    // The size follows the shorter side: 720 × 0.085 = 61.2. Below, 40 × 0.085 = 3.4 is raised to
    // 8, and the huge picture is held at 520.
    EXPECT_NEAR(watermarkFontSize(QSizeF(1280, 720), 0.085), 61.2, 1e-9);
    EXPECT_DOUBLE_EQ(watermarkFontSize(QSizeF(60, 40), 0.085), 8);
    EXPECT_DOUBLE_EQ(watermarkFontSize(QSizeF(10000, 10000), 0.8), 520);
    EXPECT_FALSE(hasVisibleWatermark({element({.text = QStringLiteral(" \n ")})}));
    // One element with text is enough, and the default element has some.
    EXPECT_TRUE(hasVisibleWatermark({element({.text = QStringLiteral(" \n ")}), element({})}));
}

TEST(VideoWatermarkPainter, DrawsAtItsPlaceOnly) {
    // A quarter of 640×360 is (160, 90), the middle of the first area checked, so x and y place
    // the mark's centre.
    const QImage single = paint(element({.text = QStringLiteral("VORELA"), .x = 0.25, .y = 0.25, .rotation = 0}));
    EXPECT_GT(opaquePixels(single, QRect(60, 50, 200, 80)), 100);
    EXPECT_EQ(opaquePixels(single, QRect(340, 200, 300, 160)), 0);

    const QImage blank = paint(element({.text = QStringLiteral("   ")}));
    EXPECT_EQ(opaquePixels(blank, blank.rect()), 0);

    // A repeated mark covers the whole picture.
    const QImage tiled = paint(element({.text = QStringLiteral("VORELA"), .repeated = true}));
    for (const QRect quadrant : {QRect(0, 0, 320, 180), QRect(320, 0, 320, 180), QRect(0, 180, 320, 180),
                                 QRect(320, 180, 320, 180)})
        EXPECT_GT(opaquePixels(tiled, quadrant), 100);
}

TEST(VideoWatermarkPainter, ExportImage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("marca de agua.png"));
    renderWatermarkOverlayPng({element({.text = QStringLiteral("VORELA"), .y = 0.5})}, path, QSizeF(1280.4, 1.0));
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    // The width is rounded to whole pixels, and a height of 1 becomes 2.
    EXPECT_EQ(image.size(), QSize(1280, 2));
    EXPECT_TRUE(image.hasAlphaChannel());

    // Written over the first PNG; the mark's centre is now (160, 90), and the corner must stay
    // transparent.
    renderWatermarkOverlayPng({element({.text = QStringLiteral("VORELA"), .x = 0.5, .y = 0.5})}, path, QSizeF(320, 180));
    const QImage drawn = QImage(path).convertToFormat(QImage::Format_ARGB32);
    EXPECT_GT(opaquePixels(drawn, QRect(100, 60, 120, 60)), 50);
    EXPECT_EQ(qAlpha(drawn.pixel(2, 2)), 0);

    try {
        renderWatermarkOverlayPng({element({})}, dir.filePath(QStringLiteral("no/existe/x.png")), QSizeF(10, 10));
        // Reached only when nothing was thrown.
        ADD_FAILURE() << "writing into a missing folder should fail";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "No se pudo crear la capa de marca de agua");
    }
}

}  // namespace
}  // namespace vorela
