/*
 * Provides the shared building blocks of the tool panels: label and button helpers, a wrapping
 * layout, and custom-painted controls. Most controls derive from a Qt button or slider and leave
 * clicking, checking and dragging to it, adding their own size and painting. They report input
 * through signals and hold only display state, so the owner decides what a change means and writes
 * the result back. For several of them the size calculation and the painting use the same pixel
 * constants, which have to be changed together.
 */
#include "modules/video_editor/widgets/panels/panel_kit.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/theme/palette.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"
#include "ui/theme/app_theme.h"

namespace vorela {

namespace panel_kit {

QFont font(int pixelSize, QFont::Weight weight) {
    QFont f(QString::fromLatin1(kRobotoFamily));
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

namespace {

QLabel* makeLabel(const QString& text, const QFont& f, const QColor& color, bool wrap, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(f);
    label->setWordWrap(wrap);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    // Plain text keeps Qt from guessing the format, so a string that looks like markup is shown as
    // written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

QLabel* title(const QString& text, QWidget* parent) {
    return makeLabel(text, font(18, QFont::Black), Qt::white, true, parent);
}

QLabel* hint(const QString& text, QWidget* parent) {
    return makeLabel(text, font(13), palette::color(palette::lavender), true, parent);
}

QLabel* heading(const QString& text, QWidget* parent) {
    return makeLabel(text, font(14, QFont::Bold), Qt::white, true, parent);
}

QWidget* divider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    // A child widget does not paint its Window colour by default; without this the line would be
    // invisible.
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, palette::color(0xFFFFFFFF, 0.12));
    line->setPalette(pal);
    return line;
}

namespace {

class Grip : public QWidget {
public:
    explicit Grip(QWidget* parent) : QWidget(parent) { setFixedHeight(10); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::color(0xFFFFFFFF, 0.25));
        p.drawRoundedRect(QRectF(width() / 2.0 - 24, 2, 48, 5), 2.5, 2.5);
    }
};

}  // namespace

QWidget* grip(QWidget* parent) { return new Grip(parent); }

QPushButton* button(const QString& glyph, const QString& text, bool filled, QWidget* parent) {
    // The two button classes are different pointer types, so both branches are cast to the common
    // base for the conditional to compile.
    QPushButton* b = filled ? static_cast<QPushButton*>(new FilledButton(text, parent))
                            : static_cast<QPushButton*>(new OutlinedButton(text, parent));
    if (!glyph.isEmpty()) b->setIcon(materialIcon(glyph, filled ? Qt::white : QColor::fromRgba(palette::gold), 20));
    b->setMinimumHeight(44);
    return b;
}

// Rounds to the nearest second and lets minutes run past 59: 75.4 gives "1:15", 59.6 gives "1:00"
// and 3600 gives "60:00". Negative input becomes "0:00", and large input stops at "5999:59".
QString minutesSeconds(double seconds) {
    // NaN would pass through the clamp and has no valid integer rounding, so non-finite input is
    // replaced first.
    if (!std::isfinite(seconds)) seconds = 0;
    const auto whole = static_cast<qint64>(std::llround(std::clamp(seconds, 0.0, 359999.0)));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace panel_kit

// --- FlowLayout ----------------------------------------------------------------------

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spacing);
}

// QLayout leaves deleting the items to its subclass. takeAt(0) returns null once the list is
// empty, which ends the loop. Only the layout items are deleted here, as widgets belong to their
// parent widget.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    return items_.takeAt(index);
}

// Since items can wrap to one per line, the layout can shrink to the widest and the tallest single
// item plus the margins. The height for a given width comes from arrange() instead.
QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Places items from left to right, starts a new line when the next one does not fit, and returns
// the total height with margins. With apply false it only measures and moves nothing. For example,
// with width 100, spacing 8 and three items of 40 by 34, two fit on the first line (48 + 40 = 88),
// the third would reach 136 and wraps to y 42, and the height is 76.
int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem* item : items_) {
        // Hidden widgets take neither room nor spacing, so the visible ones close up.
        if (item->widget() && item->widget()->isHidden()) continue;
        const QSize hint = item->sizeHint();
        // QRect::right() is one less than the true edge, hence the + 1. The lineHeight test keeps
        // the first item on its line even when it is wider than the area; otherwise an empty line
        // would be added before it.
        if (x + hint.width() > area.right() + 1 && lineHeight > 0) {
            x = area.x();
            y += lineHeight + spacing();
            lineHeight = 0;
        }
        if (apply) item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + spacing();
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y() + m.bottom();
}

