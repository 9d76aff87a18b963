#pragma once

#include <QString>
#include <QUrl>

namespace vorela {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the system accepted the link.
    virtual bool openUrl(const QUrl& url) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString& text) = 0;
    virtual QString text() = 0;
};

}  // namespace vorela
