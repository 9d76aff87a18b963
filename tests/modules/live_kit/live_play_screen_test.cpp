/*
 * Checks how a play screen answers its shortcut keys, how it remembers the key colour, and how a
 * cancellable delayed step and a one-shot animation behave. A small subclass turns the screen's
 * action hooks into counters, and the fixture pushes it on a navigator, so a key press is judged
 * by the counters and by which screen is on top. The step and animation tests need no fixture and
 * never wait: they drive time by hand with fireNow(), setProgress() and finish().
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <utility>

#include "modules/live_kit/capture_settings.h"
#include "modules/live_kit/one_shot_animation.h"
#include "modules/live_kit/pending_step.h"
#include "modules/live_kit/widgets/live_play_screen.h"
#include "modules/live_kit/widgets/result_panel.h"
#include "support/fakes/fake_services.h"
#include "ui/navigation/navigator.h"

using namespace vorela;
using namespace vorela::live;

namespace {

// Stands in for a real tool: the overrides only record that handleShortcut() reached them. The
// line edit gives the keyboard tests a text field to focus.
class CountingPlayScreen : public LivePlayScreen {
public:
    CountingPlayScreen() : LivePlayScreen(Scenery::picture, QStringLiteral("girar"), QStringLiteral("reiniciar")) {
        field = new QLineEdit(this);
    }
    QString toolName() const override { return QStringLiteral("Prueba"); }
    int primary = 0;
    int resets = 0;
    bool overlay = false;
    QLineEdit* field;

protected:
    void primaryAction() override { ++primary; }
    void resetAction() override { ++resets; }
    // Returns whether an overlay was open and closes it in the same step, so one Escape uses it up
    // and the next one goes on to leave the screen.
    bool dismissOverlay() override { return std::exchange(overlay, false); }
};

class PlayScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        navigator.setAnimationsEnabled(false);
        navigator.resize(800, 600);
        navigator.show();
        navigator.push(new Screen);
        screen = new CountingPlayScreen;
        navigator.push(screen);
    }
    test::ScopedFakeServices fakes;
    Navigator navigator;
    CountingPlayScreen* screen = nullptr;
};

TEST_F(PlayScreenTest, KeysActAndStayQuietInTextFields) {
    EXPECT_TRUE(screen->handleShortcut(Qt::Key_Space));
    EXPECT_TRUE(screen->handleShortcut(Qt::Key_R));
    EXPECT_EQ(screen->primary, 1);
    EXPECT_EQ(screen->resets, 1);
    screen->field->setFocus();
    if (LivePlayScreen::textFieldHasFocus()) {  // offscreen focus needs an active window
        EXPECT_FALSE(screen->handleShortcut(Qt::Key_Space));
        EXPECT_FALSE(screen->handleShortcut(Qt::Key_Escape));
        EXPECT_EQ(screen->primary, 1);
        screen->field->clearFocus();
    }
}

TEST_F(PlayScreenTest, EscapeLeavesFullScreenThenTheResultThenTheScreen) {
    screen->toggleFullScreen();
    EXPECT_TRUE(screen->isFullScreen());
    // With full screen and the overlay both active, each Escape may undo just one of them, so
    // three presses are needed to leave.
    screen->overlay = true;
    screen->handleShortcut(Qt::Key_Escape);
    EXPECT_FALSE(screen->isFullScreen());
    EXPECT_TRUE(screen->overlay);
    screen->handleShortcut(Qt::Key_Escape);
    EXPECT_FALSE(screen->overlay);
    EXPECT_EQ(navigator.top(), screen);
    screen->handleShortcut(Qt::Key_Escape);
    // The screen may be gone by now, so its address is compared and nothing is read through it.
    EXPECT_NE(navigator.top(), screen);
}

TEST_F(PlayScreenTest, KeyColourIsRememberedForTheNextScreen) {
    EXPECT_EQ(screen->keyColour(), KeyColour::none);
    screen->cycleKeyColour();
    screen->cycleKeyColour();
    // Two steps from none reach magenta, and the choice is stored as a word rather than a number.
    EXPECT_EQ(screen->keyColour(), KeyColour::magenta);
    EXPECT_EQ(fakes.preferences->values[CaptureSettings::preferenceKey()], QStringLiteral("magenta"));
    // Nothing is handed over from the first screen; the colour can only come from the stored
    // preference.
    CountingPlayScreen next;
    EXPECT_EQ(next.keyColour(), KeyColour::magenta);
    // The backdrop is the pure key colour.
    next.resize(200, 120);
    // grab() renders the widget without showing it. The sampled point lies near the bottom left
    // corner of the 200 × 120 picture.
    const QImage shot = next.grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 110), keyColourValue(KeyColour::magenta));
}

TEST(PendingStep, RunsOnceCancelsAndDiesWithItsOwner) {
    int runs = 0;
    {
        QObject owner;
        auto* step = new PendingStep(&owner);
        // No event loop runs in this test, so the delay cannot elapse by itself and only fireNow()
        // can run the step.
        step->start(5000, [&] { ++runs; });
        EXPECT_TRUE(step->isPending());
        EXPECT_TRUE(step->fireNow());
        EXPECT_FALSE(step->fireNow());
        step->start(5000, [&] { ++runs; });
        step->cancel();
        EXPECT_FALSE(step->fireNow());
        // Left pending on purpose: the owner is destroyed at the closing brace, and the step must
        // go with it without running. Of three starts one was fired, one cancelled and one
        // dropped, hence a count of 1.
        step->start(5000, [&] { ++runs; });
    }
    EXPECT_EQ(runs, 1);
}

TEST(OneShotAnimation, JumpsHoldAndFinishOnce) {
    OneShotAnimation animation(850, Ease::easeOutBack);
    int finished = 0;
    QObject::connect(&animation, &OneShotAnimation::finished, [&] { ++finished; });
    animation.setProgress(0.5);
    EXPECT_GT(animation.value(), 0.5);  // ease-out-back runs ahead
    EXPECT_FALSE(animation.isRunning());
    animation.start();
    // start() rewinds from the 0.5 set by hand.
    EXPECT_EQ(animation.progress(), 0.0);
    animation.finish();
    animation.finish();
    EXPECT_EQ(finished, 1);
    EXPECT_DOUBLE_EQ(animation.value(), 1.0);
    // At full progress the part of the animation from 0.35 to 1.0 is complete too.
    EXPECT_DOUBLE_EQ(animation.valueIn(0.35, 1.0, Ease::easeOut), 1.0);
    EXPECT_GT(ease(Ease::easeOutBack, 0.7), 1.0);
}

}  // namespace
