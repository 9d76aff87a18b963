#pragma once

#include "ui/paint/animation_clock.h"

#include <QImage>
#include <QWidget>

namespace vorela {

// The brand word "VORELA" in a faint glowing pill, fading in and out on a
// 6-second clock: through an ease-in-out curve, then by weight fade in (20),
// hold (40), fade out (20) and stay hidden (20). The pill with its text and
// glows is drawn once into a picture; a frame only fades it.
class FadingBrandText : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPeriodMs = 6000;

    explicit FadingBrandText(QWidget* parent = nullptr);

    // Opacity of the label at clock value t in 0..1.
    static double opacityAt(double t);

    paint::AnimationClock* clock() const { return clock_; }
    void setClockValue(double t) { clock_->setClockValue(t); }

    // Paints the label's frame at clock value t with its pill centred in
    // `area` (used by paintEvent and the benchmark).
    void paintFrame(QPainter& painter, const QRectF& area, double t);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF pillSize() const;
    QImage buildSprite(qreal dpr) const;

    paint::AnimationClock* clock_;
    QImage sprite_;
};

}  // namespace vorela
