#include "ui/screens/splash/splash_screen.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegion>
#include <QtMath>
#include <cmath>

#include "core/theme/palette.h"
#include "ui/kit/picture_cover.h"
#include "ui/paint/animation_clock.h"
#include "ui/paint/blur.h"
#include "ui/paint/prepared_picture.h"
#include "ui/screens/home/home_screen.h"

namespace vorela {

namespace {

constexpr QRgb kGlowBlue = 0xFF1A7CFF;
constexpr QRgb kGlowPink = 0xFFFF1CCB;
constexpr QRgb kShineCyan = 0xFF1EDCFF;
constexpr QRgb kShinePink = 0xFFFF28D7;
constexpr double kBandWidth = 100.0;
// How far the wider glow reaches in from the edges (spread + 3 sigma).
constexpr double kGlowReach = 1 + 3 * (0.57735 * 42 + 0.5) + 2;

// A soft light hugging the inside of the frame, like an inset box shadow:
// full colour at the edge, solid for `spread` pixels, then the Gaussian
// falloff of the `blur` radius. Each edge is one gradient strip; painted
// over each other in the same colour they combine at the corners exactly
// as the two falloffs multiply.
void paintEdgeGlow(QPainter& p, const QRectF& box, const QColor& color, double blur, double spread) {
    const double sigma = paint::sigmaForBlurRadius(blur);
    const double reach = spread + 3 * sigma;
    QGradientStops stops;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
        const double d = reach * i / kSteps;
        const double strength = 0.5 * std::erfc((d - spread) / (sigma * M_SQRT2));
        QColor c = color;
        c.setAlphaF(float(color.alphaF() * (i == kSteps ? 0.0 : strength)));
        stops.append({double(i) / kSteps, c});
    }
    const auto strip = [&](QPointF from, QPointF to, const QRectF& area) {
        QLinearGradient g(from, to);
        g.setStops(stops);
        p.fillRect(area, g);
    };
    strip(box.topLeft(), box.topLeft() + QPointF(reach, 0), QRectF(box.left(), box.top(), reach, box.height()));
    strip(box.topRight(), box.topRight() - QPointF(reach, 0), QRectF(box.right() - reach, box.top(), reach, box.height()));
    strip(box.topLeft(), box.topLeft() + QPointF(0, reach), QRectF(box.left(), box.top(), box.width(), reach));
    strip(box.bottomLeft(), box.bottomLeft() - QPointF(0, reach), QRectF(box.left(), box.bottom() - reach, box.width(), reach));
}

// Shown when the splash picture is missing: a dark brand gradient with the
// name in the middle.
void paintSplashFallback(QPainter& p, const QRectF& box) {
    QRadialGradient light(box.center(), 0.7 * qMax(box.width(), box.height()));
    light.setColorAt(0.0, palette::color(palette::violet, 0.35));
    light.setColorAt(0.55, palette::color(palette::brandPink, 0.10));
    light.setColorAt(1.0, Qt::transparent);
    p.fillRect(box, light);
    QFont f(QStringLiteral("Roboto"));
    f.setPixelSize(qMax(24, int(box.height() * 0.11)));
    f.setWeight(QFont::Black);
    f.setLetterSpacing(QFont::PercentageSpacing, 118);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("VORELA"));
}

