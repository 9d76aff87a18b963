/*
 * Provides the cards, buttons and chips from which list and editor screens are put together. The
 * cards share one painted rounded panel; texts and buttons on them are child widgets in layouts,
 * while pictures are drawn by the card into space the layout leaves free. The floating button and
 * the chip paint themselves entirely and take clicks and checked state from QAbstractButton. Sizes
 * in constructors and size hints therefore have to agree with the offsets used when painting.
 */
#include "modules/live_kit/widgets/live_cards.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "modules/live_kit/widgets/plain_label.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/text_block.h"

namespace vorela::live {

namespace {

// The path is inset by half a pixel because the outline is centred on it; on the bare edge, half
// of the line would be clipped. The painter keeps the antialiasing hint and pen set here.
void paintCard(QPainter& p, const QRectF& box, double fill, double border, QRgb borderColour = palette::cyan) {
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 22, 22);
    p.fillPath(path, palette::color(palette::surfaceNavy, fill));
    p.setPen(QPen(palette::color(borderColour, border), 1.2));
    p.drawPath(path);
}

// Scales to twice the layout width, so a picture shown 60 wide has 120 pixels and stays sharp at a
// device ratio of 2. A picture that cannot be loaded comes back null, and the card then paints
// without it.
QPixmap loadPicture(const QString& path, int width) {
    QPixmap picture(path);
    if (picture.isNull()) return picture;
    return picture.scaledToWidth(width * 2, Qt::SmoothTransformation);
}

}  // namespace

// The picture widget is only a placeholder: it reserves height in the column, and paintEvent draws
// over its geometry.
EmptyStateCard::EmptyStateCard(const Content& content, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(12);
    auto* picture = new QWidget(this);
    picture->setFixedHeight(content.pictureHeight);
    column->addWidget(picture);
    title_ = new PlainLabel(content.title, robotoFont(content.titlePixelSize, QFont::Black), Qt::white, this);
    title_->setAlignment(Qt::AlignCenter);
    title_->setMaxLines(2);
    column->addWidget(title_);
    text_ = new PlainLabel(content.text, robotoFont(14, QFont::Medium), palette::color(palette::lavender), this);
    text_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text_->setMaxLines(3);
    column->addWidget(text_);
    // Without a label button_ stays null and activated() is not emitted, as the button is its only
    // source here.
    if (!content.buttonLabel.isEmpty()) {
        button_ = new FilledButton(content.buttonLabel, this);
        button_->setIcon(materialIcon(content.buttonGlyph, Qt::white, 20));
        column->addSpacing(6);
        column->addWidget(button_, 0, Qt::AlignHCenter);
        connect(button_, &QPushButton::clicked, this, &EmptyStateCard::activated);
    }
    // The picture is painted by the card itself, centred in its slot.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // paintEvent finds the slot by this name and the file by the picturePath property; both
    // strings must match there.
    picture->setObjectName(QStringLiteral("emptyStatePicture"));
    setProperty("pictureHeight", content.pictureHeight);
    setProperty("picturePath", content.picture);
}

void EmptyStateCard::setTitle(const QString& title) { title_->setText(title); }
void EmptyStateCard::setText(const QString& text) { text_->setText(text); }

void EmptyStateCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintCard(p, rect(), 0.72, 0.28);
    const QWidget* slot = findChild<QWidget*>(QStringLiteral("emptyStatePicture"));
    const QPixmap picture(property("picturePath").toString());
    if (slot && !picture.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const qreal h = slot->height();
        // The slot height is fixed and the width follows: a 300 x 150 picture in a 90 high slot is
        // drawn 180 wide, centred on the slot.
        const qreal w = h * picture.width() / qMax(1, picture.height());
        p.drawPixmap(QRectF(slot->geometry().center().x() - w / 2, slot->y(), w, h), picture, picture.rect());
    }
}

LiveListCard::LiveListCard(const QString& picture, int pictureWidth, QWidget* parent)
    : QWidget(parent), picture_(loadPicture(picture, pictureWidth)), pictureWidth_(pictureWidth) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto* row = new QHBoxLayout(this);
    // The left margin is the picture's column: 18 before it and 14 after it, so a 60 wide picture
    // puts the texts at 92. paintEvent uses the same 18.
    row->setContentsMargins(18 + pictureWidth + 14, 14, 12, 14);
    row->setSpacing(8);
    texts_ = new QVBoxLayout;
    texts_->setSpacing(4);
    title_ = new PlainLabel(QString(), robotoFont(16, QFont::Black), Qt::white, this);
    subtitle_ = new PlainLabel(QString(), robotoFont(13, QFont::Medium), palette::color(palette::lavender), this);
    // The stretches above and below centre the texts vertically; setBottomRow() counts on the
    // second one being the last item.
    texts_->addStretch();
    texts_->addWidget(title_);
    texts_->addWidget(subtitle_);
    texts_->addStretch();
    row->addLayout(texts_, 1);
    actions_ = new QHBoxLayout;
    actions_->setSpacing(2);
    row->addLayout(actions_);
    // Leaves 14 above and below a square picture: a width of 60 gives 88, while 50 would give 78
    // and is raised to 84.
    setMinimumHeight(qMax(84, pictureWidth + 28));
    // As tall as its content: a short list leaves the space below empty.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// Size and weight are applied on every call, so leaving them out returns the title to the
