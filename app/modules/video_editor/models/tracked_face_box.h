#pragma once

namespace vorela {

// A face found in an analysed frame, in pixels of that frame. Immutable value.
class TrackedFaceBox {
public:
    TrackedFaceBox() = default;
    TrackedFaceBox(double left, double top, double right, double bottom)
        : left_(left), top_(top), right_(right), bottom_(bottom) {}

    double left() const { return left_; }
    double top() const { return top_; }
    double right() const { return right_; }
    double bottom() const { return bottom_; }
    double width() const { return right_ - left_; }
    double height() const { return bottom_ - top_; }

    bool operator==(const TrackedFaceBox&) const = default;

private:
    double left_ = 0.0;
    double top_ = 0.0;
    double right_ = 0.0;
    double bottom_ = 0.0;
};

}  // namespace vorela
