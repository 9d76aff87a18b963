/*
 * Computes three resting heights for a bottom panel and moves the panel between them by buttons,
 * taps, drags and flings. Every height change passes through setCurrent, which updates the buttons
 * and emits heightChanged; the panel never resizes itself, so the receiver must apply that height.
 * A separate tucked state shows just the handle strip and lies outside the three stops. Call
 * setAvailableHeight first, since the stops depend on it.
 */
#include "modules/video_editor/widgets/workspace/sliding_timeline_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "core/theme/palette.h"
#include "modules/video_editor/widgets/workspace/workspace_style.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"

namespace vorela {

// Keeps 260 <= min <= mid <= max. With 800 available and an inset of 60, min is 422, max 744 and
// mid 583. With 300 available all three become 260. The ceiling is never under 260, as std::clamp
// needs ordered bounds.
TimelinePanelStops TimelinePanelStops::forHeight(double available, double topInset) {
    TimelinePanelStops s;
    const double lowestCeiling = std::max(0.55 * available, 260.0);
    s.min = std::clamp(available - (topInset + 52 + 260 + 6), 260.0, lowestCeiling);
    s.max = std::max(available - 56, s.min);
    s.mid = (s.min + s.max) / 2;
    return s;
}

double TimelinePanelStops::clamp(double height) const {
    // Zero or less counts as no chosen height and gives the lowest stop.
    if (height <= 0) return min;
    return std::clamp(height, min, max);
}

// The one-pixel slack here and in raised counts a height just off mid as mid, so a step always
// goes on to the next stop.
double TimelinePanelStops::lowered(double height) const { return height > mid + 1 ? mid : min; }
double TimelinePanelStops::raised(double height) const { return height >= mid - 1 ? max : mid; }
double TimelinePanelStops::tapped(double height) const { return atLowest(height) ? mid : min; }

// A fast release moves one stop in its direction, whatever is nearest; a slow one snaps to the
// nearest stop. With stops 422, 583 and 744, a slow release at 520 gives 583.
double TimelinePanelStops::released(double height, double upwardSpeed) const {
    if (upwardSpeed > SlidingTimelinePanel::kFlingSpeed) return raised(height);
    if (upwardSpeed < -SlidingTimelinePanel::kFlingSpeed) return lowered(height);
    double best = min;
    for (const double stop : {min, mid, max})
        if (std::abs(height - stop) < std::abs(height - best)) best = stop;  // ties keep the lower
    return best;
}

SlidingTimelinePanel::SlidingTimelinePanel(QWidget* parent)
    : QWidget(parent),
      lower_(new IconButton(materialGlyph(workspace_ui::kExpandMore), QStringLiteral("Bajar timeline"), this)),
      raise_(new IconButton(materialGlyph(workspace_ui::kExpandLess), QStringLiteral("Subir timeline"), this)),
      animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("slidingTimelinePanel"));
    lower_->setObjectName(QStringLiteral("lowerTimelineButton"));
    raise_->setObjectName(QStringLiteral("raiseTimelineButton"));
    lower_->setDiameter(40);
    raise_->setDiameter(40);
    animation_->setDuration(240);
    animation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setCurrent(v.toDouble()); });
    connect(lower_, &QAbstractButton::clicked, this, [this] { moveTo(stops_.lowered(current_)); });
    // From the tucked state, raised() would skip to mid, so the lowest stop is chosen explicitly.
    connect(raise_, &QAbstractButton::clicked, this,
            [this] { moveTo(tucked_ ? stops_.min : stops_.raised(current_)); });
}

void SlidingTimelinePanel::setContent(QWidget* content) {
    if (content_ == content) return;
    content_ = content;
    if (content) {
        content->setParent(this);
        content->show();
    }
    // Places the new content at once; the handler ignores its event, so null is fine.
    resizeEvent(nullptr);
}

void SlidingTimelinePanel::setAvailableHeight(double available, double topInset) {
    stops_ = TimelinePanelStops::forHeight(available, topInset);
    animation_->stop();
    // stored_ itself is left unclamped, so a panel squeezed by a small window regains its chosen
    // height when room returns. A tucked panel stays tucked.
    setCurrent(tucked_ ? double(kHandleHeight) : stops_.clamp(stored_));
}

