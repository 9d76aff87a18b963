/*
 * Supplies the labels, cards and small painted widgets that the information pages are made of.
 * Colours come from the palette, and the painted widgets draw themselves in paintEvent from values
 * fixed at construction, so they have no setters and need no repaint logic. iconRow and headedCard
 * combine these pieces into ready-made blocks. A widget made without a parent gets one when the
 * caller adds it to a layout that belongs to a widget.
 */
#include "ui/screens/info/info_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "ui/kit/material_icon.h"

namespace vorela::info {

QLabel* textLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color,
                  QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    QPalette pal = label->palette();
    // QLabel draws with the WindowText role by default; Text gets the same colour so that the two
    // roles agree.
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    label->setPalette(pal);
    label->setWordWrap(true);
    // Without this QLabel guesses the format, and a text that looks like markup would be rendered
    // as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setCursor(Qt::IBeamCursor);
    return label;
}

QLabel* titleLabel(const QString& text, QWidget* parent, int pixelSize) {
    return textLabel(text, pixelSize, QFont::ExtraBold, Qt::white, parent);
}

QLabel* bodyLabel(const QString& text, QWidget* parent, int pixelSize) {
    auto* label = textLabel(text, pixelSize, QFont::Normal, palette::color(palette::lavender), parent);
    return label;
}

// --- InfoCard ---------------------------------------------------------------

InfoCard::InfoCard(QWidget* parent, Tone tone) : QFrame(parent), tone_(tone), content_(new QVBoxLayout(this)) {
    // The layout was installed on the card by the initialiser list, so widgets added through
    // content() become children of the card.
    content_->setContentsMargins(22, 20, 22, 20);
    content_->setSpacing(10);
}

void InfoCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is 1.2 wide and reaches 0.6 beyond the path, so an inset of 0.75 keeps the whole
    // outline inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath shape;
    shape.addRoundedRect(box, 22, 22);

    QRgb accent = palette::cyan;
    double accentFill = 0.0;
    double outline = 0.16;
    switch (tone_) {
        case Tone::Surface: accent = palette::cyan; break;
        // Keeps the cyan accent set above; Surface keeps it too, but with no fill it shows in the
        // outline alone.
        case Tone::Cyan: accentFill = 0.14; outline = 0.32; break;
        case Tone::Violet: accent = palette::violet; accentFill = 0.22; outline = 0.48; break;
        case Tone::Gold: accent = palette::gold; accentFill = 0.10; outline = 0.30; break;
    }
    p.fillPath(shape, palette::color(palette::surfaceNavy, 0.88));
    if (accentFill > 0) {
        QLinearGradient wash(box.topLeft(), box.bottomRight());
        wash.setColorAt(0.0, palette::color(accent, accentFill));
        // The tint has faded out at 70 % of the diagonal, and the rest of the card stays plain
        // navy.
        wash.setColorAt(0.7, palette::color(accent, 0.0));
        p.fillPath(shape, wash);
    }
    p.setPen(QPen(palette::color(accent, outline), 1.2));
    p.drawPath(shape);
}

// --- IconBubble ---------------------------------------------------------------

IconBubble::IconBubble(char32_t codePoint, QRgb tint, int diameter, QWidget* parent)
    : QWidget(parent), glyph_(materialGlyph(codePoint)), tint_(tint), diameter_(diameter) {
    setFixedSize(diameter, diameter);
    // Clicks on the bubble go to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconBubble::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF disc = QRectF(rect()).adjusted(1, 1, -1, -1);
    // The radius is 0.6 of the width while the rim lies at 0.5, so the fade is cut off five sixths
    // of the way: the opacity at the rim is about 0.13, not 0.10.
    QRadialGradient fill(disc.center(), disc.width() * 0.6);
    fill.setColorAt(0.0, palette::color(tint_, 0.30));
    fill.setColorAt(1.0, palette::color(tint_, 0.10));
    p.setBrush(fill);
    p.setPen(QPen(palette::color(tint_, 0.45), 1));
    p.drawEllipse(disc);
    // Example: for a diameter of 42 the disc is 40 wide and the inset 10.08 a side, which leaves a
    // square of 19.84 for the glyph.
    const double inset = diameter_ * 0.24;
    paintMaterialIcon(p, disc.adjusted(inset, inset, -inset, -inset), glyph_, palette::color(tint_));
}

