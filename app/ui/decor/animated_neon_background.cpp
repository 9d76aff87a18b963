#include "ui/decor/animated_neon_background.h"

#include <QPainter>

namespace vorela {

AnimatedNeonBackground::AnimatedNeonBackground(QWidget* parent, double overlayOpacity)
    : QWidget(parent),
      overlayOpacity_(overlayOpacity),
      painter_(overlayOpacity),
      clock_(new paint::AnimationClock(kPeriodMs, paint::AnimationClock::Mode::Repeat, this)),
      field_(new DiamondField(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    field_->lower();  // beneath any content a screen adds on top
    clock_->attachTo(this);
    connect(clock_, &paint::AnimationClock::valueChanged, this, qOverload<>(&QWidget::update));
}

void AnimatedNeonBackground::setClockValue(double t) {
    clock_->setClockValue(t);
    field_->setClockValue(t);
    update();
}

void AnimatedNeonBackground::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    field_->setGeometry(rect());
    field_->lower();
}

void AnimatedNeonBackground::paintEvent(QPaintEvent*) {
    QPainter p(this);
    painter_.paint(p, size(), clock_->value());
}

}  // namespace vorela
