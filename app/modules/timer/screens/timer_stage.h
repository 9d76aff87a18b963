#pragma once

#include <QWidget>

#include "modules/timer/screens/timer_painters.h"

namespace vorela {

// What the ring shows at a moment.
struct TimerStageFrame {
    QString bigText = QStringLiteral("01:00");
    QString status = QStringLiteral("LISTO");
    double progress = 1.0;
    double pulse = 0.0;
    double finish = 0.0;
    bool warning = false;
    bool finished = false;
    bool running = false;
    bool live = false;
};

// The ring with the time and the status word under it: a square of 286 px
// (330 in live mode) that beats gently while warning and after the end.
class TimerStage : public QWidget {
    Q_OBJECT
public:
    explicit TimerStage(QWidget* parent = nullptr);

    void setFrame(const TimerStageFrame& frame);
    const TimerStageFrame& frame() const { return frame_; }
    int side() const { return frame_.live ? 330 : 286; }
    // Paints the stage centred in a box (also used by benchmarks).
    void paintFrame(QPainter& painter, const QRectF& box);

    QSize sizeHint() const override { return {side() + 40, side() + 40}; }
    QSize minimumSizeHint() const override { return {side(), side()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TimerStageFrame frame_;
    TimerRingPainter ring_;
    paint::GlowCache glows_;
};

}  // namespace vorela
