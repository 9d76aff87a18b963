#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <functional>

class QPainter;

namespace vorela {

// The screens' background: a picture covering the screen under a vertical
// night gradient. The scaled picture is cached per size, so a repaint only
// blits it.
class Backdrop {
public:
    Backdrop(const QString& picturePath, double topOpacity, double bottomOpacity);

    void paint(QPainter& painter, const QSize& size, qreal devicePixelRatio);
    // A still layer painted over the shade into the cached picture (for
    // example soft lights), redrawn only when the size changes.
    void setDecoration(std::function<void(QPainter&, const QSizeF&)> decoration);
    bool hasPicture() const { return !source_.isNull(); }

private:
    QPixmap source_;
    QImage cached_;
    QSize cachedSize_;
    double top_;
    double bottom_;
    std::function<void(QPainter&, const QSizeF&)> decoration_;
};

}  // namespace vorela
