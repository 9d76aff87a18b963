#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace vorela::paint {

// A picture drawn covering or contained in a box, scaled with high quality
// once per box size and device pixel ratio and then only blitted. Use it
// for backgrounds such as ":/assets/images/fondo.png" that are repainted
// often (a smooth rescale of a full-screen picture per paint is slow).
class FittedPicture {
public:
    enum class Fit { cover, contain };

    explicit FittedPicture(const QString& path, Fit fit = Fit::cover);
    FittedPicture(const QImage& source, Fit fit);

    bool isNull() const { return source_.isNull(); }
    const QImage& source() const { return source_; }

    // The scaled picture for `target` at `dpr`: for cover it is exactly the
    // target's size (the overflow is cropped), for contain it is the
    // contained size.
    const QImage& scaledFor(QSizeF target, qreal dpr);

    // Draws the picture into `target` (cover: filling and cropped to it;
    // contain: centred inside it).
    void draw(QPainter& painter, const QRectF& target, qreal opacity = 1.0);

private:
    QImage source_;
    Fit fit_;
    QImage scaled_;
    QSizeF scaledTarget_;
    qreal scaledDpr_ = 0.0;
};

}  // namespace vorela::paint
