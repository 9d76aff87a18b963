#pragma once

#include "ui/decor/diamond_field.h"
#include "ui/decor/neon_scene_painter.h"
#include "ui/paint/animation_clock.h"
#include "ui/paint/band_balance.h"

#include <QTimer>
#include <QWidget>

#include <functional>

namespace vorela {

// The animated neon backdrop of the live-tool screens: the background
// picture under a night overlay, the neon painting on an 18-second clock and
// the floating gems. Screens place their content on top of it (as children
// or siblings); the backdrop takes no input of its own.
// The clock runs while the widget is shown and stops when it is hidden.
class AnimatedNeonBackground : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPeriodMs = 18000;

    explicit AnimatedNeonBackground(QWidget* parent = nullptr, double overlayOpacity = 0.74);

    double overlayOpacity() const { return overlayOpacity_; }
    paint::AnimationClock* clock() const { return clock_; }
    DiamondField* diamondField() const { return field_; }

    // The size the scene's layers are built for. While the widget is being
    // resized the old layers are stretched; they are rebuilt once the size
    // has stayed put for kSettleMs.
    QSize sceneSize() const { return sceneSize_; }
    static constexpr int kSettleMs = 150;

    // Freezes the neon painting at clock value t and the gems at the same
    // value (for screenshots and tests).
    void setClockValue(double t);

    // Where the still glow a screen lays over the backdrop comes from: asked
    // before every frame for a picture at the given pixel ratio (the halo
    // ratio of the device's), placed in this widget's coordinates. It is
    // painted under the beams, sparks, stars and gems.
    using HaloSource = std::function<NeonScenePainter::Halo(qreal ratio)>;
    void setHaloSource(HaloSource source);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double overlayOpacity_;
    NeonScenePainter painter_;
    paint::AnimationClock* clock_;
    DiamondField* field_;
    QTimer settle_;
    QSize sceneSize_;
    paint::BandBalance bands_;  // where the frame is cut into bands of rows
    HaloSource haloSource_;
};

}  // namespace vorela
