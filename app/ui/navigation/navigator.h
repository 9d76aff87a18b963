#pragma once

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace vorela {

class Screen;
class PageTransition;
class SnackBar;

// The application's single navigation stack. Only the top screen is
// visible; it always fills the navigator. Screen changes animate a
// pre-rendered snapshot of both screens so the transition stays smooth
// whatever the screens draw.
class Navigator : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageTransitionMs = 300;
    static constexpr int kReplaceFadeMs = 450;

    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // Opens screen on top (the navigator takes ownership).
    void push(Screen* screen);
    // Replaces the top screen by next with a fade.
    void replace(Screen* next);
    // Replaces current (anywhere on the stack) by next; the fade only shows
    // when current is the top one.
    void replaceScreen(Screen* current, Screen* next);
    // Closes the top screen.
    void pop();
    // Closes screen wherever it is on the stack.
    void remove(Screen* screen);

    Screen* top() const;
    int depth() const { return int(stack_.size()); }
    // 0 is the root.
    Screen* screenAt(int index) const;

    // The floating message bar shared by every screen; prefer
    // Screen::showMessage, which checks that the screen is the top one.
    void showMessage(const QString& text);
    void showMessage(const QString& text, const QString& actionLabel, std::function<void()> action);
    QString currentMessage() const;  // empty when no message is showing
    SnackBar* snackBar() const { return snackBar_; }

    // Transitions can be switched off (tests, screenshots): screens then
    // change at once.
    void setAnimationsEnabled(bool enabled);
    bool animationsEnabled() const { return animationsEnabled_; }
    bool isTransitionRunning() const;
    // Jumps to the end of a running transition.
    void finishTransition();

signals:
    void topChanged(vorela::Screen* top);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Layout passes can post further ones (nested scroll areas); a few
    // rounds reach the settled layout.
    static constexpr int kLayoutRounds = 4;
    enum class Motion { Forward, Back, Fade };
    void adopt(Screen* screen);
    void release(Screen* screen);
    // The picture of the screen about to leave, when the change animates.
    QPixmap outgoingPicture(Screen* outgoing);
    void showTop(Screen* previous, Motion motion, QPixmap from);
    void settleLayouts(Screen* incoming);
    void forget(QObject* destroyed);

    QList<Screen*> stack_;
    PageTransition* transition_ = nullptr;
    SnackBar* snackBar_ = nullptr;
    bool animationsEnabled_ = true;
};

}  // namespace vorela
