/*
 * Drives a screen stack through push, pop and replace and checks its depth, its top screen, its
 * messages and the life of its screens. The stack changes at once, while popped and replaced
 * screens are first unmounted and deleted only when deferred deletions are delivered. Tests that
 * follow such a deletion hold the screen in a guarded pointer and call flushDeletes() before the
 * last check. The fixture turns animations off, so only the transition test has to deal with them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "ui/kit/snack_bar.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/screen.h"

using namespace vorela;

namespace {

// Deletes the screens handed to deleteLater().
void flushDeletes() {
    // processEvents() alone does not deliver deletions deferred outside a running event loop,
    // hence this explicit call first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        navigator.resize(800, 600);
        navigator.setAnimationsEnabled(false);
    }
    Navigator navigator;
};

TEST_F(NavigatorTest, PushAndPopChangeDepthAndTop) {
    auto* root = new Screen;
    auto* second = new Screen;
    navigator.push(root);
    navigator.push(second);
    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_EQ(navigator.top(), second);
    EXPECT_EQ(navigator.screenAt(0), root);
    EXPECT_EQ(second->navigator(), &navigator);
    EXPECT_EQ(second->geometry(), navigator.rect());

    second->pop();
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(navigator.top(), root);
    // The navigator is not shown in this test, so isVisible() would be false either way;
    // isHidden() tells whether the screen itself was hidden.
    EXPECT_FALSE(root->isHidden());
}

TEST_F(NavigatorTest, PoppedScreenIsUnmountedAtOnceAndDeletedLater) {
    navigator.push(new Screen);
    QPointer<Screen> second = new Screen;
    navigator.push(second);
    navigator.pop();
    ASSERT_FALSE(second.isNull());  // still alive until the event loop runs
    EXPECT_EQ(second->navigator(), nullptr);
    EXPECT_FALSE(second->isMounted());
    flushDeletes();
    EXPECT_TRUE(second.isNull());
}

TEST_F(NavigatorTest, ReplaceKeepsDepthAndDeletesTheReplacedScreen) {
    navigator.push(new Screen);
    QPointer<Screen> middle = new Screen;
    navigator.push(middle);
    auto* next = new Screen;
    int topChanges = 0;
    QObject::connect(&navigator, &Navigator::topChanged, [&](Screen* top) {
        ++topChanges;
        EXPECT_EQ(top, next);
    });
    middle->replace(next);
    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_EQ(navigator.top(), next);
    // A replace done as a pop and a push could report two changes; a single one is expected,
    // already naming the new screen.
    EXPECT_EQ(topChanges, 1);
    EXPECT_FALSE(middle->isMounted());
    flushDeletes();
    EXPECT_TRUE(middle.isNull());
}

TEST_F(NavigatorTest, PushFromAnUnmountedScreenOpensNothing) {
    navigator.push(new Screen);
    auto* leaving = new Screen;
    navigator.push(leaving);
    leaving->pop();
    QPointer<Screen> late = new Screen;
    // The leaving screen is unmounted but not yet deleted, so calling it is still valid. It has no
    // navigator left to push to, and the new screen must not leak: it is gone once the deferred
    // deletions have run.
    leaving->push(late);
    EXPECT_EQ(navigator.depth(), 1);
    flushDeletes();
    EXPECT_TRUE(late.isNull());
}

TEST_F(NavigatorTest, ScreenDeletedDirectlyLeavesTheStack) {
    auto* root = new Screen;
    navigator.push(root);
    auto* top = new Screen;
    navigator.push(top);
    // No pop() here: destroying the screen has to take it off the stack and uncover the one below.
    delete top;
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(navigator.top(), root);
    EXPECT_FALSE(root->isHidden());
}

TEST_F(NavigatorTest, MessagesShowOnlyForTheTopScreen) {
    auto* below = new Screen;
    auto* top = new Screen;
    navigator.push(below);
    navigator.push(top);

    EXPECT_FALSE(below->showMessage(QStringLiteral("Oculto")));
    EXPECT_TRUE(navigator.currentMessage().isEmpty());

    EXPECT_TRUE(top->showMessage(QStringLiteral("Guardado")));
    EXPECT_EQ(navigator.currentMessage(), QStringLiteral("Guardado"));

    top->pop();
    // The popped screen only awaits deletion, so it can still be called; its refused message
    // leaves the earlier one in place.
    EXPECT_FALSE(top->showMessage(QStringLiteral("Tarde")));
    EXPECT_EQ(navigator.currentMessage(), QStringLiteral("Guardado"));
}

TEST_F(NavigatorTest, MessageDisappearsAfterAboutFourSeconds) {
    auto* screen = new Screen;
    navigator.push(screen);
    screen->showMessage(QStringLiteral("Hola"));
    EXPECT_TRUE(navigator.snackBar()->isShowing());
    // Started after the message is shown, so it reads slightly less than the true display time.
    QElapsedTimer elapsed;
    elapsed.start();
    // Still there well before the display time is up...
    QEventLoop loop;
    QTimer::singleShot(SnackBar::kDisplayMs - 1000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(navigator.snackBar()->isShowing());
    // ...and gone once it is, allowing a loaded machine to be late.
    while (navigator.snackBar()->isShowing() && elapsed.elapsed() < SnackBar::kDisplayMs + 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(navigator.snackBar()->isShowing());
    // Qt's coarse timers may fire up to 5 % early.
    EXPECT_GE(elapsed.elapsed(), SnackBar::kDisplayMs * 94 / 100);
    EXPECT_TRUE(navigator.currentMessage().isEmpty());
}

TEST_F(NavigatorTest, AnimatedTransitionsStillChangeTheStackAtOnce) {
    navigator.setAnimationsEnabled(true);
    navigator.show();
    auto* root = new Screen;
    navigator.push(root);
    QPointer<Screen> second = new Screen;
    navigator.push(second);
    EXPECT_TRUE(navigator.isTransitionRunning());
    EXPECT_EQ(navigator.top(), second);
    // The pop comes while the push is still animating; the top must change without waiting for
    // either animation.
    navigator.pop();
    EXPECT_EQ(navigator.top(), root);
    EXPECT_FALSE(second->isMounted());
    navigator.finishTransition();
    EXPECT_FALSE(navigator.isTransitionRunning());
    flushDeletes();
    EXPECT_TRUE(second.isNull());
}

}  // namespace
