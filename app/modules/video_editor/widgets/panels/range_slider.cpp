/*
 * Draws a track with two thumbs and turns left-button drags into a start and an end value. The
 * pair stays ordered and inside 0..maximum_: setRange() clamps what it is given, and a dragged
 * thumb stops at the other one. Painting and hit testing share toX(), while toValue() maps the
 * pointer back. A press picks the thumb and reports moved() at once; the release ends the drag
 * with released().
 */
#include "modules/video_editor/widgets/panels/range_slider.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/theme/palette.h"

namespace vorela {

namespace {
constexpr double kInset = 12;  // thumb radius and side margin
}

RangeSlider::RangeSlider(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(36);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RangeSlider::setMaximum(double maximum) {
    // Zero, negative or non-finite maxima become 1, so toX() has a usable divisor.
    maximum_ = std::isfinite(maximum) && maximum > 0 ? maximum : 1.0;
    // Pulls the range in when the maximum shrinks: 2..8 with a new maximum of 5 becomes 2..5.
    setRange(start_, end_);
}

void RangeSlider::setRange(double start, double end) {
    // The finite test comes first because std::clamp would let NaN through.
    const auto hold = [this](double v) { return std::clamp(std::isfinite(v) ? v : 0.0, 0.0, maximum_); };
    start_ = hold(start);
    // An end before the start collapses onto it: 6, 4 becomes 6..6.
    end_ = std::max(start_, hold(end));
    update();
}

double RangeSlider::toX(double value) const {
    return kInset + (width() - 2 * kInset) * (maximum_ > 0 ? value / maximum_ : 0.0);
}

double RangeSlider::toValue(double x) const {
    // At least 1, so a widget no wider than its margins causes no division by zero.
    const double span = std::max(1.0, width() - 2 * kInset);
    return std::clamp((x - kInset) / span, 0.0, 1.0) * maximum_;
}

void RangeSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.45);
    const double y = height() / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(palette::color(0xFFFFFFFF, 0.16));
    p.drawRoundedRect(QRectF(kInset, y - 3, width() - 2 * kInset, 6), 3, 3);
    p.setBrush(palette::color(palette::brandPink));
    p.drawRoundedRect(QRectF(QPointF(toX(start_), y - 3), QPointF(toX(end_), y + 3)), 3, 3);
    for (double v : {start_, end_}) {
        p.setBrush(Qt::white);
        p.setPen(QPen(palette::color(palette::brandPink), 3));
        p.drawEllipse(QPointF(toX(v), y), 9, 9);
    }
}

void RangeSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const double x = event->position().x();
    // The nearer thumb; on a tie the one the drag can move away from.
    const double toStart = std::abs(x - toX(start_));
    const double toEnd = std::abs(x - toX(end_));
    dragging_ = toStart < toEnd || (toStart == toEnd && x < toX(start_)) ? 0 : 1;
    mouseMoveEvent(event);
}

void RangeSlider::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ < 0) return;
    const double v = toValue(event->position().x());
    // Start 2, end 5: dragging the start to 7 gives 5..5.
    if (dragging_ == 0) start_ = std::min(v, end_);
    else end_ = std::max(v, start_);
    update();
    emit moved(start_, end_);
}

void RangeSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_ < 0 || event->button() != Qt::LeftButton) return;
    dragging_ = -1;
    emit released(start_, end_);
}

}  // namespace vorela
