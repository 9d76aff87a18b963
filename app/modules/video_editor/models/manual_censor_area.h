#pragma once

#include <QRectF>

namespace vorela {

// A rectangle as fractions 0..1 of the frame: left, top, right, bottom.
// Kept as four numbers (not QRectF) so that the edges survive saving and
// reading exactly.
struct FractionRect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    QRectF toRectF() const { return QRectF(QPointF(left, top), QPointF(right, bottom)); }
    bool operator==(const FractionRect&) const = default;
};

// One hand-drawn pixelation rectangle of a clip, in fractions of the clip's
// own picture (before it is fitted to the canvas, flipped, turned or placed
// as a layer), so that it follows the picture. Immutable value; small
// enough to copy.
class ManualCensorArea {
public:
    ManualCensorArea() = default;
    explicit ManualCensorArea(FractionRect rect) : rect_(rect) {}

    const FractionRect& rect() const { return rect_; }
    ManualCensorArea copyWith(FractionRect rect) const { return ManualCensorArea(rect); }

    // Export pixelates only areas wider and taller than this.
    static constexpr double kMinimumSide = 0.001;
    bool isUsable() const { return rect_.width() > kMinimumSide && rect_.height() > kMinimumSide; }

    bool operator==(const ManualCensorArea&) const = default;

private:
    FractionRect rect_;
};

}  // namespace vorela
