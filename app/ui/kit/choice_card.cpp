/*
 * A clickable card with an emoji badge on the left, a title and description in the middle and a
 * chevron on the right. Height and painting both lay the text out through textWidth() with the
 * same fonts and line limits, so a change to one must be made in the other. Mouse and keyboard
 * activation meet in tap(), while hover and focus only switch the card to its brighter look.
 */
#include "ui/kit/choice_card.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "core/theme/palette.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/text_block.h"

namespace vorela {

namespace {
constexpr int kPadding = 18;
constexpr int kGap = 16;
constexpr int kChevron = 28;
constexpr int kTitleGap = 6;
constexpr double kRadius = 24;

QFont descriptionFont() { return robotoFont(14); }
}  // namespace

ChoiceCard::ChoiceCard(const QString& emoji, const QString& title, const QString& description, QRgb accent,
                       std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      title_(title),
      description_(description),
      accent_(accent),
      emoji_(emoji),
      onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(title);
    setAccessibleDescription(description);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Lets a layout ask heightForWidth(), since a narrower card wraps its text into more lines and
    // must grow taller.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ChoiceCard::setTitlePixelSize(int pixels) {
    titlePixels_ = pixels;
    updateGeometry();
}

void ChoiceCard::setEmojiPixelSize(int pixels) {
    emojiPixels_ = pixels;
    // The badge grows with the emoji but stays at least 64: 30 px would give 57 and is raised to
    // 64, while 41 px gives 77.
    badgeDiameter_ = std::max(64, int(pixels * 1.9));
    updateGeometry();
    update();
}

void ChoiceCard::tap() {
    // An empty callback is allowed; the card then reacts to nothing.
    if (onTap_) onTap_();
}

double ChoiceCard::textLeft() const { return kPadding + badgeDiameter_ + kGap; }

// With a badge of 64, textLeft() is 18 + 64 + 16 = 98, and a card 460 wide leaves 460 - 98 - 16 -
// 28 - 18 = 300 for text. The floor of 40 keeps the layout width positive on very narrow cards.
double ChoiceCard::textWidth(int width) const { return std::max(40.0, width - textLeft() - kGap - kChevron - kPadding); }

int ChoiceCard::heightForWidth(int width) const {
    const TextBlock title = layoutTextBlock(title_, robotoFont(titlePixels_, QFont::Black), textWidth(width), 2);
    const TextBlock description = layoutTextBlock(description_, descriptionFont(), textWidth(width), 3);
    const double text = title.height() + kTitleGap + description.height();
    // The taller of badge and text sets the height, rounded up so that no fraction of a line is
    // cut: text of 80.2 beside a badge of 64 gives 116.2, so 117.
    return int(std::ceil(std::max<double>(badgeDiameter_, text) + 2 * kPadding));
}

QSize ChoiceCard::sizeHint() const { return {460, heightForWidth(460)}; }

void ChoiceCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool lit = hovered_ || hasFocus();
    // The inset leaves room for half of the widest border, 0.9 of 1.8, which would otherwise be
    // clipped at the widget's edge.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(card, kRadius, kRadius);
    QLinearGradient fill(card.topLeft(), card.bottomRight());
    fill.setColorAt(0, palette::color(palette::surfaceNavy, 0.92));
    fill.setColorAt(1, palette::color(palette::night, 0.88));
    p.fillPath(shape, fill);
    QLinearGradient sheen(card.topLeft(), card.bottomLeft());
    sheen.setColorAt(0, palette::color(accent_, lit ? 0.16 : 0.08));
    sheen.setColorAt(1, Qt::transparent);
    p.fillPath(shape, sheen);
    p.setPen(QPen(palette::color(accent_, lit ? 0.85 : 0.5), lit ? 1.8 : 1.3));
    p.drawPath(shape);

    const QRectF badge(kPadding, (height() - badgeDiameter_) / 2.0, badgeDiameter_, badgeDiameter_);
    p.setPen(QPen(palette::color(accent_, 0.45), 1.2));
    p.setBrush(palette::color(palette::night, 0.9));
    p.drawEllipse(badge);
    QFont emojiFont = robotoFont(emojiPixels_);
    // Emoji families come first, so the glyph is taken from whichever is installed, with Roboto as
    // the last choice.
    emojiFont.setFamilies({QStringLiteral("Noto Color Emoji"), QStringLiteral("Segoe UI Emoji"), QStringLiteral("Roboto")});
    emojiFont.setPixelSize(emojiPixels_);
    p.setFont(emojiFont);
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, emoji_);

    const double width = textWidth(this->width());
    const TextBlock title = layoutTextBlock(title_, robotoFont(titlePixels_, QFont::Black), width, 2);
    const TextBlock description = layoutTextBlock(description_, descriptionFont(), width, 3);
    // Title, gap and description are centred as one block, so a short description does not pull
    // the title off balance with the badge.
    const double top = (height() - (title.height() + kTitleGap + description.height())) / 2.0;
    p.setPen(Qt::white);
    paintTextBlock(p, title, QPointF(textLeft(), top), width);
    p.setPen(palette::color(palette::lavender));
    paintTextBlock(p, description, QPointF(textLeft(), top + title.height() + kTitleGap), width);

    const QRectF chevron(this->width() - kPadding - kChevron, (height() - kChevron) / 2.0, kChevron, kChevron);
    paintMaterialIcon(p, chevron, QStringLiteral("chevron_right"), palette::color(accent_, lit ? 1.0 : 0.8));
}

void ChoiceCard::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void ChoiceCard::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

// The lit look reads hasFocus() while painting, so a focus change needs a repaint.
void ChoiceCard::focusInEvent(QFocusEvent*) { update(); }

void ChoiceCard::focusOutEvent(QFocusEvent*) { update(); }

void ChoiceCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void ChoiceCard::mouseReleaseEvent(QMouseEvent* event) {
    // A tap needs both press and release of the left button on the card; dragging off before
    // releasing cancels it.
    const bool inside = rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton && pressed_ && inside) {
        // Cleared before the callback runs, and no member is touched after tap() returns, because
        // the callback may change what is on screen.
        pressed_ = false;
        tap();
        return;
    }
    pressed_ = false;
}

void ChoiceCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        tap();
        return;
    }
    // Other keys go to the base class, which leaves them unaccepted so that a parent can handle
    // them.
    QWidget::keyPressEvent(event);
}

}  // namespace vorela
