#include "ui/navigation/navigator.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>

#include "core/theme/palette.h"
#include "ui/kit/snack_bar.h"
#include "ui/navigation/page_transition.h"
#include "ui/navigation/screen.h"

namespace vorela {

Navigator::Navigator(QWidget* parent)
    : QWidget(parent), transition_(new PageTransition(this)), snackBar_(new SnackBar(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Navigator::~Navigator() {
    // Children are deleted after our members are gone: detach the screens
    // first so none of them sees a half-destroyed navigator.
    for (Screen* screen : std::as_const(stack_)) {
        disconnect(screen, nullptr, this, nullptr);
        screen->navigator_ = nullptr;
    }
    stack_.clear();
}

Screen* Navigator::top() const { return stack_.isEmpty() ? nullptr : stack_.last(); }

Screen* Navigator::screenAt(int index) const {
    return index >= 0 && index < stack_.size() ? stack_.at(index) : nullptr;
}

void Navigator::adopt(Screen* screen) {
    if (screen->navigator_ && screen->navigator_ != this) screen->navigator_->remove(screen);
    screen->setParent(this);
    screen->navigator_ = this;
    connect(screen, &QObject::destroyed, this, &Navigator::forget);
}

void Navigator::release(Screen* screen) {
    disconnect(screen, nullptr, this, nullptr);
    screen->navigator_ = nullptr;
    screen->leftStack_ = true;
    screen->hide();
    screen->leaveStack();
    emit screen->unmounted();
    screen->deleteLater();
}

void Navigator::push(Screen* screen) {
    if (!screen || stack_.contains(screen)) return;
    Screen* previous = top();
    QPixmap outgoing = outgoingPicture(previous);
    adopt(screen);
    stack_.append(screen);
    showTop(previous, Motion::Forward, std::move(outgoing));
    emit topChanged(screen);
}

void Navigator::replace(Screen* next) {
    if (Screen* current = top()) {
        replaceScreen(current, next);
    } else {
        push(next);
    }
}

void Navigator::replaceScreen(Screen* current, Screen* next) {
    if (!next) return;
    const int index = stack_.indexOf(current);
    if (index < 0 || stack_.contains(next)) {
        if (!stack_.contains(next)) next->deleteLater();
        return;
    }
    const bool wasTop = index == stack_.size() - 1;
    QPixmap outgoing = wasTop ? outgoingPicture(current) : QPixmap();
    adopt(next);
    stack_[index] = next;
    if (wasTop) showTop(current, Motion::Fade, std::move(outgoing));
    release(current);
    if (wasTop) emit topChanged(next);
}

void Navigator::pop() {
    if (Screen* screen = top()) remove(screen);
}

void Navigator::remove(Screen* screen) {
    const int index = stack_.indexOf(screen);
    if (index < 0) return;
    const bool wasTop = index == stack_.size() - 1;
    QPixmap outgoing = wasTop ? outgoingPicture(screen) : QPixmap();
    stack_.removeAt(index);
    if (wasTop) showTop(screen, Motion::Back, std::move(outgoing));
    release(screen);
    if (wasTop) emit topChanged(top());
}

void Navigator::forget(QObject* destroyed) {
    // A screen deleted while still on the stack (not through pop).
    const bool wasTop = !stack_.isEmpty() && static_cast<QObject*>(stack_.last()) == destroyed;
    stack_.removeIf([destroyed](Screen* s) { return static_cast<QObject*>(s) == destroyed; });
    if (wasTop) {
        showTop(nullptr, Motion::Back, {});
        emit topChanged(top());
    }
}

QPixmap Navigator::outgoingPicture(Screen* outgoing) {
    if (!animationsEnabled_ || !isVisible() || !outgoing || !outgoing->isVisible() || size().isEmpty()) return {};
    transition_->finish();
    // Taken before the incoming screen joins the window: grabbing delivers
    // the window's pending resize events with repainting switched off, and
    // widgets an incoming screen would build in that resize would never
    // repaint.
    return outgoing->grab();
}

void Navigator::showTop(Screen* previous, Motion motion, QPixmap from) {
    Screen* now = top();
    const bool animate = !from.isNull() && now;
    if (now) {
        now->setGeometry(rect());
        now->show();
        now->raise();
    }
    if (previous && previous != now) previous->hide();
    if (animate) {
        settleLayouts(now);
        const QPixmap to = now->grab();
        const auto kind = motion == Motion::Forward ? PageTransition::Kind::Forward
                          : motion == Motion::Back  ? PageTransition::Kind::Back
                                                    : PageTransition::Kind::Fade;
        transition_->start(from, to, kind, motion == Motion::Fade ? kReplaceFadeMs : kPageTransitionMs);
    }
    snackBar_->raise();
    if (now && isVisible()) now->setFocus(Qt::OtherFocusReason);
}

void Navigator::settleLayouts(Screen* incoming) {
    // A screen that was just shown still has its layout passes queued, and
    // its scroll areas show or hide their scroll bars from a queued call:
    // run both so the incoming picture shows the screen as it settles, not
    // an interim layout with scroll bars that vanish a moment later.
    for (int round = 0; round < kLayoutRounds; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QAbstractScrollArea* area : incoming->findChildren<QAbstractScrollArea*>())
            QCoreApplication::sendPostedEvents(area, QEvent::MetaCall);
    }
}

void Navigator::showMessage(const QString& text) { showMessage(text, QString(), nullptr); }

void Navigator::showMessage(const QString& text, const QString& actionLabel, std::function<void()> action) {
    snackBar_->showText(text, actionLabel, std::move(action));
    snackBar_->raise();
}

QString Navigator::currentMessage() const { return snackBar_->isShowing() ? snackBar_->text() : QString(); }

void Navigator::setAnimationsEnabled(bool enabled) {
    animationsEnabled_ = enabled;
    if (!enabled) transition_->finish();
}

bool Navigator::isTransitionRunning() const { return transition_->isRunning(); }

void Navigator::finishTransition() { transition_->finish(); }

void Navigator::resizeEvent(QResizeEvent*) {
    if (Screen* screen = top()) screen->setGeometry(rect());
    transition_->setGeometry(rect());
    snackBar_->reposition();
}

void Navigator::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), palette::color(palette::night));
}

}  // namespace vorela
