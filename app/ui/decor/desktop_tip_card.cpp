/*
 * Shows the tip for one date as a button of fixed height and opens a dialog for that same tip when
 * clicked. The tip is picked once in the constructor, and the accessible texts and the painting
 * both read it through headerText() and bodyText(). Painting sets the badge at the left and the
 * chevron at the right, then gives the text the space between them, cut to two body lines.
 */
#include "ui/decor/desktop_tip_card.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "core/data/daily_tips_data.h"
#include "core/theme/palette.h"
#include "ui/decor/desktop_tip_card_dialog.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/text_block.h"

namespace vorela {

namespace {

constexpr int kHeight = 104;
constexpr int kPadding = 20;
constexpr int kBadge = 52;
constexpr double kRadius = 22.0;
constexpr char32_t kBulbGlyph = 0xe0f0;     // lightbulb
constexpr char32_t kChevronGlyph = 0xe5cc;  // chevron_right

// Draws text inside box on at most maxLines lines; the last line that fits
// ends with an ellipsis when text is longer. The first boldChars characters
// use the bold font.
void drawClampedText(QPainter& p, const QRectF& box, const QString& text, int boldChars, int maxLines,
                     const QFont& regular, const QFont& bold) {
    QTextLayout layout(text, regular);
    QTextCharFormat strong;
    strong.setFont(bold);
    // The layout measures the bold range in its own font, so lines break where the mixed text
    // really fills them.
    layout.setFormats({QTextLayout::FormatRange{0, boldChars, strong}});
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    layout.beginLayout();
    double y = 0;
    QList<QTextLine> lines;
    // Lines are created even past maxLines, because their total tells whether the text has to be
    // cut.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
        lines << line;
    }
    layout.endLayout();

    const int shown = qMin(maxLines, int(lines.size()));
    for (int i = 0; i < shown; ++i) {
        const QTextLine& line = lines[i];
        const bool lastShown = i == shown - 1;
        // With five lines and maxLines 2, the first is drawn as laid out and the second is elided;
        // with two lines in total, both are drawn as laid out.
        if (!lastShown || lines.size() <= maxLines) {
            line.draw(&p, box.topLeft());
            continue;
        }
        // The rest of the text, elided into the last visible line.
        const QString rest = text.mid(line.textStart());
        const bool inBold = line.textStart() < boldChars;
        const QFont& font = inBold ? bold : regular;
        // Line breaks and runs of spaces are folded into single spaces, so the remaining text
        // measures and draws as one line.
        const QString elided = QFontMetricsF(font).elidedText(rest.simplified(), Qt::ElideRight, box.width());
        p.setFont(font);
        // drawText() at a point expects the baseline, hence the ascent on top of the line's own
        // offset.
        p.drawText(QPointF(box.left(), box.top() + line.y() + line.ascent()), elided);
    }
}

}  // namespace

DesktopTipCard::DesktopTipCard(QDate date, QWidget* parent)
    : QAbstractButton(parent), tip_(DailyTipsData::forDate(date)) {
    setObjectName(QStringLiteral("desktopTipCard"));
    setCursor(Qt::PointingHandCursor);
    // A mouse click does not move the focus here, so it leaves no focus highlight behind; Tab
    // does.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(headerText());
    setAccessibleDescription(bodyText());
    connect(this, &QAbstractButton::clicked, this, &DesktopTipCard::openDialog);
}

QString DesktopTipCard::headerText() const {
    return QStringLiteral("Consejo del día · ") + tip_.category;
}

QString DesktopTipCard::bodyText() const {
    return tip_.title + QStringLiteral(": ") + tip_.text;
}

QSize DesktopTipCard::sizeHint() const { return {640, kHeight}; }

QSize DesktopTipCard::minimumSizeHint() const { return {260, kHeight}; }

void DesktopTipCard::openDialog() {
    DesktopTipCardDialog::open(tip_, this);
}

void DesktopTipCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    // The widest border is 1.6, of which 0.8 falls outside the path and fits into this inset of 1.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(card, kRadius, kRadius);

    QLinearGradient fill(card.topLeft(), card.bottomRight());
    fill.setColorAt(0.0, palette::color(palette::violet, hovered_ ? 0.34 : 0.26));
    fill.setColorAt(0.55, palette::color(palette::surfaceNavy, 0.92));
    fill.setColorAt(1.0, palette::color(palette::surfaceNavy, 0.96));
    p.fillPath(shape, fill);
    const bool lit = hovered_ || hasFocus() || isDown();
    p.setPen(QPen(palette::color(palette::violet, lit ? 0.85 : 0.5), lit ? 1.6 : 1.2));
    p.drawPath(shape);

    // Bulb in a violet disc.
    const QRectF badge(card.left() + kPadding, card.center().y() - kBadge / 2.0, kBadge, kBadge);
    // The gradient's radius of 39 exceeds the disc's 26, so the rim lies two thirds along it, at
    // an opacity of about 0.30.
    QRadialGradient glow(badge.center(), kBadge * 0.75);
    glow.setColorAt(0.0, palette::color(palette::violet, 0.55));
    glow.setColorAt(1.0, palette::color(palette::violet, 0.18));
    p.setPen(QPen(palette::color(palette::violet, 0.9), 1.2));
    p.setBrush(glow);
    p.drawEllipse(badge);
    paintMaterialIcon(p, badge.adjusted(13, 13, -13, -13), materialGlyph(kBulbGlyph),
                      palette::color(palette::gold));

    // Chevron at the right.
    const double chevronSize = 26;
    const QRectF chevron(card.right() - kPadding - chevronSize, card.center().y() - chevronSize / 2,
                         chevronSize, chevronSize);
    // Just the drawn icon slides by 3; the text width below uses the unshifted rectangle, so the
    // text does not wrap anew on hover.
    paintMaterialIcon(p, chevron.translated(lit ? 3 : 0, 0), materialGlyph(kChevronGlyph),
                      palette::color(0xFFFFFFFF, lit ? 0.95 : 0.6));

    // Header and the clamped tip.
    const double textLeft = badge.right() + 18;
    // At the hinted width of 640 this is 593 - 16 - 91 = 486; at the minimum of 260 it is 213 - 16
    // - 91 = 106.
    const double textWidth = chevron.left() - 16 - textLeft;
    const QFont headerFont = robotoFont(13, QFont::Bold);
    const QFont bodyFont = robotoFont(15, QFont::Normal);
    const QFont bodyBold = robotoFont(15, QFont::Bold);
    const double headerHeight = QFontMetricsF(headerFont).height();
    const double bodyLine = QFontMetricsF(bodyFont).lineSpacing();
    // Two body lines are reserved even for a tip that fills one, so the header does not move with
    // the tip's length.
    const double blockHeight = headerHeight + 6 + 2 * bodyLine;
    const double top = card.center().y() - blockHeight / 2;

    p.setFont(headerFont);
    p.setPen(QColor::fromRgba(palette::violet).lighter(165));
    const QRectF headerBox(textLeft, top, textWidth, headerHeight);
    p.drawText(headerBox, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(headerFont).elidedText(headerText(), Qt::ElideRight, textWidth));

    p.setPen(palette::color(0xFFFFFFFF, 0.92));
    // The extra character makes the colon after the title bold too.
    drawClampedText(p, QRectF(textLeft, headerBox.bottom() + 6, textWidth, 2 * bodyLine), bodyText(),
                    int(tip_.title.size()) + 1, 2, bodyFont, bodyBold);
}

void DesktopTipCard::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    // hovered_ is this class's own flag, so a change to it has to ask for the repaint itself.
    update();
    QAbstractButton::enterEvent(event);
}

void DesktopTipCard::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace vorela