// --- ValueSlider ---------------------------------------------------------------------

ValueSlider::ValueSlider(double minimum, double maximum, int steps, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), min_(minimum), max_(maximum) {
    // QSlider works in whole positions, so the real range is mapped onto 0 to steps. At least one
    // step is kept so that realValue() has a nonzero divisor.
    QSlider::setRange(0, std::max(1, steps));
    setCursor(Qt::PointingHandCursor);
    connect(this, &QSlider::valueChanged, this, [this] {
        // moved() is meant for user changes. valueChanged also fires when code sets the position,
        // and quiet_ holds those back so that a refresh does not loop into an edit.
        if (!quiet_) emit moved(realValue());
    });
    connect(this, &QSlider::sliderReleased, this, [this] { emit released(realValue()); });
}

// Keeps the real value, not the thumb position, across a change of range. At 5 in 0 to 10 with 10
// steps, a change to 0 to 20 with 40 steps moves the position from 5 to 10, which still reads 5.
void ValueSlider::setRange(double minimum, double maximum, int steps) {
    // This must be read before min_ and max_ change, because realValue() computes with them.
    const double value = realValue();
    min_ = minimum;
    max_ = std::max(minimum, maximum);
    // QSlider::setRange() may clamp the position and emit valueChanged, which would report a value
    // the user did not choose.
    quiet_ = true;
    QSlider::setRange(0, std::max(1, steps));
    quiet_ = false;
    setValueQuietly(value);
}

// Moves the thumb to the nearest step without emitting moved(). The value is clamped to the range
// and then snapped: 6 in 0 to 10 with 4 steps is 2.4 steps, lands on step 2 and reads back as 5.
// So realValue() can differ from the value passed in.
void ValueSlider::setValueQuietly(double value) {
    if (!std::isfinite(value)) value = min_;
    const double span = max_ - min_;
    // A range of zero width would divide by zero, so the thumb then stays at the start.
    const double share = span > 0 ? (std::clamp(value, min_, max_) - min_) / span : 0.0;
    quiet_ = true;
    setValue(int(std::lround(share * maximum())));
    quiet_ = false;
}

double ValueSlider::realValue() const { return min_ + (max_ - min_) * value() / std::max(1, maximum()); }

// Ignoring the event passes it to the parent, so scrolling a panel with the pointer over a slider
// does not alter its value.
void ValueSlider::wheelEvent(QWheelEvent* event) { event->ignore(); }

// --- SmallChoiceChip -----------------------------------------------------------------

SmallChoiceChip::SmallChoiceChip(const QString& label, QWidget* parent, bool deletable)
    : QAbstractButton(parent), deletable_(deletable) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFont(panel_kit::font(13, QFont::Bold));
    // The size is measured from the text and font, so both must be set before this line. It is
    // fixed here once and does not follow a later change of text.
    setFixedSize(sizeHint());
}

void SmallChoiceChip::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    update();
}

QSize SmallChoiceChip::sizeHint() const {
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
    // The 28 pixels are the 14 on either side of the text. A deletable chip gets 22 more for the
    // cross, matching the right inset of 36 (14 + 22) in paintEvent().
    return {textWidth + 28 + (deletable_ ? 22 : 0), 34};
}

QRectF SmallChoiceChip::crossBox() const { return QRectF(width() - 30, 5, 24, 24); }

// A left release on the cross asks for deletion and skips the base handler, so that clicked() is
// not emitted as well. Any other release goes to the base class as a normal click.
void SmallChoiceChip::mouseReleaseEvent(QMouseEvent* event) {
    if (deletable_ && isEnabled() && event->button() == Qt::LeftButton && crossBox().contains(event->position())) {
        // The press has put the button down, and the base handler that would raise it is skipped,
        // so it is raised here.
        setDown(false);
        emit deleteRequested();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void SmallChoiceChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.45);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor accent = QColor::fromRgba(palette::brandPink);
    p.setPen(QPen(selected_ ? accent : palette::color(0xFFFFFFFF, 0.22), 1));
    // A pressed chip is drawn stronger than a resting one in both states, so the feedback does not
    // depend on the selection.
    p.setBrush(selected_ ? palette::withAlpha(accent, isDown() ? 0.55 : 0.4)
                         : palette::color(0xFFFFFFFF, isDown() ? 0.14 : 0.06));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setPen(Qt::white);
    p.setFont(font());
    const QRectF textBox = box.adjusted(14, 0, deletable_ ? -36 : -14, 0);
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text());
    if (deletable_) paintMaterialIcon(p, crossBox().adjusted(4, 4, -4, -4), QStringLiteral("close"), Qt::white);
}

