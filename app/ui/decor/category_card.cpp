/*
 * Draws and animates a clickable card whose height follows from its width. Enter and leave events
 * set a target, the animation moves one progress number towards it, and the border, sheen, chevron
 * and glow are all derived from that number at paint time. The texts are laid out by metricsFor(),
 * which serves both the height reported to layouts and the painting, so the two agree. Mouse
 * clicks and the activation keys end in tap(). The glow is drawn by a separate function that reads
 * each card's progress from outside.
 */
#include "ui/decor/category_card.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "core/theme/palette.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/text_block.h"
#include "ui/paint/glow_cache.h"

namespace vorela {

namespace {
constexpr int kPadding = 22;
constexpr int kTile = 58;
constexpr int kTileGap = 18;
constexpr int kChevron = 34;
constexpr int kChevronGap = 14;
constexpr int kTitleGap = 8;
constexpr int kBadgeGap = 10;

QFont titleFont() { return robotoFont(20, QFont::Black); }
QFont descriptionFont() { return robotoFont(14, QFont::Normal); }
QFont badgeFont() {
    QFont f = robotoFont(11, QFont::ExtraBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return f;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    // Each channel, alpha included, moves linearly: t = 0 gives a, t = 1 gives b, and alphas of
    // 0.36 and 0.58 meet at 0.47 for t = 0.5.
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}
}  // namespace

// Positions and wrapped texts for one card width, worked out afresh on each call; an empty badge
// size means there is no badge.
struct CategoryCard::Metrics {
    qreal textLeft = 0;
    qreal textWidth = 0;
    qreal titleWidth = 0;
    QSizeF badge;
    TextBlock title;
    TextBlock description;
    int height = 0;
};

CategoryCard::CategoryCard(const QString& icon, const QString& title, const QString& description,
                           std::function<void()> onTap, const QString& badge, QWidget* parent)
    : QWidget(parent),
      icon_(icon),
      title_(title),
      description_(description),
      badge_(badge.toUpper()),
      onTap_(std::move(onTap)),
      hoverAnimation_(new QVariantAnimation(this)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(title);
    setAccessibleDescription(description);
    // The height is not stretchable, and layouts take it from heightForWidth(), since text
    // wrapping makes it depend on the width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    hoverAnimation_->setDuration(kHoverMs);
    hoverAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(hoverAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        progress_ = v.toDouble();
        update();
        // update() repaints the card alone; the glow lies on the container, which can use this
        // signal to repaint in step.
        emit hoverProgressChanged();
    });
}

void CategoryCard::setHovered(bool hovered) {
    if (hovered_ == hovered) return;
    hovered_ = hovered;
    hoverAnimation_->stop();
    // Starting from the current progress avoids a jump when the pointer turns back midway: leaving
    // at 0.4 runs from 0.4 to 0, still over kHoverMs.
    hoverAnimation_->setStartValue(progress_);
    hoverAnimation_->setEndValue(hovered ? 1.0 : 0.0);
    hoverAnimation_->start();
}

QColor CategoryCard::borderColor() const {
    return mix(palette::color(palette::cyan, 0.36), palette::color(palette::brandPink, 0.58), progress_);
}

double CategoryCard::borderWidth() const { return 1.2 + (1.45 - 1.2) * progress_; }

double CategoryCard::chevronScale() const { return 1.0 + 0.12 * progress_; }

void CategoryCard::tap() {
    if (onTap_) onTap_();
}

CategoryCard::Metrics CategoryCard::metricsFor(int width) const {
    Metrics m;
    m.textLeft = kPadding + kTile + kTileGap;
    // For a width of 420 the text starts at 98 and gets 420 - 98 - 22 - 34 - 14 = 252; the floor
    // of 40 keeps the layout width positive on very narrow cards.
    m.textWidth = qMax(40.0, width - m.textLeft - kPadding - kChevron - kChevronGap);
    if (!badge_.isEmpty()) {
        const QFontMetricsF fm(badgeFont());
        m.badge = QSizeF(fm.horizontalAdvance(badge_) + 20, 22);
    }
    // The badge takes its room from the title alone: at 252, a badge 60 wide leaves 252 - 60 - 10
    // = 182 for the title, while the description keeps 252.
    m.titleWidth = m.badge.isEmpty() ? m.textWidth : qMax(40.0, m.textWidth - m.badge.width() - kBadgeGap);
    m.title = layoutTextBlock(title_, titleFont(), m.titleWidth, 2);
    m.description = layoutTextBlock(description_, descriptionFont(), m.textWidth, 3);
    const double textHeight = m.title.height() + kTitleGap + m.description.height();
    // The tile sets the minimum height, 58 + 44 = 102; rounding up keeps a fraction of a pixel
    // from being cut off.
    m.height = int(std::ceil(qMax<double>(kTile, textHeight) + 2 * kPadding));
    return m;
}

int CategoryCard::heightForWidth(int width) const { return metricsFor(width).height; }

QSize CategoryCard::sizeHint() const { return {420, heightForWidth(420)}; }

void CategoryCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const Metrics m = metricsFor(width());
    const double bw = borderWidth();
    // The stroke is centred on its path, so an inset of half its width keeps the whole border
    // inside the widget as it thickens.
    const QRectF card = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);

    QPainterPath shape;
    shape.addRoundedRect(card, kRadius, kRadius);
    QLinearGradient fill(card.topLeft(), card.bottomRight());
    fill.setColorAt(0, palette::color(palette::surfaceNavy, 0.90));
    fill.setColorAt(1, palette::color(palette::night, 0.86));
    p.fillPath(shape, fill);
    if (progress_ > 0) {
        QLinearGradient sheen(card.topLeft(), card.bottomLeft());
        sheen.setColorAt(0, palette::color(palette::brandPink, 0.10 * progress_));
        sheen.setColorAt(1, Qt::transparent);
        p.fillPath(shape, sheen);
    }
    p.setPen(QPen(borderColor(), bw));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    // Icon tile.
    const QRectF tile(kPadding, (height() - kTile) / 2.0, kTile, kTile);
    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, 18, 18);
    QLinearGradient tileFill(tile.topLeft(), tile.bottomRight());
    tileFill.setColorAt(0, palette::color(palette::brandPink, 0.9));
    tileFill.setColorAt(1, palette::color(palette::violet, 0.9));
    p.fillPath(tilePath, tileFill);
    // The brush is still NoBrush here, so the outline does not paint over the gradient.
    p.setPen(QPen(palette::color(0xFFFFFFFF, 0.18), 1));
    p.drawPath(tilePath);
    paintMaterialIcon(p, tile.adjusted(14, 14, -14, -14), icon_, Qt::white);

    // Texts, centred vertically as one block.
    const double textHeight = m.title.height() + kTitleGap + m.description.height();
    const double top = (height() - textHeight) / 2.0;
    p.setPen(Qt::white);
    paintTextBlock(p, m.title, QPointF(m.textLeft, top), m.titleWidth);
    if (!m.badge.isEmpty()) {
        double titleLineWidth = 0;
        const QFontMetricsF fm(titleFont());
        for (const QString& line : m.title.lines) titleLineWidth = qMax(titleLineWidth, fm.horizontalAdvance(line));
        // The badge follows the widest title line but is centred vertically on the first one: a
        // title 120 wide puts it at 98 + 120 + 10 = 228.
        const QRectF badge(QPointF(m.textLeft + qMin(titleLineWidth, m.titleWidth) + kBadgeGap,
                                   top + (m.title.lineHeight - m.badge.height()) / 2),
                           m.badge);
        p.setPen(QPen(palette::color(palette::violet, 0.9), 1));
        p.setBrush(palette::color(palette::violet, 0.28));
        p.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
        p.setFont(badgeFont());
        p.setPen(palette::color(0xFFE9DEFF));
        p.drawText(badge, Qt::AlignCenter, badge_);
    }
    p.setPen(palette::color(palette::lavender));
    paintTextBlock(p, m.description, QPointF(m.textLeft, top + m.title.height() + kTitleGap), m.textWidth);

    // Chevron.
    const QPointF centre(width() - kPadding - kChevron / 2.0, height() / 2.0);
    p.save();
    // With the origin at the disc's centre, the scaling grows the chevron in place instead of
    // shifting it.
    p.translate(centre);
    p.scale(chevronScale(), chevronScale());
    const QRectF disc(-kChevron / 2.0, -kChevron / 2.0, kChevron, kChevron);
    const QColor accent = mix(palette::color(palette::cyan), palette::color(palette::brandPink), progress_);
    p.setPen(QPen(QColor(accent.red(), accent.green(), accent.blue(), 90), 1));
    p.setBrush(QColor(accent.red(), accent.green(), accent.blue(), 26));
    p.drawEllipse(disc);
    paintMaterialIcon(p, disc.adjusted(5, 5, -5, -5), QStringLiteral("chevron_right"), accent);
    p.restore();

    if (hasFocus() && !hovered_) {
        p.setPen(QPen(palette::color(palette::gold, 0.6), 1.2, Qt::DashLine));
        p.drawRoundedRect(card.adjusted(3, 3, -3, -3), kRadius - 3, kRadius - 3);
    }
}

