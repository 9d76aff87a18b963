/*
 * Checks the support link built from a phone number with punctuation, both as decoded text and as
 * the exact encoded query.
 */
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "core/data/app_links.h"

namespace vorela {
namespace {

TEST(AppLinks, WhatsAppLinkDialsTheDigitsAndCarriesTheEncodedGreeting) {
    AppLinks links;
    links.supportPhone = QStringLiteral("+506 (8888) 12-34");
    const QUrl url = links.whatsAppUrl();
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_EQ(url.host(), QStringLiteral("wa.me"));
    // The plus sign, spaces, brackets and hyphen drop out: 506, 8888, 12 and 34 join into
    // 50688881234.
    EXPECT_EQ(url.path(), QStringLiteral("/50688881234"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), links.whatsAppGreeting);
    // Spaces must be %20 rather than "+", and "ó" becomes its two UTF-8 bytes, %C3%B3.
    EXPECT_EQ(url.query(QUrl::FullyEncoded),
              QStringLiteral("text=Hola%20VORELA%2C%20necesito%20informaci%C3%B3n%20o%20soporte%20sobre%20la%20"
                             "aplicaci%C3%B3n."));
}

}  // namespace
}  // namespace vorela
