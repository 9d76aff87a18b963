#include "title_bar_theme_follower.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>

#ifdef Q_OS_WIN
#include "win32/title_bar_theme.h"
#endif

namespace vorela::runner {

#ifdef Q_OS_WIN
namespace {

// Hands the window's messages to the Win32 side, which re-applies the title
// bar theme when the system colour theme changes. Never swallows a message.
class ThemeChangeFilter : public QAbstractNativeEventFilter {
public:
    explicit ThemeChangeFilter(HWND window) : window_(window) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG") return false;
        const auto* msg = static_cast<const MSG*>(message);
        if (msg->hwnd == window_) win32::followSystemTheme(window_, msg->message, msg->lParam);
        return false;
    }

private:
    HWND window_;
};

}  // namespace

TitleBarThemeFollower::TitleBarThemeFollower(QWidget& window) {
    const auto handle = reinterpret_cast<HWND>(window.winId());
    win32::applySystemThemeToTitleBar(handle);
    filter_ = std::make_unique<ThemeChangeFilter>(handle);
    QCoreApplication::instance()->installNativeEventFilter(filter_.get());
}
#else
TitleBarThemeFollower::TitleBarThemeFollower(QWidget&) {}
#endif

TitleBarThemeFollower::~TitleBarThemeFollower() = default;

}  // namespace vorela::runner
