/*
 * Clicks the contact buttons with a fake URL opener and looks at what reached the opener, the
 * clipboard and the navigator's message. A refused link falls back to copying the contact and
 * saying so; an accepted one leaves clipboard and message empty. Both outcomes run for each button
 * through the parameter table, and the remaining tests check the exact addresses.
 */
#include <QUrlQuery>

#include "core/data/app_links.h"
#include "ui/screens/info/contact_screen.h"
#include "ui/screens/info/info_screen_fixture.h"

namespace vorela {
namespace {

class ContactScreenTest : public test::InfoScreenFixture {};

struct LinkCase {
    const char* button;
    QString copied;   // clipboard content when the link cannot be opened
    QString message;  // message shown then
};

// Joins the screen fixture with the parameter, so each LinkCase runs with its own navigator and
// fakes.
class ContactLinks : public ContactScreenTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ContactLinks, UnopenableLinkCopiesTheContactAndSaysSo) {
    const LinkCase c = GetParam();
    // Set before the click, since the opener's answer decides whether the fallback runs.
    fakes.urlOpener->accept = false;
    ContactScreen* screen = open<ContactScreen>();
    find(screen, c.button)->click();
    // The fake records the address even when it refuses it, so this counts attempts.
    EXPECT_EQ(fakes.urlOpener->opened.size(), 1);
    EXPECT_EQ(fakes.clipboard->content, c.copied);
    EXPECT_EQ(navigator.currentMessage(), c.message);
    EXPECT_EQ(navigator.top(), screen);
}

TEST_P(ContactLinks, OpenedLinkNeitherCopiesNorShowsAMessage) {
    const LinkCase c = GetParam();
    ContactScreen* screen = open<ContactScreen>();
    find(screen, c.button)->click();
    EXPECT_EQ(fakes.urlOpener->opened.size(), 1);
    EXPECT_TRUE(fakes.clipboard->content.isEmpty());
    EXPECT_TRUE(navigator.currentMessage().isEmpty());
}

// Two cases for two parameterised tests give four test runs.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ContactLinks,
    ::testing::Values(
        LinkCase{"whatsAppButton", appLinks().supportPhone,
                 QStringLiteral("No se pudo abrir WhatsApp. El contacto fue copiado.")},
        LinkCase{"websiteButton", appLinks().webAddress,
                 QStringLiteral("No se pudo abrir la web. La dirección fue copiada.")}));

TEST_F(ContactScreenTest, WhatsAppOpensTheSupportChatWithTheGreeting) {
    ContactScreen* screen = open<ContactScreen>();
    find(screen, "whatsAppButton")->click();
    // Stops here on an empty list, on which first() must not be called.
    ASSERT_EQ(fakes.urlOpener->opened.size(), 1);
    const QUrl url = fakes.urlOpener->opened.first();
    EXPECT_EQ(url.host(), QStringLiteral("wa.me"));
    EXPECT_EQ(url.path(), QStringLiteral("/50660000000"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
              QStringLiteral("Hola VORELA, necesito información o soporte sobre la aplicación."));
    // The decoded text above cannot show how it was sent. This checks that spaces travel as %20,
    // not as "+", and the comma as %2C.
    EXPECT_TRUE(url.toString(QUrl::FullyEncoded).contains(QStringLiteral("Hola%20VORELA%2C%20necesito")))
        << url.toString(QUrl::FullyEncoded).toStdString();
}

TEST_F(ContactScreenTest, WebButtonOpensTheMakersSite) {
    ContactScreen* screen = open<ContactScreen>();
    find(screen, "websiteButton")->click();
    // Comparing the whole list also rules out a second opening.
    EXPECT_EQ(fakes.urlOpener->opened, QList<QUrl>{QUrl(appLinks().webAddress)});
}

}  // namespace
}  // namespace vorela