void CategoryCard::enterEvent(QEnterEvent* event) {
    setHovered(true);
    QWidget::enterEvent(event);
}

void CategoryCard::leaveEvent(QEvent* event) {
    setHovered(false);
    pressed_ = false;
    QWidget::leaveEvent(event);
}

// Not handed on to QWidget, which would ignore the press; accepting it makes this card receive the
// matching release.
void CategoryCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void CategoryCard::mouseReleaseEvent(QMouseEvent* event) {
    // The release arrives here even when the pointer has moved off the card, so its position is
    // checked as well.
    const bool inside = rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton && pressed_ && inside) {
        pressed_ = false;
        tap();
        return;
    }
    pressed_ = false;
}

void CategoryCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void paintCategoryCardGlows(QPainter& painter, const QWidget* container, paint::GlowCache& glows) {
    // geometry() is relative to the card's parent, so only direct children have rectangles that
    // fit the container's painter. At progress 0.5 the last factor below is 0.21.
    const auto cards = container->findChildren<CategoryCard*>(Qt::FindDirectChildrenOnly);
    for (const CategoryCard* card : cards) {
        if (card->isHidden() || card->hoverProgress() <= 0) continue;
        glows.drawRoundedRectGlow(painter, QRectF(card->geometry()), CategoryCard::kRadius,
                                  palette::color(palette::brandPink), 26, 0.5, 0.42 * card->hoverProgress());
    }
}

}  // namespace vorela
