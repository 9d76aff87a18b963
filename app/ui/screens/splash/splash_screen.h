#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <functional>

#include "ui/navigation/screen.h"

namespace vorela {

namespace paint {
class AnimationClock;
}

// The first screen: the splash picture fading and settling in, two pulsing
// glows, a sweeping shine band and a vignette. After 3400 ms it replaces
// itself by the home screen.
class SplashScreen : public Screen {
    Q_OBJECT
public:
    static constexpr int kIntroMs = 1100;
    static constexpr int kPulseMs = 1800;
    static constexpr int kShineMs = 2400;
    static constexpr int kNavigationDelayMs = 3400;
    static constexpr QRgb kBackground = 0xFF02020B;

    explicit SplashScreen(QWidget* parent = nullptr);
    ~SplashScreen() override;

    // Starts the one-shot timer that replaces the splash by the next screen
    // (the home screen unless setNextScreenFactory says otherwise).
    void scheduleNavigation();
    bool isNavigationPending() const { return navigationTimer_.isActive(); }
    void setNextScreenFactory(std::function<Screen*()> factory) { nextScreen_ = std::move(factory); }

    // Freezes the animation at fixed clock values (0..1), e.g. for
    // screenshots. The navigation timer is not affected.
    void setClockValues(double intro, double pulse, double shine);
    bool clocksRunning() const;

    // Derived animation values.
    double introValue() const { return intro_; }
    double pulseValue() const { return pulse_; }
    double shineValue() const { return shine_; }
    double fadeOpacity() const;
    double pictureScale() const;
    double glowOpacity() const;

    // Renders one frame at the widget's size (also used by the benchmark).
    void paintFrame(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveStack() override;

private:
    void onTick(double elapsedMs);
    void navigateToHome();
    void rebuildLayers();
    void buildShownLayers();

    paint::AnimationClock* clock_;
    QTimer navigationTimer_;
    std::function<Screen*()> nextScreen_;
    double intro_ = 0.0;
    double pulse_ = 0.0;
    double shine_ = 0.0;

    // Layers built once per size; per frame only their placement changes.
    QImage source_;     // the splash picture as embedded (prepared: no decoding)
    QPixmap picture_;   // the splash picture, covering the screen (built when first shown)
    QPixmap glow_;      // both edge glows at full strength (built when first shown)
    QPixmap band_;      // the unrotated shine band
    QPixmap vignette_;
    QSize layerSize_;
};

}  // namespace vorela
