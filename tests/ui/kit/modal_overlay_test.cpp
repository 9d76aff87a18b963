/*
 * Opens a card in an overlay over a window and checks its layout, the ways it closes and what
 * keeps it open. The fixture builds window, anchor, card and overlay before each test, and guarded
 * pointers tell afterwards whether card and overlay still exist. Closing is checked in two steps:
 * the action runs, then flushDeletes() delivers the pending deletions.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/kit/modal_overlay.h"

namespace vorela {
namespace {

// Deferred deletions wait for an event loop, which does not run here, so they are sent by hand.
void flushDeletes() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A card with one button that closes it, as a dialog's own button does.
QWidget* makeCard(int maxWidth) {
    auto* card = new QWidget;
    card->setMaximumWidth(maxWidth);
    auto* layout = new QVBoxLayout(card);
    auto* ok = new QPushButton(QStringLiteral("Entendido"), card);
    ok->setObjectName(QStringLiteral("ok"));
    // Only the card is closed here; the overlay has to notice that and go away by itself.
    QObject::connect(ok, &QPushButton::clicked, card, &QWidget::close);
    layout->addWidget(ok);
    return card;
}

class ModalOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(1280, 720);
        anchor = new QWidget(&window);
        window.show();
        card = makeCard(520);
        overlay = ModalOverlay::open(card, anchor);
        QApplication::processEvents();
    }

    QWidget window;
    QWidget* anchor = nullptr;
    QPointer<QWidget> card;
    QPointer<ModalOverlay> overlay;
};

// Drawn inside the window over all of it, the card centred and bounded by
// its maximum width: never a native window of its own.
TEST_F(ModalOverlayTest, CoversTheWindowWithTheCardCentred) {
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->isWindow());
    EXPECT_FALSE(card->isWindow());
    EXPECT_EQ(overlay->geometry(), window.rect());
    EXPECT_EQ(card->width(), 520);
    EXPECT_EQ(card->geometry().center().x(), window.rect().center().x());
    EXPECT_TRUE(card->isAncestorOf(overlay->focusWidget()));

    window.resize(500, 400);
    QApplication::processEvents();
    EXPECT_EQ(overlay->geometry(), window.rect());
    // The window is now narrower than the card's limit of 520, so the width comes from the window
    // less a margin on each side.
    EXPECT_EQ(card->width(), 500 - 2 * ModalOverlay::kMargin);
}

struct CloseCase {
    const char* name;
    std::function<void(ModalOverlay&, QWidget& card)> act;
};

class ModalOverlayCloses : public ModalOverlayTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ModalOverlayCloses, AndDeletesItselfWithTheCard) {
    int dismissed = 0;
    QObject::connect(overlay, &ModalOverlay::dismissed, [&] { ++dismissed; });
    GetParam().act(*overlay, *card);
    flushDeletes();
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(overlay.isNull());
    EXPECT_TRUE(card.isNull());
}

void press(QWidget& target, QPointF at) {
    QMouseEvent event(QEvent::MouseButtonPress, at, target.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

void key(QWidget& target, int code) {
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

// The backdrop press at (5, 5) misses the card, which is 520 wide and centred in 1280 and so
// starts about 380 from the left.
INSTANTIATE_TEST_SUITE_P(
    Ways, ModalOverlayCloses,
    ::testing::Values(
        CloseCase{"CardButton", [](ModalOverlay&, QWidget& card) { card.findChild<QPushButton*>()->click(); }},
        CloseCase{"Escape", [](ModalOverlay& overlay, QWidget&) { key(overlay, Qt::Key_Escape); }},
        CloseCase{"EnterOnTheFocusedButton",
                  [](ModalOverlay& overlay, QWidget& card) {
                      card.findChild<QPushButton*>()->setFocus();
                      // The key goes to the overlay, not to the focused button, so the overlay
                      // itself has to act on Return.
                      key(overlay, Qt::Key_Return);
                  }},
        CloseCase{"BackdropClick", [](ModalOverlay& overlay, QWidget&) { press(overlay, QPointF(5, 5)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModalOverlayTest, ClickOnTheCardKeepsItOpen) {
    press(*overlay, QPointF(card->geometry().center()));
    flushDeletes();
    EXPECT_FALSE(overlay.isNull());
    EXPECT_TRUE(card->isVisible());
}

TEST_F(ModalOverlayTest, ClosesWhenTheScreenThatOpenedItGoes) {
    // The anchor leaves its parent window when deleted, so the window does not delete it again;
    // the fixture's pointer dangles from here on.
    delete anchor;
    flushDeletes();
    EXPECT_TRUE(overlay.isNull());
}

}  // namespace
}  // namespace vorela
