#pragma once

#include <QString>
#include <QUrl>

namespace vorela {

class Screen;

// Opens an outward link through the platform's URL opener. When it cannot
// be opened, copies copyOnFailure to the clipboard (if not empty) and shows
// failureMessage on screen while that screen is still shown. Answers whether
// the link was opened.
bool openOutwardLink(Screen* screen, const QUrl& url, const QString& failureMessage,
                     const QString& copyOnFailure = QString());

}  // namespace vorela