// --- DesktopListActionButton -------------------------------------------------------------------

DesktopListActionButton::DesktopListActionButton(const QString& glyph, const QString& title, const QString& description,
                                                 Tone tone, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph), description_(description), tone_(tone) {
    // The title is stored as the button's text and drawn from text() in paintEvent(). The
    // description is kept separately because it has its own font and is shortened to fit; the
    // tooltip carries it in full.
    setText(title);
    setAccessibleName(title);
    setToolTip(description);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(62);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DesktopListActionButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void DesktopListActionButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// The tone picks one tint that colours the border and the icon disc, and for a highlighted row the
// background too. Danger and normal rows keep a white background layer, so danger is told by its
// border, icon and title.
void DesktopListActionButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.42);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor tint = tone_ == Tone::danger        ? QColor::fromRgba(palette::brightRed)
                        : tone_ == Tone::highlighted ? QColor::fromRgba(palette::brandPink)
                                                     : QColor::fromRgba(palette::cyan);
    // Hovering has an effect only on an enabled row; a disabled one keeps its resting look under
    // the reduced opacity.
    const bool active = isEnabled() && (hovered_ || isDown());
    p.setPen(QPen(palette::withAlpha(tint, tone_ == Tone::normal ? 0.18 : 0.5), 1));
    p.setBrush(tone_ == Tone::highlighted ? palette::withAlpha(tint, active ? 0.3 : 0.2)
                                          : palette::color(0xFFFFFFFF, active ? 0.1 : 0.045));
    p.drawRoundedRect(box, 14, 14);

    const QRectF iconDisc(box.left() + 12, box.center().y() - 19, 38, 38);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::withAlpha(tint, 0.2));
    p.drawEllipse(iconDisc);
    paintMaterialIcon(p, iconDisc.adjusted(8, 8, -8, -8), glyph_, tone_ == Tone::normal ? Qt::white : tint.lighter(130));

    const double textLeft = iconDisc.right() + 12;
    // Title and description share this box, one aligned to its top and the other to its bottom.
    // The 36 pixels kept free on the right hold the chevron, which starts 32 pixels from the edge.
    const QRectF textBox(textLeft, box.top() + 9, box.right() - 36 - textLeft, box.height() - 18);
    p.setPen(tone_ == Tone::danger ? tint.lighter(125) : QColor(Qt::white));
    p.setFont(panel_kit::font(15, QFont::Bold));
    p.drawText(textBox, Qt::AlignTop | Qt::AlignLeft, text());
    p.setPen(palette::color(palette::lavender));
    const QFont small = panel_kit::font(12);
    p.setFont(small);
    // The description stays on one line and is cut with an ellipsis at the width of the box, so it
    // does not run under the chevron.
    p.drawText(textBox, Qt::AlignBottom | Qt::AlignLeft,
               QFontMetrics(small).elidedText(description_, Qt::ElideRight, int(textBox.width())));
    paintMaterialIcon(p, QRectF(box.right() - 32, box.center().y() - 11, 22, 22), QStringLiteral("chevron_right"),
                      palette::color(palette::lavender));
}

// --- PremiumButton -------------------------------------------------------------------

PremiumButton::PremiumButton(const QString& glyph, const QString& label, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(150, 78);
}

void PremiumButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PremiumButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void PremiumButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A disabled button gets its own pale fill, border and ink instead of a lower opacity for the
    // whole painting, and then ignores hover.
    const bool on = isEnabled();
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    if (on) {
        fill.setColorAt(0, palette::color(palette::violet, hovered_ || isDown() ? 0.6 : 0.42));
        fill.setColorAt(1, palette::color(palette::brandPink, hovered_ || isDown() ? 0.45 : 0.28));
    } else {
        fill.setColorAt(0, palette::color(0xFFFFFFFF, 0.06));
        fill.setColorAt(1, palette::color(0xFFFFFFFF, 0.04));
    }
    p.setPen(QPen(palette::color(0xFFFFFFFF, on ? 0.2 : 0.08), 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 16, 16);
    const QColor ink = on ? QColor(Qt::white) : palette::color(0xFFFFFFFF, 0.35);
    paintMaterialIcon(p, QRectF(box.center().x() - 14, box.top() + 10, 28, 28), glyph_, ink);
    p.setPen(ink);
    p.setFont(panel_kit::font(14, QFont::Bold));
    p.drawText(QRectF(box.left() + 4, box.top() + 42, box.width() - 8, 28), Qt::AlignCenter, text());
}

