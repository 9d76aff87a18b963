/*
 * Passes a screen's navigation and message requests to the navigator whose stack holds it. Without
 * a navigator, closing does nothing, a message is refused, and a screen meant to be opened is
 * deleted later instead of leaking.
 */
#include "ui/navigation/screen.h"

#include "ui/navigation/navigator.h"

namespace vorela {

Screen::Screen(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground, false);
    setAutoFillBackground(false);
}

Screen::~Screen() = default;

Navigator* Screen::navigator() const { return navigator_.data(); }

void Screen::push(Screen* next) {
    if (!next) return;
    if (Navigator* nav = navigator()) {
        nav->push(next);
    } else {
        next->deleteLater();
    }
}

void Screen::replace(Screen* next) {
    if (!next) return;
    if (Navigator* nav = navigator()) {
        // Names this screen rather than the top one, so a screen lower in the stack can be
        // replaced too.
        nav->replaceScreen(this, next);
    } else {
        next->deleteLater();
    }
}

void Screen::pop() {
    // The navigator deletes this screen later, so the calling code may still finish.
    if (Navigator* nav = navigator()) nav->remove(this);
}

bool Screen::isTopScreen() const {
    const Navigator* nav = navigator();
    return nav && nav->top() == this;
}

bool Screen::showMessage(const QString& text) { return showMessage(text, QString(), nullptr); }

bool Screen::showMessage(const QString& text, const QString& actionLabel, std::function<void()> action) {
    if (!isTopScreen()) return false;
    navigator()->showMessage(text, actionLabel, std::move(action));
    emit messageShown(text);
    return true;
}

}  // namespace vorela
