#pragma once

#include <QString>
#include <QUrl>

namespace vorela {

// The support contact, the maker's web site and the background-music
// credits. These are the application's only outward addresses; change them
// here.
struct AppLinks {
    // The maker's site, shown as written and copied as written.
    QString webAddress = QStringLiteral("https://zorvicsystems.com");
    // Support telephone, also reachable on WhatsApp; shown and copied as
    // written, dialled with its digits only.
    QString supportPhone = QStringLiteral("+506 6000 0000");
    QString whatsAppBase = QStringLiteral("https://wa.me");
    QString whatsAppGreeting =
        QStringLiteral("Hola VORELA, necesito información o soporte sobre la aplicación.");

    // The looping track of the live-tools hub and who made it.
    QString trackTitle = QStringLiteral("Neon Horizon");
    QString artistName = QStringLiteral("Nova Lumen");
    QString artistChannel = QStringLiteral("@NovaLumenMusic");  // YouTube handle

    QUrl websiteUrl() const { return QUrl(webAddress); }
    // The chat with the support number: "/<digits>?text=<greeting>".
    QUrl whatsAppUrl() const;
    QUrl youTubeChannelUrl() const;
};

// The links the application ships with.
const AppLinks& appLinks();

}  // namespace vorela
