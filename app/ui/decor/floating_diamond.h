#pragma once

#include "ui/paint/animation_clock.h"

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace vorela {

// A gem picture that floats up and down with a slight tilt and pulse.
// It stays invisible (an empty box of its size) until its start delay has
// passed; then its clock runs forward and back over one period without
// end. With s = sin(pi * value) it is moved down by floatDistance * (s - 0.5),
// turned by tilt * (s - 0.5) rad about its centre and scaled by
// 0.94 + 0.08 s, at its fixed opacity.
//
// The widget is larger than the gem by kOverhang on every side so the
// motion is never clipped; gemRect() is the gem's resting box.
class FloatingDiamond : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString picture;  // resource path, e.g. ":/assets/images/diamond_blue.png"
        int size = 64;
        double floatDistance = 18.0;
        double tilt = 0.1;
        int periodMs = 8000;
        int delayMs = 0;
        double opacity = 1.0;
    };

    struct Pose {
        double dy;
        double angle;  // radians
        double scale;
    };

    static constexpr int kOverhang = 16;

    explicit FloatingDiamond(const Config& config, QWidget* parent = nullptr);

    static Pose poseAt(const Config& config, double value);

    const Config& config() const { return config_; }
    bool hasStarted() const { return started_; }
    QRect gemRect() const;
    paint::AnimationClock* clock() const { return clock_; }

    // Freezes the float at `value` and shows the gem at once (for
    // screenshots and tests).
    void setClockValue(double value);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void begin();
    const QImage& sprite(qreal dpr);

    Config config_;
    paint::AnimationClock* clock_;
    QTimer delay_;
    bool started_ = false;
    QImage source_;
    QImage sprite_;
};

}  // namespace vorela
