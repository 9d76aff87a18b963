/*
 * Helpers for widget tests: spin the event loop for a while, render a widget to an image, and
 * count what it painted.
 */
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

namespace vorela::test {

inline void spinEvents(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A transparent picture of the widget's size with the widget rendered on it.
inline QImage renderTransparent(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Leaving out DrawWindowBackground keeps the pixels the widget does not paint transparent.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Counts pixels with an alpha above 0, so a faint glow counts too.
inline int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

}  // namespace vorela::test
