#include "ui/paint/pooled_paint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <mutex>
#include <utility>

#include "modules/hangman/screens/hangman_stage_panel.h"
#include "support/image_difference.h"
#include "ui/paint/band_balance.h"
#include "ui/kit/text_block.h"

namespace vorela {
namespace {

// A window-like picture with something to blend over.
QImage window(QSize logical, qreal dpr) {
    QImage image(logical * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    QPainter p(&image);
    QLinearGradient g(0, 0, logical.width(), logical.height());
    g.setColorAt(0, QColor(7, 7, 26));
    g.setColorAt(1, QColor(120, 60, 160));
    p.fillRect(QRect(QPoint(), logical), g);
    return image;
}

// Large fills of every kind Qt would split over its threads: an
// antialiased rotated path with a gradient, an additive light, a turned
// picture; then text.
void scene(QPainter& p, const QSizeF& area) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath blob;
    blob.addRoundedRect(QRectF(20, 15, area.width() - 40, area.height() - 30), 26, 26);
    p.save();
    p.translate(area.width() / 2, area.height() / 2);
    p.rotate(2.3);
    p.translate(-area.width() / 2, -area.height() / 2);
    QLinearGradient fill(0, 0, area.width(), area.height());
    fill.setColorAt(0, QColor(178, 250, 255, 200));
    fill.setColorAt(1, QColor(17, 28, 85, 220));
    p.fillPath(blob, fill);
    p.setPen(QPen(QColor(255, 255, 255, 220), 4));
    p.drawPath(blob);
    QImage picture(90, 70, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(255, 47, 175, 160));
    p.drawImage(QRectF(60, 40, 180, 140), picture);
    p.restore();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    QRadialGradient light(QPointF(area.width() * 0.6, area.height() * 0.4), area.width() * 0.4);
    light.setColorAt(0, QColor(0, 200, 255, 90));
    light.setColorAt(1, Qt::transparent);
    p.fillRect(QRectF(QPointF(), area), light);
    p.restore();
}

void words(QPainter& p, const QSizeF& area) {
    p.setFont(robotoFont(34, QFont::Black));
    p.setPen(QColor(255, 82, 82, 210));
    p.drawText(QRectF(QPointF(), area), Qt::AlignCenter, QStringLiteral("FALLÓ"));
}

// Painted on a pool thread into a copy of the window, the frame is what
// painting it in place gives, additive blending included, wherever the
// widget sits (half device pixels at ratio 1.5) and whatever is under it.
// Whole or in bands of rows painted at once, and when clipped (painted
// into a copy and copied back within the clip).
TEST(PooledPaint, GivesWhatPaintingInPlaceGives) {
    const struct {
        qreal dpr;
        QPointF at;
    } cases[] = {{1.0, {10, 6}}, {1.5, {10, 6}}, {1.5, {13, 7}}, {2.0, {3, 9}}};
    const QSizeF area(320, 230);
    const QRectF clip(40, 25, 150, 97);
    for (const auto& c : cases) {
        for (const paint::PoolSplit split : {paint::PoolSplit::whole, paint::PoolSplit::rows}) {
            for (const bool clipped : {false, true}) {
                SCOPED_TRACE(testing::Message() << "dpr " << c.dpr << " at " << c.at.x() << "," << c.at.y()
                                                << (split == paint::PoolSplit::rows ? " in rows" : " whole")
                                                << (clipped ? " clipped" : ""));
                QImage inPlace = window(QSize(350, 250), c.dpr);
                {
                    QPainter p(&inPlace);
                    p.translate(c.at);
                    if (clipped) p.setClipRect(clip);
                    scene(p, area);
                    words(p, area);
                }
                QImage pooled = window(QSize(350, 250), c.dpr);
                {
                    QPainter p(&pooled);
                    p.translate(c.at);
                    if (clipped) p.setClipRect(clip);
                    EXPECT_TRUE(paint::paintOnPoolThread(
                        p, area, [&](QPainter& lp) { scene(lp, area); }, [&](QPainter& lp) { words(lp, area); },
                        split));
                }
                // Qt steps a gradient or a turned picture along each span
                // from where the span starts: a clip or a band edge moves
                // that start, by a level or two at most.
                EXPECT_LE(test::largestChannelDifference(inPlace, pooled), 2);
            }
        }
    }
}

// A frame whose lower bands are slow is cut, frame after frame, to give
// the first band more rows; cut there it still looks as painted in place.
TEST(PooledPaint, BandsCutUnevenlyLookAsPaintedInPlace) {
    const qreal dpr = 1.5;
    const QPointF at(13, 7);
    const QSizeF area(320, 230);
    QImage inPlace = window(QSize(350, 250), dpr);
    {
        QPainter p(&inPlace);
        p.translate(at);
        scene(p, area);
    }
    paint::BandBalance balance;
    QImage banded;
    std::mutex mutex;
    int firstBandRows = 0;
    for (int frame = 0; frame < 8; ++frame) {
        banded = window(QSize(350, 250), dpr);
        QPainter p(&banded);
        p.translate(at);
        EXPECT_TRUE(paint::paintOnPoolThread(
            p, area,
            [&](QPainter& lp) {
                // Every band but the first starts below the widget's top.
                if (lp.deviceTransform().dy() < -2) {
                    QThread::msleep(4);
                } else {
                    const std::lock_guard lock(mutex);
                    firstBandRows = lp.device()->height();
                }
                scene(lp, area);
            },
            {}, paint::PoolSplit::rows, &balance));
    }
    const int bands = std::min(QThreadPool::globalInstance()->maxThreadCount(), 8);
    if (bands > 1) {
        EXPECT_GT(firstBandRows, 1.3 * 345 / bands);
    }
    EXPECT_LE(test::largestChannelDifference(inPlace, banded), 2);
}

// Paints `scene` in bands of rows into `image` and tells on how many bands
// the calling thread painted; it calls `paintingHere` before each.
int bandsPaintedHere(QImage& image, const QSizeF& area, const std::function<void()>& paintingHere = {}) {
    std::atomic<int> here = 0;
    QPainter p(&image);
    EXPECT_TRUE(paint::paintOnPoolThread(
        p, area,
        [&](QPainter& lp) {
            if (QThread::currentThread() == qApp->thread()) {
                ++here;
                if (paintingHere) paintingHere();
            }
            scene(lp, area);
        },
        {}, paint::PoolSplit::rows));
    return here;
}

// Widget after widget, frame after frame, the bands are painted on the
// pool's threads, though the threads that painted the last bands are still
// winding up when the next are handed out.
TEST(PooledPaint, BandsFollowingBandsArePaintedOnThePool) {
    QImage image = window(QSize(270, 200), 1.0);
    int here = 0;
    for (int frame = 0; frame < 60; ++frame) here += bandsPaintedHere(image, QSizeF(250, 190));
    // Handed out as soon as the last bands finish, about a third of them
    // would find no thread free; on a busy machine a thread may still now
    // and then not wind up in time.
    EXPECT_LE(here, 12);
}

// While every pool thread is held by other work, the bands are painted on
// the calling thread, as they would be in place.
TEST(PooledPaint, BandsArePaintedHereWhenThePoolIsBusy) {
    const QSizeF area(250, 190);
    QImage inPlace = window(QSize(270, 200), 1.0);
    {
        QPainter p(&inPlace);
        scene(p, area);
    }
    QImage banded = window(QSize(270, 200), 1.0);
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    QSemaphore holding;
    QSemaphore hold;
    for (int i = 0; i < threads; ++i)
        pool->start([&] {
            holding.release();
            hold.acquire();
        });
    holding.acquire(threads);
    // Qt hands parts of the fills painted here to the pool: the other work
    // ends once the bands are given up on.
    const int here = bandsPaintedHere(banded, area, [&] { hold.release(threads); });
    EXPECT_EQ(here, std::min(threads, 8));
    EXPECT_LE(test::largestChannelDifference(inPlace, banded), 2);
}

// The stage rendered into a window at `at`, and painted in place there.
std::pair<QImage, QImage> renderedAndInPlace(HangmanStagePanel& panel, QPoint at, qreal dpr) {
    QImage rendered = window(panel.size() + QSize(20, 30), dpr);
    panel.render(&rendered, at, QRegion(), QWidget::RenderFlags());
    QImage inPlace = window(panel.size() + QSize(20, 30), dpr);
    QPainter p(&inPlace);
    p.translate(at);
    panel.paintFrame(p, QSizeF(panel.size()));
    return {rendered, inPlace};
}

// The hangman stage paints its frames on a pool thread; they look as when
// painted in place: mid-game with the flash, lost and panicking (every
// part red, gallows and rope), won with the banner, at ratios 1 and 1.5.
TEST(PooledPaint, HangmanStageLooksAsPaintedInPlace) {
    const struct {
        const char* name;
        int wrong;
        bool lost;
        HangmanGame::Verdict verdict;
        bool over;
        double life;
    } states[] = {
        {"mid-game", 5, false, HangmanGame::Verdict::wrong, false, 0.6},
        {"lost", 9, true, HangmanGame::Verdict::wrong, true, 0.3},
        {"won", 3, false, HangmanGame::Verdict::correct, true, 0.12},
    };
    const QSize size(560, 340);
    for (const auto& s : states) {
        for (const qreal dpr : {1.0, 1.5}) {
            SCOPED_TRACE(testing::Message() << s.name << " dpr " << dpr);
            HangmanStagePanel panel;
            panel.resize(size);
            panel.setWrongGuesses(s.wrong, s.lost);
            panel.replayFeedback(s.verdict);
            panel.showResult(s.over, !s.lost, QStringLiteral("MONTAÑA"));
            panel.freeze(s.life, 0.3, 0.5);
            // On whole device pixels: the figure's glows are copied to whole
            // device pixels, counted from the widget's corner in place and
            // from the copy's corner here, so at half pixels they would
            // land a pixel apart.
            const auto [rendered, inPlace] = renderedAndInPlace(panel, QPoint(8, 12), dpr);
            // A glow reaching past the panel's top is cut at the widget's
            // edge in a window, not on this larger canvas: a few levels there.
            EXPECT_LE(test::largestChannelDifference(rendered, inPlace), 4);

        }
    }
}

// At half a device pixel (an odd position at ratio 1.5) the window clips
// the stage to the whole pixels within it; painted there straight into the
// window, it looks as painted in place inside them.
TEST(PooledPaint, HangmanStageAtHalfPixelsLooksAsPaintedInPlace) {
    const QSize size(560, 340);
    const qreal dpr = 1.5;
    HangmanStagePanel panel;
    panel.resize(size);
    panel.setWrongGuesses(7, false);
    panel.replayFeedback(HangmanGame::Verdict::wrong);
    panel.freeze(0.6, 0.3, 0.5);
    const QPoint at(8, 7);
    const auto [rendered, inPlace] = renderedAndInPlace(panel, at, dpr);
    const QRect inside = QRectF(QPointF(at) * dpr, QSizeF(size) * dpr).toRect().adjusted(1, 1, -1, -1);
    EXPECT_LE(test::largestChannelDifference(rendered.copy(inside), inPlace.copy(inside)), 4);
}

}  // namespace
}  // namespace vorela
