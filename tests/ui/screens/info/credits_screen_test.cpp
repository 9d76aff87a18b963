/*
 * Tests the button that leads to the artist's YouTube channel, with a real screen on the fixture's
 * navigator and fake platform services. A click must hand the opener the full channel address, a
 * refusal must show a message in the navigator, and a screen covered by another must stay silent.
 */
#include "core/data/app_links.h"
#include "ui/screens/info/credits_screen.h"
#include "ui/screens/info/info_screen_fixture.h"

namespace vorela {
namespace {

class CreditsScreenTest : public test::InfoScreenFixture {};

TEST_F(CreditsScreenTest, YouTubeButtonOpensTheArtistsChannel) {
    CreditsScreen* screen = open<CreditsScreen>();
    QAbstractButton* button = find(screen, "youTubeButton");
    EXPECT_EQ(button->text(), QStringLiteral("YouTube: ") + appLinks().artistChannel);
    button->click();
    EXPECT_EQ(fakes.urlOpener->opened,
              QList<QUrl>{QUrl(QStringLiteral("https://www.youtube.com/") + appLinks().artistChannel)});
    EXPECT_TRUE(navigator.currentMessage().isEmpty());
}

TEST_F(CreditsScreenTest, UnopenableChannelShowsAMessageAndCopiesNothing) {
    fakes.urlOpener->accept = false;
    CreditsScreen* screen = open<CreditsScreen>(QSize(800, 600));
    find(screen, "youTubeButton")->click();
    EXPECT_EQ(navigator.currentMessage(), QStringLiteral("No se pudo abrir YouTube."));
    EXPECT_TRUE(fakes.clipboard->content.isEmpty());
}

TEST_F(CreditsScreenTest, MessageIsNotShownOnceTheScreenIsNoLongerOnTop) {
    fakes.urlOpener->accept = false;
    CreditsScreen* screen = open<CreditsScreen>();
    auto* above = new CreditsScreen;
    navigator.push(above);
    QApplication::processEvents();
    // Called directly on the covered screen; the opener refuses, so the message would appear if
    // being on top did not matter.
    screen->openYouTube();
    EXPECT_TRUE(navigator.currentMessage().isEmpty());
}

}  // namespace
}  // namespace vorela
