/*
 * Runs one gem from its delayed start to its painted pose. showEvent starts the delay timer, or
 * calls begin() at once when there is no delay; begin() sets started_, without which paintEvent
 * draws nothing, and starts the clock. Each clock tick requests a repaint, where poseAt turns the
 * clock value into shift, tilt and scale for the cached sprite.
 */
#include "ui/decor/floating_diamond.h"

#include "ui/paint/glow_cache.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace vorela {

FloatingDiamond::FloatingDiamond(const Config& config, QWidget* parent)
    : QWidget(parent),
      config_(config),
      clock_(new paint::AnimationClock(config.periodMs, paint::AnimationClock::Mode::PingPong, this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFixedSize(sizeHint());
    delay_.setSingleShot(true);
    connect(&delay_, &QTimer::timeout, this, &FloatingDiamond::begin);
    connect(clock_, &paint::AnimationClock::valueChanged, this, qOverload<>(&QWidget::update));
}

// With the default config, value 0 gives s = 0: 9 px up, -0.05 rad and scale 0.94. Value 0.5 gives
// s = 1: 9 px down, +0.05 rad and 1.02. Value 1 is back at the first pose, so one pass of the
// clock is a full down-and-up swing.
FloatingDiamond::Pose FloatingDiamond::poseAt(const Config& config, double value) {
    const double s = std::sin(std::numbers::pi * value);
    return {config.floatDistance * (s - 0.5), config.tilt * (s - 0.5), 0.94 + 0.08 * s};
}

QSize FloatingDiamond::sizeHint() const {
    return QSize(config_.size + 2 * kOverhang, config_.size + 2 * kOverhang);
}

QRect FloatingDiamond::gemRect() const { return QRect(kOverhang, kOverhang, config_.size, config_.size); }

void FloatingDiamond::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A gem that has started once resumes without its delay; one hidden before its start waits the
    // whole delay again.
    if (started_) {
        clock_->start();
    } else if (!delay_.isActive()) {
        if (config_.delayMs <= 0) begin();
        else delay_.start(config_.delayMs);
    }
}

void FloatingDiamond::hideEvent(QHideEvent* event) {
    // A delayed start is dropped when the gem goes away before it.
    delay_.stop();
    clock_->stop();
    QWidget::hideEvent(event);
}

void FloatingDiamond::begin() {
    started_ = true;
    clock_->start();
    update();
}

void FloatingDiamond::setClockValue(double value) {
    delay_.stop();
    started_ = true;
    clock_->setClockValue(value);
    update();
}

// Keeps the unscaled source, so a new pixel ratio scales from the original and not from a scaled
// copy. The result is null when the picture cannot be loaded, and paintEvent then draws nothing.
const QImage& FloatingDiamond::sprite(qreal dpr) {
    if (sprite_.isNull() || sprite_.devicePixelRatio() != dpr) {
        if (source_.isNull()) source_ = QImage(config_.picture);
        if (!source_.isNull()) {
            const int px = static_cast<int>(std::ceil(config_.size * dpr));
            sprite_ = source_.scaled(px, px, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            sprite_.setDevicePixelRatio(dpr);
        }
    }
    return sprite_;
}

void FloatingDiamond::paintEvent(QPaintEvent*) {
    if (!started_) return;
    QPainter p(this);
    const QImage& image = sprite(paint::spriteDpr(p));
    if (image.isNull()) return;
    const Pose pose = poseAt(config_, clock_->value());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(config_.opacity);
    // QRectF gives the true centre; QRect::center() rounds down, for a 64 px gem to 47 instead of
    // 48.
    const QPointF centre = QRectF(gemRect()).center();
    // The shift comes before the rotation, so the gem moves straight up and down whatever its
    // tilt.
    p.translate(centre + QPointF(0, pose.dy));
    p.rotate(pose.angle * 180.0 / std::numbers::pi);
    p.scale(pose.scale, pose.scale);
    const QSizeF logical = image.deviceIndependentSize();
    p.drawImage(QPointF(-logical.width() / 2, -logical.height() / 2), image);
}

}  // namespace vorela
