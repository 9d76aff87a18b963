/*
 * Passes links and clipboard text to the desktop through Qt, which needs a QGuiApplication to
 * exist.
 */
#include "core/platform/impl/desktop_url_opener.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

namespace vorela {

bool DesktopUrlOpener::openUrl(const QUrl& url) {
    // An invalid URL returns false without reaching the system.
    return url.isValid() && QDesktopServices::openUrl(url);
}

void SystemClipboard::setText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QString SystemClipboard::text() { return QGuiApplication::clipboard()->text(); }

}  // namespace vorela
