#pragma once

#include "core/platform/url_opener.h"

namespace vorela {

// Opens links with the system's handler (browser, mail program...).
class DesktopUrlOpener : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override;
};

// The system clipboard (text only).
class SystemClipboard : public Clipboard {
public:
    void setText(const QString& text) override;
    QString text() override;
};

}  // namespace vorela
