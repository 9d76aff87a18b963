#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

// Every test runs inside one application object on Qt's offscreen platform,
// so widget tests and headless tests share the same process.
int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