void SlidingTimelinePanel::moveTo(double height, bool animated) {
    dragging_ = false;
    tucked_ = false;
    stored_ = stops_.clamp(height);
    animateTo(stored_, animated);
}

// Leaves stored_ alone and bypasses the clamp, because the handle height is not one of the stops.
void SlidingTimelinePanel::tuck(bool animated) {
    dragging_ = false;
    tucked_ = true;
    animateTo(kHandleHeight, animated);
}

void SlidingTimelinePanel::animateTo(double height, bool animated) {
    animation_->stop();
    // Differences under half a pixel are applied directly, with no animation.
    if (!animated || std::abs(height - current_) < 0.5) {
        setCurrent(height);
        return;
    }
    animation_->setStartValue(current_);
    animation_->setEndValue(height);
    animation_->start();
}

void SlidingTimelinePanel::setCurrent(double height) {
    if (std::abs(height - current_) < 0.01) {
        // The buttons may need a change even at the same height, since the stops or tucked_ may
        // have changed.
        syncButtons();
        return;
    }
    current_ = height;
    syncButtons();
    emit heightChanged(current_);
}

void SlidingTimelinePanel::syncButtons() {
    lower_->setEnabled(!tucked_ && !stops_.atLowest(current_));
    raise_->setEnabled(!stops_.atHighest(current_));
}

void SlidingTimelinePanel::resizeEvent(QResizeEvent*) {
    lower_->setGeometry(10, (kHandleHeight - 40) / 2, 40, 40);
    raise_->setGeometry(width() - 50, (kHandleHeight - 40) / 2, 40, 40);
    // The extra pixel is the separator line painted under the handle. When tucked, the height left
    // would be -1, hence the floor at zero.
    if (content_) content_->setGeometry(0, kHandleHeight + 1, width(), std::max(0, height() - kHandleHeight - 1));
}

void SlidingTimelinePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, 20);  // only the top corners are round
    shape.addRoundedRect(r, 22, 22);
    p.fillPath(shape, palette::color(palette::surfaceNavy, 0.96));
    p.setPen(QPen(palette::color(0xFFFFFFFF, 0.12), 1));
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::color(0xFFFFFFFF, dragging_ ? 0.7 : 0.45));
    p.drawRoundedRect(QRectF(width() / 2.0 - 36, kHandleHeight / 2.0 - 3, 72, 6), 3, 3);
    p.fillRect(QRectF(0, kHandleHeight, width(), 1), palette::color(0xFFFFFFFF, 0.10));
}

void SlidingTimelinePanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || event->position().y() > kHandleHeight) return;
    pressed_ = true;
    // Global coordinates, because local ones would shift as the panel's top edge follows the
    // pointer.
    pressY_ = lastY_ = event->globalPosition().y();
    pressHeight_ = current_;
    speed_ = 0;
    moveClock_.start();
}

void SlidingTimelinePanel::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    const double y = event->globalPosition().y();
    // Under 4 pixels the press still counts as a tap, and a running animation goes on.
    if (!dragging_ && std::abs(y - pressY_) < 4) return;
    if (!dragging_) animation_->stop();
    dragging_ = true;
    tucked_ = false;
    // The floor of one millisecond avoids dividing by zero when two moves arrive together. Moving
    // up 20 pixels in 10 ms gives 2000 pixels per second.
    const double seconds = std::max(0.001, moveClock_.restart() / 1000.0);
    speed_ = (lastY_ - y) / seconds;  // upward is positive
    lastY_ = y;
    // Measured from the press point rather than step by step, so after overshooting a limit the
    // edge meets the pointer again where it left it.
    setCurrent(stops_.clamp(pressHeight_ + (pressY_ - y)));
    update();
}

void SlidingTimelinePanel::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    pressed_ = false;
    if (!dragging_) {
        // A tap toggles between the lowest stop and mid, or brings a tucked panel back to the
        // lowest.
        moveTo(tucked_ ? stops_.min : stops_.tapped(current_));
        return;
    }
    // A pause before letting go is no fling.
    const double speed = moveClock_.elapsed() > 120 ? 0.0 : speed_;
    moveTo(stops_.released(current_, speed));
    // moveTo has cleared dragging_, so the grip must be repainted in its dimmer shade even if the
    // height stays the same.
    update();
}

}  // namespace vorela
