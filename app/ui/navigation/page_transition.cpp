/*
 * Plays a page change as two still pictures blended over the parent widget. Starting stores both
 * pictures and covers the parent, each animation step requests a repaint, and painting derives
 * opacity and offset from the eased progress. Reaching the end hides the cover and drops the
 * pictures.
 */
#include "ui/navigation/page_transition.h"

#include <QPainter>
#include <QVariantAnimation>

#include "core/theme/palette.h"

namespace vorela {

namespace {
constexpr double kGlide = 48.0;  // px the moving page travels
}  // namespace

PageTransition::PageTransition(QWidget* parent) : QWidget(parent), animation_(new QVariantAnimation(this)) {
    hide();
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Runs when the animation reaches its end; a stop() partway, as in start(), does not come here
    // and leaves the pictures alone.
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        hide();
        from_ = {};
        to_ = {};
    });
}

void PageTransition::start(QPixmap from, QPixmap to, Kind kind, int durationMs) {
    animation_->stop();
    from_ = std::move(from);
    to_ = std::move(to);
    kind_ = kind;
    animation_->setDuration(durationMs);
    animation_->setEasingCurve(kind == Kind::Fade ? QEasingCurve::InOutQuad : QEasingCurve::OutCubic);
    setGeometry(parentWidget()->rect());
    show();
    raise();
    animation_->start();
}

bool PageTransition::isRunning() const { return animation_->state() == QAbstractAnimation::Running; }

void PageTransition::finish() {
    // Moving to the last millisecond ends the animation, so the finished handler set in the
    // constructor does the clean-up.
    if (isRunning()) animation_->setCurrentTime(animation_->duration());
}

void PageTransition::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette::color(palette::night));
    const double t = animation_->currentValue().toDouble();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    switch (kind_) {
    case Kind::Fade:
        p.drawPixmap(0, 0, from_);
        p.setOpacity(t);
        p.drawPixmap(0, 0, to_);
        break;
    case Kind::Forward:
        // The new page fades in over the old one while gliding in from
        // the right.
        p.drawPixmap(0, 0, from_);
        // Halfway, with t at 0.5, the new page is half opaque and 24 px right of its final place.
        p.setOpacity(t);
        p.drawPixmap(QPointF(kGlide * (1.0 - t), 0), to_);
        break;
    case Kind::Back:
        // The closing page fades out while gliding away to the right.
        p.drawPixmap(0, 0, to_);
        p.setOpacity(1.0 - t);
        p.drawPixmap(QPointF(kGlide * t, 0), from_);
        break;
    }
}

}  // namespace vorela
