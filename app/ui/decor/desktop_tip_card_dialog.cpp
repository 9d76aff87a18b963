/*
 * Builds and paints the dialog that shows one tip in full. The static open() creates the card and
 * hands it to ModalOverlay with the anchor widget. The constructor copies the tip's strings into
 * child labels, so the tip itself is not kept and later changes to it do not reach an open card.
 * Qt runs paintEvent before it draws the children, so the background lies under the labels and the
 * button.
 */
#include "ui/decor/desktop_tip_card_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/modal_overlay.h"

namespace vorela {

namespace {

constexpr char32_t kBulbGlyph = 0xe0f0;  // lightbulb

// Starts from the label's own font and palette, so whatever is not set here stays inherited. The
// colour goes into WindowText, the role QLabel draws plain text with. Wrapping is on; a caller
// that needs one line turns it off.
QLabel* makeLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color,
                  QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setFamily(QStringLiteral("Roboto"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

DesktopTipCardDialog* DesktopTipCardDialog::open(const DailyTip& tip, QWidget* anchor) {
    auto* card = new DesktopTipCardDialog(tip);
    ModalOverlay::open(card, anchor);
    return card;
}

DesktopTipCardDialog::DesktopTipCardDialog(const DailyTip& tip, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("desktopTipDialog"));
    setAccessibleName(QStringLiteral("Consejo del día"));
    setMaximumWidth(kMaxWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 26, 28, 22);
    layout->setSpacing(14);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(12);
    auto* bulb = new IconGlyph(materialGlyph(kBulbGlyph), 30, palette::color(palette::gold), this);
    heading->addWidget(bulb, 0, Qt::AlignVCenter);
    QLabel* title = makeLabel(tip.title, 21, QFont::Black, Qt::white, this);
    title->setObjectName(QStringLiteral("tipTitle"));
    heading->addWidget(title, 1);
    layout->addLayout(heading);

    QLabel* pill = makeLabel(tip.category, 12, QFont::Bold, QColor::fromRgba(palette::violet).lighter(175), this);
    pill->setObjectName(QStringLiteral("tipCategory"));
    // A wrapping label may prefer a narrow size of several lines. The pill uses its size hint as
    // its fixed size, so it needs the one-line width.
    pill->setWordWrap(false);
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pill->setStyleSheet(QStringLiteral("QLabel { background: rgba(123, 47, 255, 0.26);"
                                       " border: 1px solid rgba(123, 47, 255, 0.7);"
                                       " border-radius: 11px; padding: 3px 12px; }"));
    // Without the alignment the layout would centre the fixed-size pill.
    layout->addWidget(pill, 0, Qt::AlignLeft);

    QLabel* text = makeLabel(tip.text, 16, QFont::Normal, palette::color(0xFFFFFFFF, 0.92), this);
    text->setObjectName(QStringLiteral("tipText"));
    layout->addWidget(text);

    QLabel* note = makeLabel(QStringLiteral("VORELA muestra un consejo diferente cada día del año."), 13,
                             QFont::Medium, palette::color(palette::lavender), this);
    note->setObjectName(QStringLiteral("tipNote"));
    layout->addWidget(note);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new FilledButton(QStringLiteral("Entendido"), this);
    ok->setObjectName(QStringLiteral("tipUnderstood"));
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(ok);
    layout->addSpacing(4);
    layout->addLayout(buttons);
}

void DesktopTipCardDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 1.5 px border is centred on the path, so an inset of half that keeps its outer half
    // inside the widget: at width 520 the path runs from 0.75 to 519.25 and the stroke from 0 to
    // 520.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath shape;
    shape.addRoundedRect(box, ModalOverlay::kCardRadius, ModalOverlay::kCardRadius);
    // Opaque navy first, so the dimmed screen does not show through the tint.
    p.fillPath(shape, palette::color(palette::surfaceNavy));
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    // The tint ends at 45 % of the height, about 180 px down a 400 px card; below that the last
    // stop continues and the navy stays plain.
    fill.setColorAt(0.0, palette::color(palette::violet, 0.24));
    fill.setColorAt(0.45, palette::color(palette::violet, 0.0));
    p.fillPath(shape, fill);
    p.setPen(QPen(palette::color(palette::violet, 0.6), 1.5));
    p.drawPath(shape);
}

}  // namespace vorela
