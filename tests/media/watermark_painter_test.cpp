#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <limits>

#include "media/watermark_painter.h"
#include "modules/photo_editor/watermark_draw.h"
#include "modules/video_editor/services/video_watermark_painter.h"

namespace vorela {
namespace {

QImage painted(const WatermarkElement& e, const WatermarkStyle& style, QSize size = QSize(400, 400),
               bool selected = false) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintWatermark(p, QRectF(QPointF(0, 0), QSizeF(size)), e, selected, style);
    return image;
}

// The box around every pixel the mark touched.
QRect inkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) box |= QRect(x, y, 1, 1);
    return box;
}

int coveredPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

WatermarkElement plainMark(double sizeRatio = 0.1) {
    return WatermarkElement{.text = QStringLiteral("VORELA"), .sizeRatio = sizeRatio, .rotation = 0, .opacity = 0.8};
}

struct EditorStyle {
    const char* name;
    const WatermarkStyle* style;
};
const EditorStyle kEditors[] = {{"photo", &kPhotoWatermarkStyle}, {"video", &kVideoWatermarkStyle}};

// Font sizes stay fractional: 20.5 px is drawn narrower than 21 px, in
// proportion (a whole-pixel font would draw both at 21).
TEST(WatermarkPainter, FontSizesAreNotRounded) {
    for (const EditorStyle& editor : kEditors) {
        SCOPED_TRACE(editor.name);
        const QRect at21 = inkBox(painted(plainMark(0.021), *editor.style, QSize(1000, 1000)));
        const QRect at205 = inkBox(painted(plainMark(0.0205), *editor.style, QSize(1000, 1000)));
        ASSERT_GT(at21.width(), 80);
        EXPECT_LT(at205.width(), at21.width());
        EXPECT_NEAR(double(at205.width()) / at21.width(), 20.5 / 21, 0.012);
    }
}

// The fill's shadow is blurred: it reaches past both outlines, where a
// sharp shadow offset by 0.7 px stays hidden under them.
TEST(WatermarkPainter, FillShadowIsBlurred) {
    WatermarkElement filled = plainMark(0.25);
    filled.outlineOnly = false;
    for (const EditorStyle& editor : kEditors) {
        SCOPED_TRACE(editor.name);
        WatermarkStyle sharp = *editor.style;
        sharp.fillShadowBlur = 0;
        WatermarkStyle noShadow = *editor.style;
        noShadow.fillShadowStrength = 0;
        const int blurredCover = coveredPixels(painted(filled, *editor.style));
        const int sharpCover = coveredPixels(painted(filled, sharp));
        const int bareCover = coveredPixels(painted(filled, noShadow));
        EXPECT_GT(blurredCover, sharpCover + 50);
        EXPECT_LE(sharpCover, bareCover + 10);
    }
}

