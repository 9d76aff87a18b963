#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace vorela {

class Navigator;

// Base of every screen shown on the navigation stack.
//
// A screen that is popped or replaced leaves the stack at once (navigator()
// becomes null) and is deleted with deleteLater(), so asynchronous work can
// hold a QPointer<Screen> and treat a null pointer, or a null navigator(), as
// "no longer mounted".
class Screen : public QWidget {
    Q_OBJECT
public:
    explicit Screen(QWidget* parent = nullptr);
    ~Screen() override;

    // The stack this screen is on; null before it is pushed and after it
    // has been popped or replaced.
    Navigator* navigator() const;
    bool isMounted() const { return navigator() != nullptr; }
    // True once the screen was popped or replaced (it is about to be
    // deleted). A screen that was never pushed has not left.
    bool hasLeftStack() const { return leftStack_; }

    // Opens next above this screen with the standard page transition.
    // The stack takes ownership; when this screen is not mounted, next is
    // discarded.
    void push(Screen* next);
    // Replaces this screen by next with a 450 ms fade.
    void replace(Screen* next);
    // Closes this screen (deleted later) and shows the one below.
    void pop();

    // Shows text in the floating message bar for about four seconds, but
    // only while this screen is the top one. Returns whether it was shown.
    bool showMessage(const QString& text);
    // The same with an action in the bar (for example "Deshacer").
    bool showMessage(const QString& text, const QString& actionLabel, std::function<void()> action);
    bool isTopScreen() const;

signals:
    // Emitted once when the screen leaves the stack (popped or replaced),
    // before it is deleted.
    void unmounted();
    // Emitted when the text was actually shown in the message bar.
    void messageShown(const QString& text);

protected:
    // Called when the screen leaves the stack, before it is deleted: stop
    // clocks, timers and players here.
    virtual void leaveStack() {}

private:
    friend class Navigator;
    QPointer<Navigator> navigator_;
    bool leftStack_ = false;
};

}  // namespace vorela