// --- PanelSwitch -----------------------------------------------------------------------

PanelSwitch::PanelSwitch(const QString& title, const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent), subtitle_(subtitle) {
    setText(title);
    setAccessibleName(title);
    // Being checkable, the base class flips the state on a click, and paintEvent() only reads
    // isChecked() to place the knob.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// A height can only be given for some width because both texts wrap, so 280 is taken as the
// preferred one.
QSize PanelSwitch::sizeHint() const { return {280, heightForWidth(280)}; }

// Measures both wrapped texts in the width left beside the switch. The 64 pixels cover the track,
// which starts 50 from the right edge, and a gap of 14. The added 10 includes the 4 above the
// title and the 2 between the texts used in paintEvent(). The fonts and the width rule must match
// those in paintEvent(), or the texts would be cut off. The 1000 is only a height roomy enough for
// measuring.
int PanelSwitch::heightForWidth(int width) const {
    const int textWidth = std::max(40, width - 64);
    const QRect title = QFontMetrics(panel_kit::font(14, QFont::Bold))
                            .boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap, text());
    const QRect sub = QFontMetrics(panel_kit::font(12)).boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap, subtitle_);
    return std::max(44, title.height() + sub.height() + 10);
}

void PanelSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.45);
    const int textWidth = std::max(40, width() - 64);
    const QFont titleFont = panel_kit::font(14, QFont::Bold);
    const QRect titleBox = QFontMetrics(titleFont).boundingRect(QRect(0, 4, textWidth, 1000), Qt::TextWordWrap, text());
    p.setFont(titleFont);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 4, textWidth, titleBox.height()), Qt::TextWordWrap, text());
    p.setFont(panel_kit::font(12));
    p.setPen(palette::color(palette::lavender));
    // The subtitle starts below the measured title, so a title that wraps to two lines pushes it
    // down instead of overlapping it.
    p.drawText(QRect(0, 6 + titleBox.height(), textWidth, height()), Qt::TextWordWrap, subtitle_);

    const QRectF track(width() - 50, height() / 2.0 - 12, 46, 24);
    const QColor accent = QColor::fromRgba(palette::brandPink);
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? palette::withAlpha(accent, 0.85) : palette::color(0xFFFFFFFF, 0.18));
    p.drawRoundedRect(track, 12, 12);
    // The knob is 20 wide and keeps 2 pixels from either end of the track. In a widget 280 wide
    // the track spans 230 to 276, so the knob starts at 232 when off and at 254 when on.
    const double knobX = isChecked() ? track.right() - 22 : track.left() + 2;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(knobX, track.top() + 2, 20, 20));
}

// --- ValueCard -------------------------------------------------------------------------

ValueCard::ValueCard(const QString& title, const QString& minusTip, const QString& plusTip, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 6, 6);
    row->setSpacing(6);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    auto* name = panel_kit::hint(title, this);
    name->setFont(panel_kit::font(12, QFont::Medium));
    column->addWidget(name);
    // A placeholder until the owner calls setValueText(); the card does not format or compute
    // values.
    value_ = panel_kit::heading(QStringLiteral("0:00"), this);
    value_->setFont(panel_kit::font(18, QFont::Black));
    column->addWidget(value_);
    row->addLayout(column, 1);
    minus_ = new IconButton(QStringLiteral("remove"), minusTip, this);
    plus_ = new IconButton(QStringLiteral("add"), plusTip, this);
    for (IconButton* b : {minus_, plus_}) {
        b->setDiameter(38);
        b->setFilledBackground(true);
        row->addWidget(b);
    }
    // The buttons only pass the click on. The text stays as it is until the owner works out the
    // new value and sets it.
    connect(minus_, &QAbstractButton::clicked, this, &ValueCard::minusClicked);
    connect(plus_, &QAbstractButton::clicked, this, &ValueCard::plusClicked);
}

void ValueCard::setValueText(const QString& text) { value_->setText(text); }
QString ValueCard::valueText() const { return value_->text(); }

void ValueCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette::color(0xFFFFFFFF, 0.1), 1));
    p.setBrush(palette::color(0xFFFFFFFF, 0.05));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// --- CollapsibleSection ----------------------------------------------------------------