// Each editor keeps its own figures: the opacity floor, the selection
// colour and where the centre of the text sits.
TEST(WatermarkPainter, EachEditorKeepsItsFigures) {
    struct Case {
        const WatermarkStyle* style;
        double floor;
        QRgb frame;
    } cases[] = {{&kPhotoWatermarkStyle, 0.08, 0xFF00C8FF}, {&kVideoWatermarkStyle, 0.05, 0xFFFF2FAF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        WatermarkElement faint = plainMark();
        faint.opacity = 0.0;
        WatermarkElement atFloor = faint;
        atFloor.opacity = c.floor;
        WatermarkElement above = faint;
        above.opacity = c.floor + 0.02;
        EXPECT_EQ(painted(faint, *c.style), painted(atFloor, *c.style));
        EXPECT_NE(painted(above, *c.style), painted(atFloor, *c.style));

        // The frame's colour: the frame is drawn 10 px outside the text.
        const QImage framed =
            painted(plainMark(), *c.style, QSize(400, 400), true).convertToFormat(QImage::Format_ARGB32);
        const QRect text = inkBox(painted(plainMark(), *c.style));
        bool found = false;
        for (int x = text.left(); x <= text.right() && !found; ++x)
            for (int y = 0; y < text.top() - 4 && !found; ++y) {
                const QRgb px = framed.pixel(x, y);
                found = qAlpha(px) > 200 && std::abs(qRed(px) - qRed(c.frame)) <= 2 &&
                        std::abs(qGreen(px) - qGreen(c.frame)) <= 2 && std::abs(qBlue(px) - qBlue(c.frame)) <= 2;
            }
        EXPECT_TRUE(found);
    }
    // Photo marks centre on the line box, so dots on the baseline sit below
    // the point; video marks centre on the glyphs themselves.
    WatermarkElement dots = plainMark();
    dots.text = QStringLiteral("...");
    const QPointF photoCentre = QRectF(inkBox(painted(dots, kPhotoWatermarkStyle))).center();
    const QPointF videoCentre = QRectF(inkBox(painted(dots, kVideoWatermarkStyle))).center();
    EXPECT_NEAR(videoCentre.x(), 200, 1.5);
    EXPECT_NEAR(videoCentre.y(), 200, 1.5);
    EXPECT_NEAR(photoCentre.x(), 200, 1.5);
    EXPECT_GT(photoCentre.y(), 206);
}

// The photo and video wrappers draw exactly what the painter draws with
// their style.
TEST(WatermarkPainter, EditorsDrawThroughThePainter) {
    const WatermarkElement e = plainMark();
    QImage photo(400, 400, QImage::Format_ARGB32_Premultiplied);
    photo.fill(Qt::transparent);
    {
        QPainter p(&photo);
        WatermarkDrawHelper::drawElement(p, QSizeF(400, 400), e, true);
    }
    EXPECT_EQ(photo, painted(e, kPhotoWatermarkStyle, QSize(400, 400), true));

    const VideoWatermarkElement video(VideoWatermarkElementFields{
        .text = e.text, .x = e.x, .y = e.y, .sizeRatio = e.sizeRatio, .rotation = e.rotation, .opacity = e.opacity});
    EXPECT_EQ(video.mark().spacing, VideoWatermarkElementFields().spacing);
    QImage drawn(400, 400, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter p(&drawn);
        drawElement(p, QSizeF(400, 400), video, false);
    }
    WatermarkElement asVideo = e;
    asVideo.spacing = VideoWatermarkElementFields().spacing;
    EXPECT_EQ(drawn, painted(asVideo, kVideoWatermarkStyle));
}


// Hostile elements (from a project file or a picture's settings) end
// quickly: positions and spacing far outside 0..1 or not finite, and texts of
// millions of characters. A tiled mark with a position beyond reach still
// covers the picture; a huge text is cut, not laid out whole.
TEST(WatermarkPainter, HostileElementsDrawInBoundedWork) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double x, y, spacing, sizeRatio, opacity, rotation;
        bool covers;  // the tiling still reaches the picture
    };
    const Case cases[] = {
        {"far left and up", -1e300, -1e300, 0.34, 0.1, 0.8, 0, true},
        {"far right and down", 1e300, 1e300, 0.34, 0.1, 0.8, 0, true},
        {"beyond a double's step", -1e17, 3e16, 0.34, 0.1, 0.8, 0, true},
        {"tiny spacing", 0.5, 0.5, 1e-300, 0.1, 0.8, 0, true},
        {"huge spacing", 0.5, 0.5, 1e300, 0.1, 0.8, 0, true},
        {"negative spacing", 0.5, 0.5, -1e300, 0.1, 0.8, 0, true},
        {"infinite everything", inf, -inf, inf, inf, inf, inf, true},
        {"not a number", nan, nan, nan, nan, nan, nan, true},
        {"huge rotation", 0.5, 0.5, 0.34, 0.1, 0.8, 1e300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const EditorStyle& editor : kEditors) {
            const WatermarkElement e{.text = QStringLiteral("VORELA"), .x = c.x, .y = c.y, .sizeRatio = c.sizeRatio,
                                     .rotation = c.rotation, .opacity = c.opacity, .outlineOnly = false,
                                     .repeated = true, .spacing = c.spacing};
            const QImage image = painted(e, *editor.style, QSize(320, 180));
            if (c.covers) EXPECT_GT(coveredPixels(image), 320 * 180 / 20) << editor.name;
        }
    }
    const QString huge(2'000'000, u'W');
    EXPECT_EQ(watermarkDisplayText(huge).size(), kWatermarkMaxTextLength);
    EXPECT_EQ(watermarkDisplayText(QString(2'000'000, u'\n') + "A" + QString(2'000'000, u' ')), "A");
    const QImage single = painted(WatermarkElement{.text = huge, .sizeRatio = 0.9, .opacity = 0.8}, kVideoWatermarkStyle);
    EXPECT_GT(coveredPixels(single), 0);
    const QImage tiled = painted(WatermarkElement{.text = huge, .sizeRatio = 0.9, .repeated = true}, kPhotoWatermarkStyle);
    EXPECT_GT(coveredPixels(tiled), 0);
}

}  // namespace
}  // namespace vorela
