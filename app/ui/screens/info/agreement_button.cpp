/*
 * Paints a wide custom button and animates its arrow. Pointer enter and leave events call
 * slideTo(), the animation writes progress_ and asks for a repaint, and paintEvent() turns
 * progress_ into the arrow's offset. Clicks come from QAbstractButton, so the button's user only
 * connects to clicked().
 */
#include "ui/screens/info/agreement_button.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "core/theme/palette.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/text_block.h"
#include "ui/screens/info/info_widgets.h"

namespace vorela::info {

namespace {

constexpr int kHeight = 84;
constexpr double kArrowSize = 26;
const QString kTitle = QStringLiteral("Acuerdo de licencia");
const QString kSubtitle = QStringLiteral("Licencia, responsabilidades y condiciones de uso");

}  // namespace

AgreementButton::AgreementButton(QWidget* parent) : QAbstractButton(parent), slide_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("agreementButton"));
    setText(kTitle);
    setAccessibleName(kTitle);
    setAccessibleDescription(kSubtitle);
    setCursor(Qt::PointingHandCursor);
    // Focus by Tab only: a mouse click doesn't take the focus, which would keep the border lit
    // after the pointer has left.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    slide_->setDuration(kSlideMs);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toDouble();
        update();
    });
}

QSize AgreementButton::sizeHint() const { return {480, kHeight}; }

// Starts from the current progress and not from an end point, so a change of direction halfway
// doesn't make the arrow jump. Leaving at 0.4 runs from 0.4 to 0, still over the full kSlideMs.
void AgreementButton::slideTo(double target) {
    slide_->stop();
    slide_->setStartValue(progress_);
    slide_->setEndValue(target);
    slide_->start();
}

void AgreementButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    slideTo(1.0);
    QAbstractButton::enterEvent(event);
}

void AgreementButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    slideTo(0.0);
    QAbstractButton::leaveEvent(event);
}

void AgreementButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The inset of 0.75 exceeds half the 1.2 px pen, so the outline isn't cut at the widget's
    // edge.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath shape;
    shape.addRoundedRect(box, 22, 22);
    p.fillPath(shape, palette::color(palette::surfaceNavy, 0.9));
    QLinearGradient wash(box.topLeft(), box.topRight());
    wash.setColorAt(0.0, palette::color(palette::gold, hovered_ ? 0.16 : 0.10));
    wash.setColorAt(0.8, palette::color(palette::gold, 0.0));
    p.fillPath(shape, wash);
    // Keyboard focus and a press light the border and the arrow as hover does, but the slide and
    // the stronger wash belong to hover alone.
    const bool lit = hovered_ || hasFocus() || isDown();
    p.setPen(QPen(palette::color(palette::gold, lit ? 0.6 : 0.36), 1.2));
    p.drawPath(shape);

    // Gavel in a gold disc.
    const QRectF disc(box.left() + 20, box.center().y() - 23, 46, 46);
    p.setPen(QPen(palette::color(palette::gold, 0.5), 1));
    p.setBrush(palette::color(palette::gold, 0.14));
    p.drawEllipse(disc);
    paintMaterialIcon(p, disc.adjusted(11, 11, -11, -11), materialGlyph(glyph::gavel), palette::color(palette::gold));

    // Arrow, slid right by a share of its own width.
    const double arrowLeft = box.right() - 22 - kArrowSize * (1 + kArrowSlide);
    const QRectF arrow(arrowLeft + progress_ * kArrowSlide * kArrowSize, box.center().y() - kArrowSize / 2,
                       kArrowSize, kArrowSize);
    paintMaterialIcon(p, arrow, materialGlyph(glyph::arrowForward), palette::color(0xFFFFFFFF, lit ? 1.0 : 0.75));

    const double textLeft = disc.right() + 16;
    // Measured to the arrow's rest position, so the text is not elided differently while the arrow
    // moves. At 480 px wide this is 427.09 - 14 - 82.75 = about 330.
    const double textWidth = arrowLeft - 14 - textLeft;
    const QFont titleFont = robotoFont(17, QFont::ExtraBold);
    const QFont subtitleFont = robotoFont(14, QFont::Normal);
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF subtitleMetrics(subtitleFont);
    // Title, a 3 px gap and subtitle are centred as one block; the same 3 is used again for the
    // subtitle's position.
    const double blockHeight = titleMetrics.height() + 3 + subtitleMetrics.height();
    const double top = box.center().y() - blockHeight / 2;
    p.setFont(titleFont);
    p.setPen(Qt::white);
    p.drawText(QRectF(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               titleMetrics.elidedText(kTitle, Qt::ElideRight, textWidth));
    p.setFont(subtitleFont);
    p.setPen(palette::color(palette::lavender));
    p.drawText(QRectF(textLeft, top + titleMetrics.height() + 3, textWidth, subtitleMetrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter, subtitleMetrics.elidedText(kSubtitle, Qt::ElideRight, textWidth));
}

}  // namespace vorela::info
