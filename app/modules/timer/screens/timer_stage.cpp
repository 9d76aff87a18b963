/*
 * Draws the timer's centre picture from one TimerStageFrame, a plain snapshot of texts, progress
 * and animation phases. setFrame() stores the snapshot and schedules a repaint; paintEvent() then
 * hands the widget's rectangle to paintFrame(), which works in coordinates centred on the box. It
 * paints from back to front: ring, glows behind the digits, the digits, then the status word. One
 * beat factor drives them all, so they swell together.
 */
#include "modules/timer/screens/timer_stage.h"

#include <QPainter>

#include <cmath>
#include <numbers>

#include "core/theme/palette.h"
#include "ui/kit/text_block.h"

namespace vorela {

TimerStage::TimerStage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("timerStage"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TimerStage::setFrame(const TimerStageFrame& frame) {
    // Compared before frame_ is overwritten, because side() reads frame_.live: a switch moves the
    // size hints between 286 and 330, and the layout has to be told.
    const bool resized = frame.live != frame_.live;
    frame_ = frame;
    if (resized) updateGeometry();
    update();
}

void TimerStage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintFrame(p, QRectF(rect()));
}

void TimerStage::paintFrame(QPainter& p, const QRectF& box) {
    constexpr double kPi = std::numbers::pi;
    const TimerStageFrame& f = frame_;
    // As large as it may be, but never larger than the room it has.
    const double edge = std::min<double>(side(), std::min(box.width(), box.height()));
    // While warning, a pulse of 0.5 gives the peak of 1.018. After the end, abs() folds the sine
    // into three swells as finish runs from 0 to 1, each up to 1.035, and the scale is back at 1
    // when finish reaches 1.
    double scale = 1.0;
    if (f.warning && !f.finished) scale += 0.018 * std::sin(kPi * f.pulse);
    if (f.finished) scale += 0.035 * std::abs(std::sin(3 * kPi * f.finish));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(box.center());
    const QRectF square(-edge / 2, -edge / 2, edge, edge);
    const bool alarm = f.warning || f.finished;
    ring_.paint(p, square, scale, f.progress, f.pulse, alarm, f.running);

    // The time (or "TIEMPO"), glowing.
    QFont big = robotoFont(f.live ? 72 : 58, QFont::Black);
    big.setLetterSpacing(QFont::AbsoluteSpacing, f.finished ? 2.4 : 1.0);
    const QFontMetricsF metrics(big);
    // With an edge of 286 this is about 204 px. Wider text, such as a time with hours, gets its
    // font reduced in proportion, but not below 12 px.
    const double maxWidth = 0.85 * 2 * 0.42 * edge;  // inside the ring
    if (metrics.horizontalAdvance(f.bigText) > maxWidth)
        big.setPixelSize(std::max(12, int(big.pixelSize() * maxWidth / metrics.horizontalAdvance(f.bigText))));
    // Measured again since the font may have shrunk; the glow and text boxes below follow the
    // final size.
    const QFontMetricsF fitted(big);
    const double textWidth = fitted.horizontalAdvance(f.bigText);
    // The glows grow with the beat as pictures kept per step of the scale,
    // placed at the exact scale and copied one to one.
    const double kept = TimerRingPainter::spriteScale(scale);
    const QSizeF glowSize(textWidth * kept, fitted.height() * 0.55 * kept);
    const QPointF glowCentre = QPointF(0, -fitted.height() * 0.275) * scale;
    const QRectF glowBox(glowCentre - QPointF(glowSize.width() / 2, glowSize.height() / 2), glowSize);
    glows_.drawRoundedRectGlow(p, glowBox, 10 * kept, palette::color(alarm ? palette::brightRed : palette::cyan),
                               24 * kept, 0, 0.5);
    glows_.drawRoundedRectGlow(p, glowBox, 10 * kept, palette::color(palette::brandPink), 30 * kept, 0, 0.25);
    // Scaling starts only here: the ring and glows above already had the factor applied to their
    // own sizes and would otherwise grow twice.
    p.scale(scale, scale);
    p.setFont(big);
    p.setPen(f.warning && !f.finished ? palette::color(palette::brightRed) : QColor(Qt::white));
    const QRectF bigRect(-edge / 2, -fitted.height() * 0.85, edge, fitted.height());
    p.drawText(bigRect, Qt::AlignCenter, f.bigText);

    // "FINALIZADO" or the status word.
    QFont status = robotoFont(f.finished ? 28 : 13, QFont::Black);
    status.setLetterSpacing(QFont::AbsoluteSpacing, f.finished ? 2.0 : 2.1);
    p.setFont(status);
    if (f.finished) p.setPen(Qt::white);
    else p.setPen(f.running ? palette::color(palette::brandPink) : palette::color(palette::lavender));
    p.drawText(QRectF(-edge / 2, bigRect.bottom() + 2, edge, f.finished ? 36 : 20), Qt::AlignCenter,
               f.finished ? QStringLiteral("FINALIZADO") : f.status);
    p.restore();
}

}  // namespace vorela
