#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "modules/challenge_wheel/screens/wheel_scene_painter.h"

namespace vorela {
namespace {

QImage framePicture() {
    return QImage(QStringLiteral(":/assets/images/wheel_frame.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The stage draws only the ring of the frame picture between its hole and
// its rim, so the picture must stay fully transparent inside the one and
// beyond the other.
TEST(WheelFramePicture, IsTransparentInsideItsHoleAndBeyondItsRim) {
    const QImage frame = framePicture();
    ASSERT_FALSE(frame.isNull());
    const QPointF centre(frame.width() / 2.0, frame.height() / 2.0);
    const double half = std::min(frame.width(), frame.height()) / 2.0;
    const double hole = WheelScenePainter::kFrameHole * half;
    const double rim = WheelScenePainter::kFrameRim * half;
    int inside = 0, beyond = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const double r = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            if (r > hole + 1 && r < rim - 1) continue;
            ++(r <= hole + 1 ? inside : beyond);
            ASSERT_EQ(qAlpha(frame.pixel(x, y)), 0) << x << "," << y;
        }
    EXPECT_GT(inside, 0);
    EXPECT_GT(beyond, 0);
}

// The stage does not paint what lies under the frame's opaque ring, so the
// picture must stay fully opaque there.
TEST(WheelFramePicture, IsOpaqueAcrossItsRing) {
    const QImage frame = framePicture();
    ASSERT_FALSE(frame.isNull());
    const QPointF centre(frame.width() / 2.0, frame.height() / 2.0);
    const double half = std::min(frame.width(), frame.height()) / 2.0;
    int ring = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const double r = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) / half;
            if (r < WheelScenePainter::kFrameOpaqueFrom || r > WheelScenePainter::kFrameOpaqueTo) continue;
            ++ring;
            ASSERT_EQ(qAlpha(frame.pixel(x, y)), 255) << x << "," << y;
        }
    EXPECT_GT(ring, 0);
}

}  // namespace
}  // namespace vorela
