#include "ui/decor/animated_neon_background.h"

#include <QPainter>

#include "ui/paint/pooled_paint.h"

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
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] {
        sceneSize_ = size();
        update();
    });
}

void AnimatedNeonBackground::setClockValue(double t) {
    clock_->setClockValue(t);
    field_->setClockValue(t);
    update();
}

void AnimatedNeonBackground::setHaloSource(HaloSource source) {
    haloSource_ = std::move(source);
    if (!haloSource_) painter_.setHalo({});
    update();
}

void AnimatedNeonBackground::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    field_->setGeometry(rect());
    field_->lower();
    if (sceneSize_.isEmpty()) sceneSize_ = size();
    else if (sceneSize_ != size()) settle_.start();
}

void AnimatedNeonBackground::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (sceneSize_.isEmpty()) sceneSize_ = size();
    const double t = clock_->value();
    if (sceneSize_ != size()) {
        // Mid-resize: stretch the layers built for the last settled size.
        p.scale(width() / double(sceneSize_.width()), height() / double(sceneSize_.height()));
        painter_.paint(p, sceneSize_, t);
        return;
    }
    // A frozen clock shows a still (a picture, a test): its ground is made
    // for it at once rather than over the next frames.
    if (clock_->isFrozen()) painter_.groundAtOnceNext();
    const qreal dpr = paint::spriteDpr(p);
    if (haloSource_) painter_.setHalo(haloSource_(NeonScenePainter::haloRatio(dpr)));
    // A screen-sized copy and a few wide blends: painted in bands of rows on
    // the pool's threads at once, from layers made here first.
    painter_.prepare(sceneSize_, dpr, t);
    if (!paint::paintOnPoolThread(
            p, QSizeF(size()), [&](QPainter& lp) { painter_.paint(lp, sceneSize_, t); }, {}, paint::PoolSplit::rows,
            &bands_))
        painter_.paint(p, sceneSize_, t);
}

}  // namespace vorela
