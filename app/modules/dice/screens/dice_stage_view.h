#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "modules/dice/dice_roll.h"
#include "modules/dice/fling_tracker.h"
#include "modules/dice/screens/dice_die_painter.h"
#include "modules/dice/screens/dice_theater_painter.h"
#include "modules/live_kit/widgets/paint_snapshot.h"
#include "ui/paint/band_balance.h"
#include "ui/paint/glow_cache.h"

namespace vorela {

// What the dice area shows besides the dice themselves: the roll progress
// and the one-shot effects of a result.
struct DiceStageFrame {
    double rollProgress = 0.0;         // p, eased
    double burst = 1.0;                // impact burst run (0..1; 1 = over)
    double cardScale = 1.0;            // result card growth
    double instructionOpacity = 1.0;   // "Toca el dado para girar"
    bool capture = false;              // key colour behind: the theatre stays on the table
};

// The dice area of the play screen: table with its glow, the dice, the
// theatre while rolling, the burst and the result card after it, and the
// instruction line. A drag that ends anywhere in it, or a plain click,
// reports its release velocity.
class DiceStageView : public QWidget {
    Q_OBJECT
public:
    explicit DiceStageView(const DiceRoll& roll, QWidget* parent = nullptr);

    void setFrame(const DiceStageFrame& frame);
    const DiceStageFrame& frame() const { return frame_; }

    // The table inside the view.
    QRectF tableRect() const;
    // Paints one frame into any painter (also used by benchmarks).
    void paintFrame(QPainter& painter, const QSizeF& size);

signals:
    // Pixels per second at release; zero for a click.
    void released(QPointF velocity);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Everything but text: table, dice, theatre or burst.
    void paintScene(QPainter& painter, const QSizeF& size);
    // The result card and the instruction.
    void paintWords(QPainter& painter, const QSizeF& size);
    void paintTable(QPainter& painter, const QRectF& table, const QSizeF& size);
    void paintTableLayer(QPainter& painter, const QRectF& table);
    void paintBurst(QPainter& painter, const QRectF& table);
    void paintResultCard(QPainter& painter, const QRectF& area);
    void paintInstruction(QPainter& painter, const QRectF& area);

    const DiceRoll& roll_;
    DiceStageFrame frame_;
    FlingTracker fling_;
    DiceDiePainter dice_;
    DiceTheaterPainter theater_;
    paint::GlowCache glows_;
    live::PaintSnapshot tableLayer_;
    // The table under the theatre's blackout.
    live::PaintSnapshot theatreBase_;
    QImage tablePicture_;
    QPixmap tableScaled_;
    paint::BandBalance bands_;  // where the frame is cut into bands of rows
};

}  // namespace vorela
