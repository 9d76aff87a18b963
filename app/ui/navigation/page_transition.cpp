#include "ui/navigation/page_transition.h"

#include <QPainter>
#include <QVariantAnimation>

#include "core/theme/palette.h"

namespace vorela {

PageTransition::PageTransition(QWidget* parent) : QWidget(parent), animation_(new QVariantAnimation(this)) {
    hide();
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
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
    if (isRunning()) animation_->setCurrentTime(animation_->duration());
}

void PageTransition::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette::color(palette::night));
    const double t = animation_->currentValue().toDouble();
    const double w = width();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    switch (kind_) {
    case Kind::Fade:
        p.drawPixmap(0, 0, from_);
        p.setOpacity(t);
        p.drawPixmap(0, 0, to_);
        break;
    case Kind::Forward:
        // The old page drifts left and dims; the new one slides in from the right.
        p.drawPixmap(QPointF(-0.08 * w * t, 0), from_);
        p.fillRect(rect(), QColor(0, 0, 0, int(90 * t)));
        p.setOpacity(t);
        p.drawPixmap(QPointF(0.12 * w * (1.0 - t), 0), to_);
        break;
    case Kind::Back:
        p.drawPixmap(QPointF(-0.08 * w * (1.0 - t), 0), to_);
        p.fillRect(rect(), QColor(0, 0, 0, int(90 * (1.0 - t))));
        p.setOpacity(1.0 - t);
        p.drawPixmap(QPointF(0.12 * w * t, 0), from_);
        break;
    }
}

}  // namespace vorela
