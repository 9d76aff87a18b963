/*
 * Opens the about screen through the shared fixture, follows its button to the licence agreement
 * and back, and checks the agreement's sections by object name. The hover test sends the button
 * its enter and leave events directly, so no real pointer is needed, and then waits for the
 * arrow's animation in each direction.
 */
#include "ui/kit/buttons.h"
#include "ui/kit/title_bar.h"
#include <QEnterEvent>
#include <QEventLoop>
#include <QTimer>

#include "ui/screens/info/about_screen.h"
#include "ui/screens/info/agreement_button.h"
#include "ui/screens/info/info_screen_fixture.h"
#include "ui/screens/info/legal_agreement_screen.h"

namespace vorela {
namespace {

class AboutScreenTest : public test::InfoScreenFixture {};

TEST_F(AboutScreenTest, AgreementButtonOpensTheAgreementAndBackReturns) {
    AboutScreen* about = open<AboutScreen>();
    find(about, "agreementButton")->click();
    // Lets events queued by the click run before the top screen is read.
    QApplication::processEvents();
    auto* agreement = qobject_cast<LegalAgreementScreen*>(navigator.top());
    ASSERT_NE(agreement, nullptr);
    EXPECT_EQ(agreement->titleBar()->title(), QStringLiteral("Acuerdo de licencia"));

    agreement->titleBar()->backButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(navigator.top(), about);
}

TEST_F(AboutScreenTest, AgreementListsElevenNumberedSections) {
    LegalAgreementScreen* agreement = open<LegalAgreementScreen>();
    for (int i = 1; i <= 11; ++i) {
        EXPECT_NE(agreement->findChild<QWidget*>(QStringLiteral("agreementSection%1").arg(i)), nullptr) << i;
    }
    // Together with the loop this pins the count: numbers 1 to 11 exist and the next one does not.
    EXPECT_EQ(agreement->findChild<QWidget*>(QStringLiteral("agreementSection12")), nullptr);
}

// Waits in a nested event loop, because a plain sleep would block the timers that move the
// animation.
void waitMs(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST_F(AboutScreenTest, AgreementArrowSlidesWhileThePointerIsOver) {
    AboutScreen* about = open<AboutScreen>();
    auto* button = find<info::AgreementButton>(about, "agreementButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->arrowProgress(), 0.0);

    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(button, &enter);
    // The extra 120 ms let the slide reach its end value, which is compared exactly.
    waitMs(info::AgreementButton::kSlideMs + 120);
    EXPECT_DOUBLE_EQ(button->arrowProgress(), 1.0);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    waitMs(info::AgreementButton::kSlideMs + 120);
    EXPECT_DOUBLE_EQ(button->arrowProgress(), 0.0);
}

}  // namespace
}  // namespace vorela
