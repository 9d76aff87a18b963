#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>

class QPainter;

namespace vorela {

// Draws a sprite (built at the device's pixel ratio) scaled about its
// centre. Drawn scaled, every pixel of the sprite is resampled on every
// frame; a sprite that keeps its scale and place (a chest that finished its
// entrance slightly enlarged, the picked chest, a card held still) is
// resampled once, into a picture of the final size, when it is drawn the
// same way on two frames running, and from then on only copied. The copy
// gives the resampled pixels exactly; the painter's opacity applies as
// usual. Scale 1 is a plain copy from the start.
class ScaledSprite {
public:
    void draw(QPainter& painter, const QImage& sprite, QPointF centre, double scale);

    // Whether the last draw copied a kept picture (tests).
    bool lastDrawCopied() const { return copied_; }

private:
    struct Key {
        qint64 sprite = 0;
        double scale = 0;
        QPointF phase;  // where the scaled corner falls inside its device pixel
        bool operator==(const Key&) const = default;
    };
    Key seen_;    // drawn on the last frame, not kept yet
    Key kept_;
    QImage picture_;
    bool copied_ = false;
};

}  // namespace vorela
