/*
 * Tries the link first and falls back to the clipboard and a message.
 */
#include "ui/screens/info/outward_link.h"

#include <QPointer>

#include "core/platform/services.h"
#include "ui/navigation/screen.h"

namespace vorela {

bool openOutwardLink(Screen* screen, const QUrl& url, const QString& failureMessage,
                     const QString& copyOnFailure) {
    // Becomes null if the screen is destroyed while the link is being opened, so the message is
    // then skipped.
    const QPointer<Screen> guard(screen);
    const auto& opener = services().urlOpener;
    if (opener && opener->openUrl(url)) return true;
    if (!copyOnFailure.isEmpty() && services().clipboard) services().clipboard->setText(copyOnFailure);
    if (guard && guard->isMounted()) guard->showMessage(failureMessage);
    return false;
}

}  // namespace vorela
