#include <gtest/gtest.h>

#include <QPainter>

#include "modules/challenge_wheel/screens/challenge_spin_screen.h"
#include "modules/live_kit/one_shot_animation.h"
#include "support/fakes/fake_services.h"
#include "support/image_difference.h"
#include "ui/decor/animated_neon_background.h"

namespace vorela {
namespace {

// How many pixels of two pictures differ by more than `levels` in a channel.
int pixelsApart(const QImage& a, const QImage& b, int levels) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            count += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                               std::abs(qBlue(p) - qBlue(q))}) > levels;
        }
    return count;
}

// On the neon backdrop, the floating stage's wide glows are laid into the
// backdrop's ground, under its moving lights, instead of being blended by
// the stage over the whole screen every frame. The screen looks as it did
// with the stage painting them: it differs only where a light crosses the
// glow. Without the glow anywhere it would differ over most of the screen.
TEST(WheelFloatingGlow, LiesInTheBackdropAndLooksAsOnTheStage) {
    test::ScopedFakeServices fakes;
    for (const bool spinning : {false, true}) {
        SCOPED_TRACE(spinning ? "spinning" : "idle");
        ChallengeSpinScreen screen({"1", "Sala", {"Baila", "Canta", "Reto", "Imita", "Chiste"}, {}, {}});
        screen.resize(720, 540);
        if (spinning) {
            screen.spinWheel();
            screen.spinAnimation()->setProgress(0.3);
        }
        screen.neonBackground()->setClockValue(0.4);
        screen.stage()->freezeClocks(0.2, 0.6);
        const auto shot = [&] {
            QImage image = test::canvas(screen.size(), 1.5, Qt::black);
            screen.render(&image);
            return image;
        };
        const QImage inBackdrop = shot();
        screen.neonBackground()->setHaloSource({});
        const QImage nowhere = shot();
        screen.stage()->setFloatingGlowInBackdrop(false);
        const QImage onStage = shot();

        const int pixels = inBackdrop.width() * inBackdrop.height();
        EXPECT_LT(pixelsApart(inBackdrop, onStage, 3), pixels / 1000);
        EXPECT_GT(pixelsApart(nowhere, onStage, 3), pixels / 20);
    }
}

}  // namespace
}  // namespace vorela