// The square inside the vignette's inner stop, where it is transparent.
QRectF vignetteHole(const QRectF& box) {
    const double inner = 0.58 * 1.05 * qMin(box.width(), box.height()) / M_SQRT2 - 1.0;
    return QRectF(box.center() - QPointF(inner, inner), QSizeF(2 * inner, 2 * inner)).intersected(box);
}

}  // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : Screen(parent),
      clock_(new paint::AnimationClock(this)),
      source_(loadPreparedPicture(QStringLiteral(":/assets/images/splash.png"))) {
    setObjectName(QStringLiteral("splashScreen"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    nextScreen_ = [] { return new HomeScreen; };
    connect(clock_, &paint::AnimationClock::ticked, this, &SplashScreen::onTick);
    clock_->attachTo(this);
    navigationTimer_.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the home screen never comes
    // before the full delay.
    navigationTimer_.setTimerType(Qt::PreciseTimer);
    connect(&navigationTimer_, &QTimer::timeout, this, &SplashScreen::navigateToHome);
    scheduleNavigation();
}

SplashScreen::~SplashScreen() {
    navigationTimer_.stop();
    clock_->stop();
}

void SplashScreen::leaveStack() {
    // Leaving before the delay cancels the navigation and stops the clocks.
    navigationTimer_.stop();
    clock_->stop();
}

void SplashScreen::scheduleNavigation() { navigationTimer_.start(kNavigationDelayMs); }

void SplashScreen::navigateToHome() {
    // Only a splash that is still on the stack may open the home screen.
    if (!isMounted() || !nextScreen_) return;
    clock_->stop();
    replace(nextScreen_());
}

void SplashScreen::setClockValues(double intro, double pulse, double shine) {
    clock_->stop();
    intro_ = qBound(0.0, intro, 1.0);
    pulse_ = qBound(0.0, pulse, 1.0);
    shine_ = qBound(0.0, shine, 1.0);
    update();
}

bool SplashScreen::clocksRunning() const { return clock_->isRunning(); }

void SplashScreen::onTick(double elapsedMs) {
    intro_ = paint::runOnce(elapsedMs, kIntroMs);
    pulse_ = paint::pingPong(elapsedMs, kPulseMs);
    shine_ = paint::repeatForward(elapsedMs, kShineMs);
    update();
}

double SplashScreen::fadeOpacity() const { return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(intro_); }

double SplashScreen::pictureScale() const {
    const double settle = 1.07 + (1.0 - 1.07) * fadeOpacity();
    return settle * (1.0 + 0.008 * pulse_);
}

double SplashScreen::glowOpacity() const { return 0.08 + 0.1 * pulse_; }

void SplashScreen::resizeEvent(QResizeEvent* event) {
    Screen::resizeEvent(event);
    if (size() != layerSize_) rebuildLayers();
}

void SplashScreen::rebuildLayers() {
    layerSize_ = size();
    if (layerSize_.isEmpty()) return;
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = layerSize_ * dpr;
    const QRectF box(QPointF(0, 0), QSizeF(layerSize_));

    // The picture and the glows are invisible while the splash starts
    // fading in (opacity 0): they are built when first shown, so the first
    // frame waits only for the band and the vignette.
    picture_ = QPixmap();
    glow_ = QPixmap();
    const QSizeF bandSize(kBandWidth, 1.25 * layerSize_.height());
    band_ = QPixmap((bandSize * dpr).toSize());
    band_.setDevicePixelRatio(dpr);
    band_.fill(Qt::transparent);
    {
        QPainter p(&band_);
        QLinearGradient g(0, 0, kBandWidth, 0);
        g.setColorAt(0.0, Qt::transparent);
        g.setColorAt(0.28, palette::color(kShineCyan, 0.04));
        g.setColorAt(0.5, palette::color(0xFFFFFFFF, 0.17));
        g.setColorAt(0.72, palette::color(kShinePink, 0.05));
        g.setColorAt(1.0, Qt::transparent);
        p.fillRect(QRectF(QPointF(0, 0), bandSize), g);
        // Soften both ends so the band never shows a hard cut.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient ends(0, 0, 0, bandSize.height());
        ends.setColorAt(0.0, Qt::transparent);
        ends.setColorAt(0.12, Qt::black);
        ends.setColorAt(0.88, Qt::black);
        ends.setColorAt(1.0, Qt::transparent);
        p.fillRect(QRectF(QPointF(0, 0), bandSize), ends);
    }

    vignette_ = QPixmap(pixels);
    vignette_.setDevicePixelRatio(dpr);
    vignette_.fill(Qt::transparent);
    {
        QPainter p(&vignette_);
        const double radius = 1.05 * qMin(box.width(), box.height());
        QRadialGradient g(box.center(), radius);
        g.setColorAt(0.58, Qt::transparent);
        g.setColorAt(1.0, palette::color(kBackground, 0.18));
        // Its transparent middle is left out of the fill.
        const QRect hole = vignetteHole(box).toRect().adjusted(1, 1, -1, -1);
        p.setClipRegion(QRegion(box.toAlignedRect()).subtracted(QRegion(hole)));
        p.fillRect(box, g);
    }
}

void SplashScreen::buildShownLayers() {
    if (!picture_.isNull() || layerSize_.isEmpty()) return;
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = layerSize_ * dpr;
    const QRectF box(QPointF(0, 0), QSizeF(layerSize_));

    picture_ = QPixmap(pixels);
    picture_.setDevicePixelRatio(dpr);
    picture_.fill(QColor::fromRgba(kBackground));
    {
        QPainter p(&picture_);
        if (!source_.isNull()) {
            paintPictureCover(p, box, source_);
        } else {
            paintSplashFallback(p, box);
        }
    }

    // Blue at the clock's glow opacity, pink at 0.85 of it: one layer drawn
    // at that opacity per frame.
    glow_ = QPixmap(pixels);
    glow_.setDevicePixelRatio(dpr);
    glow_.fill(Qt::transparent);
    {
        QPainter p(&glow_);
        paintEdgeGlow(p, box, QColor::fromRgba(kGlowBlue), 34, 3);
        QColor pink = QColor::fromRgba(kGlowPink);
        pink.setAlphaF(0.85f);
        paintEdgeGlow(p, box, pink, 42, 1);
    }
}

namespace {

// Draws only the parts of a full-screen layer that lie outside `skip`
// (where the layer is known to be transparent).
void drawAround(QPainter& p, const QPixmap& layer, const QRectF& box, const QRectF& skip) {
    const qreal dpr = layer.devicePixelRatio();
    const auto part = [&](const QRectF& r) {
        if (r.width() <= 0 || r.height() <= 0) return;
        p.drawPixmap(r, layer, QRectF(r.topLeft() * dpr, r.size() * dpr));
    };
    part(QRectF(box.left(), box.top(), box.width(), skip.top() - box.top()));
    part(QRectF(box.left(), skip.bottom(), box.width(), box.bottom() - skip.bottom()));
    part(QRectF(box.left(), skip.top(), skip.left() - box.left(), skip.height()));
    part(QRectF(skip.right(), skip.top(), box.right() - skip.right(), skip.height()));
}

}  // namespace

void SplashScreen::paintFrame(QPainter& p) {
    if (size() != layerSize_) rebuildLayers();
    const QRectF box = rect();
    const double fade = fadeOpacity();
    const double scale = pictureScale();

    // The picture, faded in and settling from 1.07 to 1. Once it is opaque
    // it covers the whole screen (scale >= 1), so the background is skipped.
    if (fade < 1.0 || scale < 1.0) p.fillRect(box, QColor::fromRgba(kBackground));
    if (fade > 0.0) buildShownLayers();
    p.save();
    p.translate(box.center());
    p.scale(scale, scale);
    p.translate(-box.center());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(fade);
    p.drawPixmap(QPointF(0, 0), picture_);
    p.restore();

    // The two glows hug the frame's edges; only those strips are drawn.
    const double reach = kGlowReach;
    p.save();
    p.setOpacity(fade * glowOpacity());
    drawAround(p, glow_, box, box.adjusted(reach, reach, -reach, -reach));
    p.restore();

    // The shine band, rotated about its top centre.
    p.save();
    p.setClipRect(box);
    const double x = (box.width() + 340.0) * shine_ - 260.0;
    const double y = 0.2 * box.height();
    p.translate(x + kBandWidth / 2, y);
    p.rotate(qRadiansToDegrees(-M_PI / 7.0));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QPointF(-kBandWidth / 2, 0), band_);
    p.restore();

    // The vignette is transparent inside its inner stop; skip the square
    // inscribed in that circle.
    drawAround(p, vignette_, box, vignetteHole(box));
}

void SplashScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintFrame(p);
}

}  // namespace vorela
