/*
 * Checks how a picture is scaled to a target size and device pixel ratio, by cropping or by
 * fitting inside, and that the scaled copy is kept while the target stays the same.
 */
#include "ui/paint/fitted_picture.h"

#include <gtest/gtest.h>

#include <QPainter>

using vorela::paint::FittedPicture;

namespace {

// 200 x 100: left half red, right half blue.
QImage halves() {
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.fillRect(0, 0, 100, 100, Qt::red);
    p.fillRect(100, 0, 100, 100, Qt::blue);
    return image;
}

}  // namespace

// Cover takes the larger of the factors 100/200 and 100/100, so the picture stays 200 wide and
// loses 50 columns on each side.
TEST(FittedPicture, CoverFillsTheTargetCroppingTheOverflow) {
    FittedPicture picture(halves(), FittedPicture::Fit::cover);
    const QImage& scaled = picture.scaledFor(QSizeF(100, 100), 1.0);
    ASSERT_EQ(scaled.size(), QSize(100, 100));
    // Scaled to 200 x 100 and centred: the middle column is the colour seam.
    EXPECT_EQ(QColor(scaled.pixel(5, 50)), QColor(Qt::red));
    EXPECT_EQ(QColor(scaled.pixel(95, 50)), QColor(Qt::blue));
}

TEST(FittedPicture, ContainKeepsTheAspectRatio) {
    FittedPicture picture(halves(), FittedPicture::Fit::contain);
    // Contain takes the smaller factor, 0.5. The size is in device pixels, so ratio 2.0 doubles
    // it.
    EXPECT_EQ(picture.scaledFor(QSizeF(100, 100), 1.0).size(), QSize(100, 50));
    EXPECT_EQ(picture.scaledFor(QSizeF(100, 100), 2.0).size(), QSize(200, 100));
}

TEST(FittedPicture, RescalesOnlyWhenTheTargetChanges) {
    FittedPicture picture(halves(), FittedPicture::Fit::cover);
    const qint64 first = picture.scaledFor(QSizeF(300, 120), 1.0).cacheKey();
    // An equal cache key shows that the same pixel data came back, not merely an equal picture
    // scaled again.
    EXPECT_EQ(picture.scaledFor(QSizeF(300, 120), 1.0).cacheKey(), first);
    EXPECT_NE(picture.scaledFor(QSizeF(320, 120), 1.0).cacheKey(), first);
}
