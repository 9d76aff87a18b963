/*
 * Ties the wheel's angle arithmetic to what is really painted. A spin's end angle goes both
 * through segmentAtPointer and through a rendered, rotated wheel whose pixel under the pointer is
 * read back, so a sign or offset mistake shared by the formulas would still show in the picture.
 * The remaining tests cover how label fonts shrink, how angles wrap and how segment colours repeat
 * round the rim.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "modules/challenge_wheel/screens/wheel_scene_painter.h"
#include "modules/challenge_wheel/wheel_spin.h"
#include "ui/kit/text_block.h"

using namespace vorela;

namespace {

// Paints the wheel of n options at rest at `angle` exactly as the stage
// turns it, and reads the colour just inside the rim under the pointer.
QRgb colourUnderPointer(int n, double angle) {
    QStringList options;
    for (int i = 0; i < n; ++i) options << QStringLiteral("Opción número %1 bastante larga").arg(i + 1);
    const int side = 218;
    QImage wheel(side, side, QImage::Format_ARGB32_Premultiplied);
    wheel.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the wheel image is used as a source below.
        QPainter p(&wheel);
        WheelScenePainter::paintWheel(p, options, side);
    }
    QImage frame(side, side, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::black);
    QPainter p(&frame);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moving the origin to the centre first makes the rotation turn about the hub. With y pointing
    // down, a positive angle turns clockwise.
    p.translate(side / 2.0, side / 2.0);
    p.rotate(angle * 180.0 / 3.141592653589793);
    p.drawImage(QPointF(-side / 2.0, -side / 2.0), wheel);
    p.end();
    // For a side of 218 this reads x 109 and y int(109 - 98.1) = 10, straight above the centre at
    // nine tenths of the radius.
    return frame.pixel(side / 2, int(side / 2.0 - 0.9 * side / 2.0)) | 0xFF000000;
}

// Serves only the failure message. The strict comparison keeps the lowest index when segments
// share a colour, and -1 means that no segment is within 24 summed channel levels.
int closestSegmentColour(QRgb colour, int n) {
    int best = -1;
    int bestDistance = 1 << 30;
    for (int i = 0; i < n; ++i) {
        const QRgb c = wheel::segmentColour(i, n);
        const int d = std::abs(qRed(c) - qRed(colour)) + std::abs(qGreen(c) - qGreen(colour)) +
                      std::abs(qBlue(c) - qBlue(colour));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return bestDistance < 24 ? best : -1;
}

TEST(WheelLanding, TheChosenOptionStopsUnderThePointer) {
    for (const int n : {2, 3, 7, 12, 37}) {
        for (const int k : {0, n / 2, n - 1}) {
            // 250 radians is almost 40 turns, so the start angle need not be normalised.
            for (const double current : {0.0, 1.234, 250.0}) {
                SCOPED_TRACE(QStringLiteral("n=%1 k=%2 from %3").arg(n).arg(k).arg(current).toStdString());
                const double end = wheel::spinEndAngle(current, k, n);
                // Always clockwise, six whole turns plus less than one more.
                EXPECT_GE(end - current, 6 * wheel::kTwoPi - 1e-9);
                EXPECT_LT(end - current, 7 * wheel::kTwoPi);
                EXPECT_EQ(wheel::segmentAtPointer(end, n), k);
                const QRgb painted = colourUnderPointer(n, end);
                // The match is exact, so the sampled point has to lie on plain segment colour,
                // clear of borders and label text.
                EXPECT_EQ(painted, wheel::segmentColour(k, n) | 0xFF000000)
                    << "painted " << std::hex << painted << " segment " << closestSegmentColour(painted, n);
            }
        }
    }
}

TEST(WheelLabels, LongWordsAreSetSmallerNotBrokenInTheMiddle) {
    const QFont font = robotoFont(11, QFont::Bold);
    // The label's width as a fraction of its longest word at the full size.
    const struct {
        const char* label;
        double fraction;
        bool smaller;
    } cases[] = {{"Cuenta un chiste", 1.0, false},
                 {"Responde una pregunta", 0.8, true},
                 {"Electrocardiograma", 0.75, true},
                 {"Supercalifragilisticoespialidoso", 0.1, true}};  // floor: 8 px, then it breaks
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString label = QString::fromUtf8(c.label);
        double longest = 0;
        for (const QString& word : label.split(u' ')) longest = std::max(longest, QFontMetricsF(font).horizontalAdvance(word));
        const double width = c.fraction * longest;
        const QFont chosen = WheelScenePainter::labelFont(label, font, width);
        EXPECT_EQ(chosen.pixelSize() < font.pixelSize(), c.smaller);
        EXPECT_GE(chosen.pixelSize(), 8);
        // At the floor of 8 px a word may still be too wide, so the fit is required only above it.
        if (chosen.pixelSize() > 8)
            for (const QString& word : label.split(u' '))
                EXPECT_LE(QFontMetricsF(chosen).horizontalAdvance(word), width + 0.5) << word.toStdString();
    }
}

TEST(WheelLanding, NormalizeAngleIsAFlooredModulo) {
    // A truncated remainder would keep the sign and leave -0.5 as it is; flooring gives about
    // 5.78.
    const struct {
        double x, expected;
    } cases[] = {{0, 0}, {wheel::kTwoPi, 0}, {-0.5, wheel::kTwoPi - 0.5}, {7.0, 7.0 - wheel::kTwoPi},
                 {-3 * wheel::kTwoPi - 1, wheel::kTwoPi - 1}};
    for (const auto& c : cases) EXPECT_NEAR(wheel::normalizeAngle(c.x), c.expected, 1e-9) << c.x;
}

TEST(WheelColours, NeighbouringSegmentsNeverShareAColour) {
    // The modulo also compares the last segment with the first. With 7 segments a plain cycle of
    // six would give segments 6 and 0 the same colour side by side.
    for (int n = 2; n <= 40; ++n) {
        SCOPED_TRACE(n);
        for (int i = 0; i < n; ++i) EXPECT_NE(wheel::segmentColour(i, n), wheel::segmentColour((i + 1) % n, n));
    }
    // Otherwise the six-colour cycle of the wheel.
    EXPECT_EQ(wheel::segmentColour(6, 12), 0xFFE91E63u);
    EXPECT_EQ(wheel::segmentColour(5, 12), 0xFF03A9F4u);
}

}  // namespace
