/*
 * Builds mouse and key events on the stack and hands them to one widget with sendEvent(), which
 * returns once they are handled. Clicks and typed text are press and release pairs, so the widget
 * must outlive the press.
 */
#pragma once

// Synthetic input for widget tests, delivered straight to the widget.
//   test::click(keyboard, rect.center());
//   test::typeText(screen, "cas");       // one key press per character
//   test::pressKey(dialog, Qt::Key_Escape);

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointF>
#include <QString>
#include <QWidget>

namespace vorela::test {

inline void sendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void click(QWidget* widget, QPointF at) {
    // The buttons argument is the state after the event: left held on press, none on release.
    sendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

inline void pressKey(QWidget* widget, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

inline void typeText(QWidget* widget, const QString& text) {
    // Qt's letter key codes equal the uppercase character, so "c" sends Qt::Key_C with text "c".
    for (QChar ch : text) pressKey(widget, ch.toUpper().unicode(), QString(ch));
}

}  // namespace vorela::test
