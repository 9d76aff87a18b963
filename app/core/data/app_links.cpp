#include "core/data/app_links.h"

#include <QUrlQuery>

namespace vorela {

QUrl AppLinks::whatsAppUrl() const {
    QString digits;
    for (const QChar c : supportPhone) {
        if (c.isDigit()) digits += c;
    }
    QUrl url(whatsAppBase);
    url.setPath(QLatin1Char('/') + digits);
    QUrlQuery query;
    // Encode everything but unreserved characters, so the greeting's commas,
    // spaces and accents reach the chat unchanged.
    query.addQueryItem(QStringLiteral("text"),
                       QString::fromLatin1(QUrl::toPercentEncoding(whatsAppGreeting)));
    url.setQuery(query);
    return url;
}

QUrl AppLinks::youTubeChannelUrl() const {
    return QUrl(QStringLiteral("https://www.youtube.com/") + artistChannel);
}

const AppLinks& appLinks() {
    static const AppLinks links;
    return links;
}

}  // namespace vorela
