/*
 * Checks where the first window goes for a table of screen areas, each axis on its own: the 10 px
 * offset shrinks before the size does. In 1300x700, the width leaves 20 px, so x stays 10; the
 * height leaves none, so y sits at the area's top and 720 becomes 700.
 */
#include <gtest/gtest.h>

#include "ui/app/initial_window_geometry.h"

namespace vorela {
namespace {

TEST(InitialWindowGeometry, FitsTheAvailableArea) {
    struct Case {
        const char* what;
        // Its corner may be negative; an empty one gives the usual geometry.
        QRect available;
        QRect expected;
    } cases[] = {
        {"a large screen keeps the usual place and size", {0, 0, 1920, 1040}, {10, 10, 1280, 720}},
        {"exactly enough room", {0, 0, 1290, 730}, {10, 10, 1280, 720}},
        {"one pixel short moves the window", {0, 0, 1289, 729}, {9, 9, 1280, 720}},
        {"a small screen shrinks it to the whole area", {0, 0, 800, 600}, {0, 0, 800, 600}},
        {"a narrow task bar room", {0, 40, 1300, 700}, {10, 40, 1280, 700}},
        {"a task bar on the left and top", {60, 40, 1860, 1000}, {70, 50, 1280, 720}},
        {"a second screen left of the first", {-1920, 0, 1920, 1080}, {-1910, 10, 1280, 720}},
        {"no screen information", {}, {10, 10, 1280, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(initialWindowGeometry(c.available), c.expected);
    }
}

}  // namespace
}  // namespace vorela
