/*
 * Puts a screen on a real navigator, changes the window size and looks up widgets by object name,
 * handling pending events after each push or resize so that a test sees an up-to-date layout.
 */
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>

#include "support/fakes/fake_services.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/screen.h"

namespace vorela::test {

// A shown navigation stack with fake platform services, for driving one
// information screen the way a user would.
class InfoScreenFixture : public ::testing::Test {
protected:
    // Declared before the navigator, so the fakes are still in place while the navigator is
    // destroyed.
    ScopedFakeServices fakes;
    Navigator navigator;

    template <typename S>
    S* open(QSize size = QSize(1280, 720)) {
        // Set before the push, which would otherwise start a page transition.
        navigator.setAnimationsEnabled(false);
        navigator.resize(size);
        navigator.show();
        auto* screen = new S;
        navigator.push(screen);
        QApplication::processEvents();
        return screen;
    }

    void resize(QSize size) {
        navigator.resize(size);
        QApplication::processEvents();
    }

    template <typename W = QAbstractButton>
    W* find(const Screen* screen, const char* objectName) {
        auto* widget = screen->findChild<W*>(QString::fromLatin1(objectName));
        EXPECT_NE(widget, nullptr) << objectName;
        return widget;
    }
};

}  // namespace vorela::test
