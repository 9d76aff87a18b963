#include "modules/raffle/screens/raffle_machine_painter.h"

#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainter>

#include "modules/raffle/screens/raffle_board_view.h"
#include "modules/raffle/screens/raffle_draw_screen.h"

#include "support/image_difference.h"

namespace vorela {
namespace {

// The machine over a dark canvas, as its view paints it: the box sits
// `at` inside the canvas (at ratio 1.5 an odd logical position is half a
// device pixel).
QImage machineAt(RaffleMachinePainter& machine, const RaffleMachinePainter::Frame& frame, QSizeF box, QPointF at,
                 qreal dpr) {
    QImage image = test::canvas(QSize(520, 600), dpr);
    QPainter p(&image);
    machine.paint(p, QRectF(at, box), frame);
    return image;
}

RaffleMachinePainter::Frame frameWithGlow(double glow) {
    RaffleMachinePainter::Frame frame;
    frame.participants = 12;
    frame.drawing = glow >= 0.5;
    frame.glow = glow;
    frame.lever = glow;
    frame.drumClock = 0.3;
    frame.cageClock = 0.6;
    return frame;
}

// Idle or drawing, the wide glow is kept as one picture of its two lights;
// it looks as the cross-fade does a hair before its end (where each light is
// still blended on its own), and follows the machine's state and size.
TEST(RaffleMachinePainter, SteadyGlowLooksAsTheCrossFadeEndsAndFollowsStateAndSize) {
    RaffleMachinePainter kept;
    kept.setMotionCount(12);
    const struct {
        qreal dpr;
        QPointF at;
        QSizeF box;
        double glow;
    } cases[] = {
        {1.5, {121, 120}, {270, 350}, 1.0},
        {1.5, {121, 119}, {270, 350}, 0.0},
        {1.0, {120, 121}, {231, 300}, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dpr " << c.dpr << " at " << c.at.x() << "," << c.at.y() << " glow "
                                        << c.glow);
        const QImage steady = machineAt(kept, frameWithGlow(c.glow), c.box, c.at, c.dpr);
        RaffleMachinePainter fresh;
        fresh.setMotionCount(12);
        RaffleMachinePainter::Frame fading = frameWithGlow(c.glow);
        fading.glow = c.glow == 1 ? 1 - 1e-9 : 1e-9;
        const QImage separate = machineAt(fresh, fading, c.box, c.at, c.dpr);
        EXPECT_LE(test::largestChannelDifference(steady, separate), 2);
    }
}

// The counts' pills are kept as a picture over the moving scenery: it looks
// as painting them in place, and follows new counts and a new width.
TEST(RaffleStatsRow, KeptPillsLookAsPaintedInPlaceAndFollowTheCounts) {
    RaffleStatsRow row;
    const struct {
        qreal dpr;
        int width, active, eliminated;
    } cases[] = {{1.5, 420, 40, 0}, {1.5, 420, 39, 1}, {1.5, 500, 39, 1}, {1.0, 500, 2, 38}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dpr " << c.dpr << " width " << c.width << " counts " << c.active << "/"
                                        << c.eliminated);
        row.resize(c.width, row.height());
        row.setCounts(c.active, c.eliminated);
        const auto scenery = [&] {
            QImage image = test::canvas(QSize(c.width + 20, row.height() + 20), c.dpr);
            QPainter p(&image);
            QLinearGradient g(0, 0, c.width, row.height());
            g.setColorAt(0, QColor(120, 20, 90));
            g.setColorAt(1, QColor(10, 160, 200));
            p.fillRect(image.rect(), g);
            return image;
        };
        QImage kept = scenery();
        row.render(&kept, QPoint(7, 9), QRegion(), QWidget::RenderFlags());
        QImage inPlace = scenery();
        {
            QPainter p(&inPlace);
            p.translate(7, 9);
            p.setClipRect(row.rect());  // as the widget is
            row.paintPills(p);
        }
        EXPECT_LE(test::largestChannelDifference(kept, inPlace), 2);
    }
}

// The board's tile frames are copied in bands of rows on the pool's threads
// when it is painted into a picture; into a pixmap it paints in place. Both
// look the same, for active, eliminated and finalist tiles, at ratios 1 and
// 1.5.
TEST(RaffleBoardView, FramesCopiedInBandsLookAsPaintedInPlace) {
    RaffleBoardView board;
    for (const bool finalRound : {false, true}) {
        board.setBoard(finalRound ? QStringList{"Ana", "Luis"} : QStringList{"Ana", "Luis", "Eva", "Sol"},
                       {"Juan", "Marta"}, finalRound);
        board.resize(420, board.heightForWidth(420));
        for (const qreal dpr : {1.0, 1.5}) {
            SCOPED_TRACE(testing::Message() << "final " << finalRound << " dpr " << dpr);
            QImage banded = test::canvas(board.size(), dpr);
            board.render(&banded, QPoint(), QRegion(), QWidget::RenderFlags());
            QPixmap inPlace(board.size() * dpr);
            inPlace.setDevicePixelRatio(dpr);
            inPlace.fill(QColor(20, 40, 60));
            board.render(&inPlace, QPoint(), QRegion(), QWidget::RenderFlags());
            EXPECT_LE(test::largestChannelDifference(banded, inPlace.toImage().convertToFormat(banded.format())), 1);
        }
    }
}

}  // namespace
}  // namespace vorela
