#pragma once

#include <memory>

class QAbstractNativeEventFilter;
class QWidget;

namespace vorela::runner {

// On Windows, gives the window's title bar the system's light or dark theme
// and follows changes of that setting while this object lives. Elsewhere the
// window system decides, and this does nothing.
class TitleBarThemeFollower {
public:
    explicit TitleBarThemeFollower(QWidget& window);
    ~TitleBarThemeFollower();
    TitleBarThemeFollower(const TitleBarThemeFollower&) = delete;
    TitleBarThemeFollower& operator=(const TitleBarThemeFollower&) = delete;

private:
    std::unique_ptr<QAbstractNativeEventFilter> filter_;
};

}  // namespace vorela::runner