// --- NumberBadge ----------------------------------------------------------------

NumberBadge::NumberBadge(const QString& number, QWidget* parent) : QWidget(parent), number_(number) {
    setFixedSize(30, 30);
    // The number is painted, not held in a label, so assistive tools need it as the accessible
    // name.
    setAccessibleName(number);
}

void NumberBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QLinearGradient fill(0, 0, width(), height());
    fill.setColorAt(0.0, palette::color(palette::violet));
    fill.setColorAt(1.0, palette::color(palette::brandPink, 0.85));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(14);
    font.setWeight(QFont::Black);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, number_);
}

// --- Rule ---------------------------------------------------------------------------

Rule::Rule(QWidget* parent, double opacity) : QWidget(parent), opacity_(opacity) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Rule::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette::color(0xFFFFFFFF, opacity_));
}

// --- Compositions --------------------------------------------------------------------

QWidget* iconRow(char32_t codePoint, QRgb tint, const QString& title, const QString& text, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(16);
    // Top alignment keeps the icon beside the title when the text wraps over several lines.
    layout->addWidget(new IconBubble(codePoint, tint, 42, row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(titleLabel(title, row, 16));
    texts->addWidget(bodyLabel(text, row, 14));
    layout->addLayout(texts, 1);
    return row;
}

// An empty list of lines gives a card with just its heading. The icon and title are centred on
// each other, and the stretch of 1 gives the title the remaining width, where it can wrap.
InfoCard* headedCard(char32_t codePoint, QRgb tint, const QString& title, const QStringList& lines,
                     QWidget* parent, InfoCard::Tone tone) {
    auto* card = new InfoCard(parent, tone);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(14);
    heading->addWidget(new IconBubble(codePoint, tint, 42, card), 0, Qt::AlignVCenter);
    heading->addWidget(titleLabel(title, card), 1, Qt::AlignVCenter);
    card->content()->addLayout(heading);
    card->content()->addSpacing(2);
    for (const QString& line : lines) card->content()->addWidget(bodyLabel(line, card));
    return card;
}

BrandFooter::BrandFooter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("brandFooter"));
    setAccessibleName(text());
    setFixedHeight(64);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString BrandFooter::text() { return QStringLiteral("💎 VORELA"); }

void BrandFooter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(14);
    font.setWeight(QFont::Black);
    // Has to be set before the word is measured below, or the measured width would leave out the
    // spacing between the letters.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
    const QString word = QStringLiteral("VORELA");
    const double gem = 18;
    const double gap = 8;
    const double wordWidth = QFontMetricsF(font).horizontalAdvance(word);
    // Centres gem, gap and word as one group. Example: with a width of 200 and a word 80 wide,
    // left is 47, the gem ends at 65 and the word starts at 73.
    const double left = (width() - gem - gap - wordWidth) / 2;
    const double mid = height() / 2.0;
    paintMaterialIcon(p, QRectF(left, mid - gem / 2, gem, gem), materialGlyph(glyph::diamond),
                      palette::color(palette::cyan, 0.85));
    p.setFont(font);
    p.setPen(palette::color(palette::lavender, 0.8));
    // The 4 extra pixels give the word some slack beyond its measured width; being left-aligned,
    // it does not shift.
    p.drawText(QRectF(left + gem + gap, 0, wordWidth + 4, height()), Qt::AlignLeft | Qt::AlignVCenter, word);
}

}  // namespace vorela::info
