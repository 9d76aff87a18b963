#pragma once

#include <QPixmap>
#include <QWidget>

#include "ui/decor/logo_shine_painter.h"
#include "ui/paint/glow_cache.h"

namespace vorela {

namespace paint {
class AnimationClock;
}

// The brand block at the top of the home screen: the logo in a rounded
// frame, floating and glowing on a slow clock, with "VORELA" below.
class HomeHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClockMs = 4000;
    static constexpr int kLogoHeight = 96;

    explicit HomeHeader(QWidget* parent = nullptr);

    // Raw clock value 0..1..0 and the eased animations derived from it.
    double clockValue() const;
    double floatOffset() const;    // -4..+4 px
    double glowOpacity() const;    // 0.28..0.68
    // Freezes the clock (screenshots, tests).
    void setClockValue(double value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF frameRect() const;

    paint::AnimationClock* clock_;
    QPixmap logo_;
    paint::GlowCache glows_;
    LogoShinePainter shine_;
};

}  // namespace vorela
