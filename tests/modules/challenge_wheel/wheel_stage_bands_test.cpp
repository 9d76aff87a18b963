#include <gtest/gtest.h>

#include <QPainter>

#include "modules/challenge_wheel/screens/wheel_scene_painter.h"
#include "support/image_difference.h"
#include "ui/paint/pooled_paint.h"

namespace vorela {
namespace {

// The spin screen paints its stage in bands of rows on several threads at
// once. Each band must look as the whole stage painted in place: no seam
// where two bands meet, no picture built by two threads at once. Idle and
// spinning, with the particle burst and in capture mode, at ratios 1 and
// 1.5, with the stage on half device pixels.
TEST(WheelStage, PaintedInBandsLooksAsPaintedInPlace) {
    const struct {
        const char* name;
        WheelScenePainter::Frame frame;
        qreal dpr;
    } frames[] = {
        {"idle", {0.4, false, 0.2, 0.7, 0, false}, 1.0},
        {"spinning with burst", {2.1, true, 0.55, 0.15, 0.4, false}, 1.5},
        {"capture", {5.0, true, 0.9, 0.4, 0, true}, 1.5},
    };
    const QSizeF area(600, 520);
    for (const auto& f : frames) {
        const qreal dpr = f.dpr;
        {
            SCOPED_TRACE(testing::Message() << f.name << " dpr " << dpr);
            WheelScenePainter scene;
            scene.setOptions({QStringLiteral("Baila"), QStringLiteral("Canta"), QStringLiteral("Reto"),
                              QStringLiteral("Cuenta un chiste"), QStringLiteral("Imita")});
            const QPointF centre(300.5, 260);
            const double scale = 1.3;
            const QColor under(12, 10, 40);
            QImage inPlace = test::canvas(QSize(640, 560), dpr, under);
            {
                QPainter p(&inPlace);
                p.translate(13, 7);
                scene.paint(p, centre, scale, f.frame);
            }
            // A fresh painter: nothing built before the bands run but what
            // prepare builds.
            WheelScenePainter banded;
            banded.setOptions(scene.options());
            QImage inBands = test::canvas(QSize(640, 560), dpr, under);
            {
                QPainter p(&inBands);
                p.translate(13, 7);
                banded.prepare(scale, dpr, f.frame);
                EXPECT_TRUE(paint::paintOnPoolThread(
                    p, area, [&](QPainter& lp) { banded.paint(lp, centre, scale, f.frame); }, {},
                    paint::PoolSplit::rows));
            }
            // A widget's painting ends at its edges; the wide glows would
            // reach past them on the canvas.
            const QRect widget = QRectF(QPointF(13, 7) * dpr, area * dpr).toAlignedRect();
            EXPECT_LE(test::largestChannelDifference(inPlace.copy(widget), inBands.copy(widget)), 2);
        }
    }
}

// The portal's rings are not painted where the frame's opaque ring covers
// them. The stage must look the same as when they are painted whole: idle,
// spinning with the burst, in capture mode and with no options, at ratios 1
// and 1.5, with the stage bobbing up and down.
TEST(WheelStage, LeavingOutWhatTheFrameHidesLooksTheSame) {
    const struct {
        const char* name;
        WheelScenePainter::Frame frame;
        qreal dpr;
        bool options;
    } frames[] = {
        {"idle", {0.4, false, 0.2, 0.25, 0, false}, 1.0, true},
        {"spinning with burst", {2.1, true, 0.55, 0.75, 0.4, false}, 1.5, true},
        {"capture", {5.0, true, 0.9, 0.4, 0, true}, 1.5, true},
        {"no options", {0, false, 0.3, 0.6, 0, false}, 1.5, false},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.name);
        const auto render = [&](bool skip) {
            WheelScenePainter scene;
            if (f.options)
                scene.setOptions({QStringLiteral("Baila"), QStringLiteral("Canta"), QStringLiteral("Reto"),
                                  QStringLiteral("Cuenta un chiste"), QStringLiteral("Imita"), QStringLiteral("Salta"),
                                  QStringLiteral("Grita")});
            scene.setSkipsHidden(skip);
            QImage image = test::canvas(QSize(600, 560), f.dpr, QColor(12, 10, 40));
            QPainter p(&image);
            scene.paint(p, QPointF(300.5, 270), 1.4, f.frame);
            return image;
        };
        const QImage skipping = render(true), whole = render(false);
        // The rings are cut where the frame hides them: Qt steps their
        // filtered fetch from where each span starts, which moves a level or
        // two of what shows.
        EXPECT_LE(test::largestChannelDifference(skipping, whole), 2);
    }
}

}  // namespace
}  // namespace vorela
