#pragma once

namespace vorela {

// A face's rectangle in image pixels: left and top edges, right and bottom
// edges (exclusive).
struct FaceBox {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }

    bool operator==(const FaceBox&) const = default;
};

}  // namespace vorela
