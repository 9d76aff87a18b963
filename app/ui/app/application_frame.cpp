/*
 * Builds the root widget around one navigation stack and prepares application-wide settings. An
 * event filter catches the stack's first paint and reports it through a queued signal; a window
 * that is still hidden gets that paint from a render into an image, started by a zero timer.
 * Closing asks the stacked screens first, and one refusal keeps the window open.
 */
#include "ui/app/application_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QEvent>
#include <QImage>
#include <QLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/app/qt_translations.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/quit_guard.h"
#include "ui/navigation/screen.h"
#include "ui/screens/splash/splash_screen.h"
#include "ui/theme/app_theme.h"

namespace vorela {

GlimoraLiveToolsApp::GlimoraLiveToolsApp(QWidget* parent) : QWidget(parent), navigator_(new Navigator(this)) {
    setWindowTitle(QString::fromLatin1(kTitle));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navigator_);
    navigator_->installEventFilter(this);
    navigator_->push(new SplashScreen);
    // Runs once the event loop turns, so the caller has time to put this widget into its window
    // first.
    QTimer::singleShot(0, this, &GlimoraLiveToolsApp::renderFirstFrameOffscreen);
}

bool GlimoraLiveToolsApp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == navigator_ && event->type() == QEvent::Paint && !firstFrameSeen_) {
        firstFrameSeen_ = true;
        navigator_->removeEventFilter(this);
        // Reported after the paint in progress has finished.
        QMetaObject::invokeMethod(this, &GlimoraLiveToolsApp::firstFramePainted, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void GlimoraLiveToolsApp::closeEvent(QCloseEvent* event) {
    // The callback may run after this widget is gone, so it holds a guarded pointer instead of
    // this.
    QPointer<GlimoraLiveToolsApp> self(this);
    // Top screen first; the first refusal ends the loop, so the screens below it are not asked in
    // that attempt.
    for (int i = navigator_->depth() - 1; i >= 0; --i) {
        auto* guard = dynamic_cast<QuitGuard*>(navigator_->screenAt(i));
        if (guard && !guard->confirmQuit([self] {
                if (self) self->close();  // asked again: this time the screen lets go
            })) {
            event->ignore();
            return;
        }
    }
    QWidget::closeEvent(event);
}

void GlimoraLiveToolsApp::renderFirstFrameOffscreen() {
    if (firstFrameSeen_ || isVisible()) return;
    QWidget* top = window();
    // A hidden window may not have run its layouts yet, so they are activated outermost first to
    // give size() its real value.
    if (top != this && top->layout()) top->layout()->activate();
    if (layout()) layout()->activate();
    if (size().isEmpty()) {
        // Nothing to draw yet; let the window show and paint for real.
        firstFrameSeen_ = true;
        navigator_->removeEventFilter(this);
        emit firstFramePainted();
        return;
    }
    QImage frame(size(), QImage::Format_ARGB32_Premultiplied);
    // The image is thrown away; drawing into it sends the navigator the paint event that
    // eventFilter() waits for.
    render(&frame);
}

void initialiseApplication(QApplication& app) {
    QApplication::setApplicationName(QString::fromLatin1(GlimoraLiveToolsApp::kTitle));
    QApplication::setApplicationDisplayName(QString::fromLatin1(GlimoraLiveToolsApp::kTitle));
    QApplication::setOrganizationName(QStringLiteral("Zorvic Systems"));
    QApplication::setApplicationVersion(QStringLiteral(VORELA_VERSION_TEXT));
    installQtTranslations(app);
    loadApplicationFonts();
    AppTheme::darkTheme();
}

}  // namespace vorela
