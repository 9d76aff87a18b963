/*
 * Paints the floating logo frame, its glows, the shine and the title from a single clock. Each
 * tick repaints the widget, and paintEvent reads the clock through frameRect() and glowOpacity(),
 * so the motion and the glow stay in step. The layers go from back to front: glows, frame fill,
 * logo, shine, border and title. The size hint and the painting share the same constants and
 * topRoom(), so a change to one of these moves both.
 */
#include "ui/decor/home_header.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/theme/palette.h"
#include "ui/kit/text_block.h"
#include "ui/paint/animation_clock.h"
#include "ui/paint/curves.h"

namespace vorela {

namespace {
constexpr int kFramePadding = 10;
// The two glows around the logo frame (blur radius, spread).
constexpr double kPinkBlur = 34, kPinkSpread = 1.8;
constexpr double kCyanBlur = 42, kCyanSpread = 1.2;
constexpr double kFloatAmplitude = 4;
constexpr int kSideRoom = 30;
constexpr int kTitleGap = 14;
constexpr int kTitleHeight = 34;
constexpr int kBottomRoom = 8;
constexpr double kFrameRadius = 26;

// Room above the frame for the wider glow at the frame's highest float, so
// the glow fades out before the widget's edge instead of being cut there.
int topRoom() {
    // Worked out once on the first call; the blur, spread and float values it uses are constants.
    static const int room = int(std::ceil(qMax(paint::GlowCache::glowOutset(kPinkBlur, kPinkSpread),
                                               paint::GlowCache::glowOutset(kCyanBlur, kCyanSpread)) +
                                          kFloatAmplitude));
    return room;
}
}  // namespace

HomeHeader::HomeHeader(QWidget* parent)
    : QWidget(parent),
      clock_(new paint::AnimationClock(kClockMs, paint::AnimationClock::Mode::PingPong, this)),
      logo_(QStringLiteral(":/assets/images/logo.png")) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("VORELA"));
    connect(clock_, &paint::AnimationClock::valueChanged, this, qOverload<>(&QWidget::update));
    clock_->attachTo(this);
}

double HomeHeader::clockValue() const { return clock_->value(); }

// Maps the eased clock from 0..1 to minus and plus the amplitude: 0 gives -4, 0.5 gives 0 and 1
// gives +4. Negative values lift the frame.
double HomeHeader::floatOffset() const {
    return -kFloatAmplitude + 2 * kFloatAmplitude * paint::curves::easeInOut(clock_->value());
}

double HomeHeader::glowOpacity() const { return 0.28 + 0.40 * paint::curves::easeInOut(clock_->value()); }

void HomeHeader::setClockValue(double value) { clock_->setClockValue(value); }

// The frame is 96 + 20 = 116 high, so the height is topRoom() + 116 + 14 + 34 + 8 = topRoom() +
// 172. The width is counted for a square logo, whatever the picture's shape.
QSize HomeHeader::sizeHint() const {
    const int frame = kLogoHeight + 2 * kFramePadding;
    // Sideways the header takes the width its column gives it.
    return {frame + 2 * kSideRoom, topRoom() + frame + kTitleGap + kTitleHeight + kBottomRoom};
}

QSize HomeHeader::minimumSizeHint() const { return sizeHint(); }

// The logo's width follows from its aspect ratio at the fixed height: a 200 x 100 picture becomes
// 192 wide and its frame 212. A missing picture gives a square frame, and qMax keeps the divisor
// above zero.
QRectF HomeHeader::frameRect() const {
    const double logoWidth =
        logo_.isNull() ? kLogoHeight : double(kLogoHeight) * logo_.width() / qMax(1, logo_.height());
    const QSizeF frame(logoWidth + 2 * kFramePadding, kLogoHeight + 2 * kFramePadding);
    return {QPointF((width() - frame.width()) / 2.0, topRoom() + floatOffset()), frame};
}

void HomeHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF frame = frameRect();
    const double glow = glowOpacity();

    // Drawn before the fill, which then covers the part of the glows inside the frame.
    glows_.drawRoundedRectGlow(p, frame, kFrameRadius, palette::color(palette::brandPink), kPinkBlur, kPinkSpread,
                               glow);
    glows_.drawRoundedRectGlow(p, frame, kFrameRadius, palette::color(palette::cyan), kCyanBlur, kCyanSpread,
                               glow * 0.85);

    QPainterPath path;
    path.addRoundedRect(frame, kFrameRadius, kFrameRadius);
    QLinearGradient fill(frame.topLeft(), frame.bottomRight());
    fill.setColorAt(0, palette::color(palette::surfaceNavy, 0.96));
    fill.setColorAt(1, palette::color(palette::night, 0.96));
    p.fillPath(path, fill);

    const QRectF logoBox = frame.adjusted(kFramePadding, kFramePadding, -kFramePadding, -kFramePadding);
    p.save();
    // The tilted shine band reaches beyond the logo, so the clip holds it inside the rounded
    // frame. The restore below lifts the clip before the border is drawn; otherwise the outer half
    // of its stroke would be cut off.
    p.setClipPath(path);
    if (!logo_.isNull()) p.drawPixmap(logoBox, logo_, QRectF(logo_.rect()));
    // The result is not needed here, as the whole header is being painted anyway.
    shine_.setValue(clock_->value());
    shine_.paint(p, logoBox);
    p.restore();

    QLinearGradient border(frame.topLeft(), frame.bottomRight());
    border.setColorAt(0, palette::color(palette::brandPink, 0.75));
    border.setColorAt(1, palette::color(palette::cyan, 0.75));
    p.setPen(QPen(QBrush(border), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);

    QFont title = robotoFont(26, QFont::Black);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 5);
    p.setFont(title);
    p.setPen(Qt::white);
    // Leaves out floatOffset(), so the title stands still while the frame moves: the gap between
    // them runs from 18 px at the highest float to 10 px at the lowest.
    const double titleTop = topRoom() + kLogoHeight + 2 * kFramePadding + kTitleGap;
    p.drawText(QRectF(0, titleTop, width(), kTitleHeight), Qt::AlignCenter, QStringLiteral("VORELA"));
}

}  // namespace vorela
