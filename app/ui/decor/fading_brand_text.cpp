/*
 * Renders the glowing brand pill once into a sprite and then only changes its opacity. Each clock
 * tick requests a repaint; paintEvent passes the clock value to paintFrame, which asks opacityAt
 * for the fade and draws the cached sprite. The sprite is built on the first visible frame and
 * again when the device pixel ratio changes. pillSize feeds both the size hint and the sprite, so
 * the two agree on the room for the glows.
 */
#include "ui/decor/fading_brand_text.h"

#include "core/theme/palette.h"
#include "ui/paint/curves.h"
#include "ui/paint/glow_cache.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vorela {

namespace {

const QString kWord = QStringLiteral("VORELA");
constexpr double kPadX = 22.0;
constexpr double kPadY = 9.0;
// Room around the pill for its glows; the wider one (blur 24) has faded
// to almost nothing by two sigmas.
constexpr double kGlowRoom = 30.0;

// Used both for measuring and for drawing, so the pill always fits the word it holds.
QFont brandFont() {
    QFont font(QStringLiteral("Roboto"));
    font.setWeight(QFont::Black);
    font.setPixelSize(24);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return font;
}

}  // namespace

FadingBrandText::FadingBrandText(QWidget* parent)
    : QWidget(parent), clock_(new paint::AnimationClock(kPeriodMs, paint::AnimationClock::Mode::Repeat, this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    clock_->attachTo(this);
    connect(clock_, &paint::AnimationClock::valueChanged, this, [this](double) {
        update();
    });
}

// The phase limits apply to the eased value u, not to t, so the phases do not last exactly 20, 40,
// 20 and 20 % of the period. In the fade-out, u = 0.7 gives 1 - 0.1 / 0.2 = 0.5.
double FadingBrandText::opacityAt(double t) {
    const double u = paint::curves::easeInOut(std::clamp(t, 0.0, 1.0));
    if (u < 0.2) return u / 0.2;
    if (u < 0.6) return 1.0;
    if (u < 0.8) return 1.0 - (u - 0.6) / 0.2;
    return 0.0;
}

QSizeF FadingBrandText::pillSize() const {
    const QFontMetricsF metrics(brandFont());
    return QSizeF(std::ceil(metrics.horizontalAdvance(kWord) + 2 * kPadX),
                  std::ceil(metrics.height() + 2 * kPadY));
}

QSize FadingBrandText::sizeHint() const {
    const QSizeF pill = pillSize();
    // The pill's sides are already rounded up to whole numbers, so the casts lose nothing.
    return QSize(static_cast<int>(pill.width() + 2 * kGlowRoom), static_cast<int>(pill.height() + 2 * kGlowRoom));
}

QImage FadingBrandText::buildSprite(qreal dpr) const {
    const QSizeF pill = pillSize();
    const QSizeF full(pill.width() + 2 * kGlowRoom, pill.height() + 2 * kGlowRoom);
    QImage image((full * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Set before the painter opens, so all drawing below uses logical coordinates while the image
    // holds size times dpr pixels.
    image.setDevicePixelRatio(dpr);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box(QPointF(kGlowRoom, kGlowRoom), pill);
    const double radius = pill.height() / 2;

    paint::GlowCache glows(2);
    glows.drawRoundedRectGlow(p, box, radius, QColor::fromRgba(palette::brandPink), 18, 0, 0.22);
    glows.drawRoundedRectGlow(p, box, radius, QColor::fromRgba(palette::cyan), 24, 0, 0.18);

    QLinearGradient face(box.topLeft(), box.topRight());
    face.setColorAt(0.0, palette::withAlpha(QColor::fromRgba(palette::brandPink), 0.12));
    face.setColorAt(0.5, palette::withAlpha(QColor::fromRgba(palette::violet), 0.12));
    face.setColorAt(1.0, palette::withAlpha(QColor::fromRgba(palette::cyan), 0.12));
    p.setBrush(face);
    p.setPen(QPen(palette::withAlpha(Qt::white, 0.08), 1.0));
    // Half a pixel inwards, so the 1 px outline stays within the pill's box.
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

    const QFont font = brandFont();
    const QFontMetricsF metrics(font);
    QPainterPath word;
    const double textWidth = metrics.horizontalAdvance(kWord);
    // addText takes the baseline, not the top. With ascent 22 and descent 6 the baseline lies 8
    // below the centre, so the line reaches from 14 above it to 14 below.
    word.addText(box.center().x() - textWidth / 2, box.center().y() + (metrics.ascent() - metrics.descent()) / 2,
                 font, kWord);
    // The gradient spans the outline of the letters rather than the pill, so the end colours fall
    // on the first and last letter.
    const QRectF bounds = word.boundingRect();
    QLinearGradient fill(bounds.topLeft(), bounds.topRight());
    fill.setColorAt(0.0, QColor(0xFF, 0x6A, 0xD5));
    fill.setColorAt(0.5, QColor(0xC4, 0x6B, 0xFF));
    fill.setColorAt(1.0, QColor(0x5F, 0xD6, 0xFF));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(word);
    return image;
}

void FadingBrandText::paintFrame(QPainter& painter, const QRectF& area, double t) {
    const double opacity = opacityAt(t);
    // Leaving first means a hidden frame neither builds the sprite nor draws.
    if (opacity <= 0.0) return;
    const qreal dpr = paint::spriteDpr(painter);
    if (sprite_.isNull() || sprite_.devicePixelRatio() != dpr) sprite_ = buildSprite(dpr);
    const QSizeF size = sprite_.deviceIndependentSize();
    // Whole logical positions keep the sprite from being shifted by a fraction of a unit, which
    // would soften it.
    const QPointF topLeft(std::round(area.center().x() - size.width() / 2),
                          std::round(area.center().y() - size.height() / 2));
    painter.save();
    // Multiplied, so an opacity already set by the caller still counts.
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawImage(topLeft, sprite_);
    painter.restore();
}

void FadingBrandText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintFrame(p, QRectF(rect()), clock_->value());
}

}  // namespace vorela
