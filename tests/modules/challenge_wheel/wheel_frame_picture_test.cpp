#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "modules/challenge_wheel/screens/wheel_scene_painter.h"

namespace vorela {
namespace {

// The stage draws only the band of the frame picture outside its hole, so
// the picture must stay fully transparent inside it.
TEST(WheelFramePicture, IsTransparentInsideItsHole) {
    const QImage frame = QImage(QStringLiteral(":/assets/images/wheel_frame.png"))
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(frame.isNull());
    const QPointF centre(frame.width() / 2.0, frame.height() / 2.0);
    const double hole = WheelScenePainter::kFrameHole * std::min(frame.width(), frame.height()) / 2;
    int inside = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            if (std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) > hole + 1) continue;
            ++inside;
            ASSERT_EQ(qAlpha(frame.pixel(x, y)), 0) << x << "," << y;
        }
    EXPECT_GT(inside, 0);
}

}  // namespace
}  // namespace vorela