// defaults.
void LiveListCard::setTitle(const QString& title, int pixelSize, int weight) {
    title_->setText(title);
    title_->setFont(robotoFont(pixelSize, QFont::Weight(weight)));
}

void LiveListCard::setTitleFallback(const QString& fallback) { title_->setFallback(fallback); }
void LiveListCard::setSubtitle(const QString& subtitle) { subtitle_->setText(subtitle); }
QString LiveListCard::title() const { return title_->shownText(); }
QString LiveListCard::subtitle() const { return subtitle_->text(); }

void LiveListCard::addAction(QWidget* action) { actions_->addWidget(action, 0, Qt::AlignVCenter); }

void LiveListCard::setBottomRow(QWidget* row) {
    // Inserts before the closing stretch, so the row stays with the centred texts; a further row
    // would land under the first.
    texts_->insertWidget(texts_->count() - 1, row);
    texts_->setSpacing(6);
}

// Hovering is still tracked while the card is not clickable; painting and clicking test both flags
// themselves.
void LiveListCard::setClickable(bool clickable) {
    clickable_ = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void LiveListCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintCard(p, rect(), hovered_ && clickable_ ? 0.86 : 0.72, hovered_ && clickable_ ? 0.5 : 0.24,
              hovered_ && clickable_ ? palette::brandPink : palette::cyan);
    if (!picture_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const qreal w = pictureWidth_;
        // Here the width is fixed and the height follows: a 120 x 60 picture shown 60 wide is 30
        // high, and in an 88 high card starts at 29.
        const qreal h = w * picture_.height() / qMax(1, picture_.width());
        p.drawPixmap(QRectF(18, (height() - h) / 2, w, h), picture_, picture_.rect());
    }
}

void LiveListCard::mouseReleaseEvent(QMouseEvent* event) {
    // Acts on release inside the card, so sliding off before letting go cancels the click.
    if (clickable_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void LiveListCard::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void LiveListCard::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

FloatingButton::FloatingButton(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFont(robotoFont(16, QFont::Black));
    // Comes after the text and font because sizeHint() measures with both.
    resize(sizeHint());
}

QSize FloatingButton::sizeHint() const {
    // The text is painted from 50 and must end 16 before the right edge, so it needs its own width
    // plus 66; the 76 added here leaves 10 spare.
    return QSize(QFontMetrics(font()).horizontalAdvance(text()) + 24 + 22 + 30, 56);
}

// Places the button once, so it must be called again whenever the parent's size changes. In an 800
// x 600 parent, a 176 x 56 button with margin 24 goes to (600, 520).
void FloatingButton::placeInParent(int margin) {
    if (!parentWidget()) return;
    resize(sizeHint());
    move(parentWidget()->width() - width() - margin, parentWidget()->height() - height() - margin);
    raise();
}

void FloatingButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    QPainterPath path;
    path.addRoundedRect(box, 18, 18);
    // Pressed is tested first, since the pointer is normally over the button then too.
    p.fillPath(path, palette::color(palette::brandPink, isDown() ? 0.82 : underMouse() ? 0.92 : 1.0));
    paintMaterialIcon(p, QRectF(box.left() + 16, box.center().y() - 12, 24, 24), QStringLiteral("add"), Qt::white);
    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(box.adjusted(16 + 24 + 8, 0, -14, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// Checkable but not exclusive: nothing here unchecks the other chips of a row.
ChoiceChip::ChoiceChip(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setCheckable(true);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFont(robotoFont(15, QFont::Black));
}

// The minimum of 46 keeps chips with one digit equally wide; a text 30 wide gives 58.
QSize ChoiceChip::sizeHint() const { return QSize(qMax(46, QFontMetrics(font()).horizontalAdvance(text()) + 28), 38); }

void ChoiceChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(box, 12, 12);
    if (isChecked()) {
        p.fillPath(path, palette::color(palette::brandPink));
    } else {
        p.fillPath(path, palette::color(palette::night, underMouse() ? 0.7 : 0.52));
        // The outline doubles as the focus mark; a checked chip has none.
        p.setPen(QPen(palette::color(palette::cyan, hasFocus() ? 0.6 : 0.25), 1));
        p.drawPath(path);
    }
    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(box, Qt::AlignCenter, text());
}

SectionCard::SectionCard(QWidget* parent) : QWidget(parent) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(18, 18, 18, 18);
    column_->setSpacing(10);
}

void SectionCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintCard(p, rect(), 0.7, 0.2);
}

// The caller still has to add the label to a layout; the parent only owns it.
QWidget* makeSectionTitle(const QString& text, int pixelSize, QWidget* parent) {
    auto* label = new PlainLabel(text, robotoFont(pixelSize, QFont::Black), Qt::white, parent);
    label->setMaxLines(2);
    return label;
}

}  // namespace vorela::live