namespace {

// The clickable header row of a section.
class SectionHeader : public QAbstractButton {
public:
    explicit SectionHeader(QWidget* parent) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(58);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The header paints nothing but its hover highlight; the icon and texts are child widgets
        // laid on top of it.
        if (!underMouse() || !isEnabled()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::color(0xFFFFFFFF, 0.05));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
    void enterEvent(QEnterEvent* e) override {
        // The highlight depends on underMouse(), so entering and leaving must each request a
        // repaint.
        update();
        QAbstractButton::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override {
        update();
        QAbstractButton::leaveEvent(e);
    }
};

}  // namespace

// Assembles a clickable header above a body supplied by the caller. The body is reparented to the
// section, which then owns it, and starts hidden with a maximum height of 0. Opening and closing
// is done by animating that maximum height.
CollapsibleSection::CollapsibleSection(const QString& key, const QString& glyph, const QString& title, QWidget* body,
                                       QWidget* parent)
    : QWidget(parent), key_(key), body_(body) {
    setObjectName(QStringLiteral("section_") + key);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    header_ = new SectionHeader(this);
    header_->setAccessibleName(title);
    // The header's own painting does not draw this text; the heading label below shows the title.
    header_->setText(title);
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    auto* icon = new IconGlyph(glyph, 22, QColor::fromRgba(palette::cyan), header_);
    // The icon, labels and arrow cover the header, so they let mouse events through for the whole
    // row to act as one button.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* name = panel_kit::heading(title, header_);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(name);
    subtitle_ = panel_kit::hint(QString(), header_);
    subtitle_->setFont(panel_kit::font(12));
    subtitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    arrow_ = new QLabel(header_);
    arrow_->setFont(materialIconFont(24));
    arrow_->setText(QStringLiteral("expand_more"));
    arrow_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette pal = arrow_->palette();
    pal.setColor(QPalette::WindowText, palette::color(palette::lavender));
    arrow_->setPalette(pal);
    row->addWidget(arrow_);
    column->addWidget(header_);
    // A click does not open the section by itself. The owner receives the signal and calls
    // setOpen(), which lets it decide, for instance, to close other sections first.
    connect(header_, &QAbstractButton::clicked, this, &CollapsibleSection::headerClicked);

    body_->setParent(this);
    column->addWidget(body_);
    body_->setMaximumHeight(0);
    body_->hide();
    animation_ = new QVariantAnimation(this);
    animation_->setDuration(180);
    animation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { body_->setMaximumHeight(v.toInt()); });
    // Runs when the animation reaches its end, not when setOpen() stops it midway. An open body
    // then loses its height cap so that it can grow with its content; a closed one is hidden so
    // that it takes no part in layout or focus.
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        if (open_) body_->setMaximumHeight(QWIDGETSIZE_MAX);
        else body_->hide();
    });
}

void CollapsibleSection::setSubtitle(const QString& subtitle) { subtitle_->setText(subtitle); }
QString CollapsibleSection::subtitle() const { return subtitle_->text(); }

// Changes the state at once and lets the body's height follow. A call with the current state does
// nothing, so it may be repeated on each refresh without restarting the animation.
void CollapsibleSection::setOpen(bool open, bool animated) {
    if (open_ == open) return;
    open_ = open;
    arrow_->setText(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    // A running animation is stopped before a new one is set up, so that the old one does not go
    // on changing the height.
    animation_->stop();
    // The body has to be visible in both directions, as opening reveals it and closing shrinks it
    // in view. The finished handler or the direct path below hides it again.
    body_->show();
    const int full = body_->sizeHint().height();
    // A section that is not on screen has nothing to animate, so it goes straight to the state
    // that the finished handler would otherwise leave.
    if (!animated || !isVisible()) {
        body_->setMaximumHeight(open ? QWIDGETSIZE_MAX : 0);
        body_->setVisible(open);
        return;
    }
    // Closing starts from the body's present height, capped at its preferred one. If it is closed
    // while only 120 of 200 pixels are open, it shrinks from 120 and does not jump to 200 first.
    animation_->setStartValue(open ? 0 : std::min(full, body_->height()));
    animation_->setEndValue(open ? full : 0);
    animation_->start();
}

void CollapsibleSection::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The open section gets a slightly stronger border and fill, so it stands out from the closed
    // ones.
    p.setPen(QPen(palette::color(0xFFFFFFFF, open_ ? 0.14 : 0.08), 1));
    p.setBrush(palette::color(0xFFFFFFFF, open_ ? 0.05 : 0.03));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

}  // namespace vorela
