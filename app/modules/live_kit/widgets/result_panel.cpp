/*
 * Covers its parent with a dark layer and a centred panel showing a result and up to three
 * buttons. present() stores the result, fits the widget to its parent and starts the entrance
 * animation, whose changes trigger repaints. Both painting and hit testing take their rectangles
 * from layout(), computed anew on each call, so drawing and clicks must keep sharing it. A click
 * is remembered on press in pressed_ and emitted on release as a signal; nothing here hides the
 * panel except dismiss().
 */
#include "modules/live_kit/widgets/result_panel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/theme/palette.h"
#include "modules/live_kit/one_shot_animation.h"
#include "ui/kit/text_block.h"

namespace vorela::live {

namespace {
constexpr qreal kPadding = 28;
constexpr qreal kLogo = 90;
constexpr qreal kButton = 54;
constexpr qreal kClose = 40;
constexpr int kMaxResultLines = 4;

QFont titleFont(const ResultPanel::Content& c) {
    QFont f = robotoFont(c.titlePixelSize, QFont::Black);
    f.setLetterSpacing(QFont::AbsoluteSpacing, c.titleSpacing);
    return f;
}
}  // namespace

void paintGradientTitle(QPainter& painter, const QRectF& box, const QString& text, const QFont& font) {
    QPainterPath path;
    const QFontMetricsF m(font);
    const qreal w = m.horizontalAdvance(text);
    // addText() wants the baseline, not the top. With ascent 20 and descent 6 the baseline lies 7
    // px below the centre, leaving 13 px of text on either side of it. The gradient spans the text
    // rather than the box, so a short title still shows all three colours.
    path.addText(box.center().x() - w / 2, box.center().y() + (m.ascent() - m.descent()) / 2, font, text);
    QLinearGradient gradient(box.center().x() - w / 2, 0, box.center().x() + w / 2, 0);
    gradient.setColorAt(0, QColor(0xFF, 0xD3, 0x6A));
    gradient.setColorAt(0.5, QColor(0xFF, 0x5F, 0xCC));
    gradient.setColorAt(1, QColor(0x5F, 0xD6, 0xFF));
    painter.fillPath(path, gradient);
}

ResultPanel::ResultPanel(const Content& content, QWidget* parent)
    : QWidget(parent),
      content_(content),
      entrance_(new OneShotAnimation(kEntranceMs, Ease::linear, this)),
      logo_(QStringLiteral(":/assets/images/logo.png")),
      glows_(8) {
    // Kept at twice its logical height, 180 px for 90, so it stays sharp on high-density screens.
    if (!logo_.isNull()) logo_ = logo_.scaledToHeight(int(kLogo * 2), Qt::SmoothTransformation);
    if (!content.primaryIcon.isEmpty()) {
        primaryIcon_ = QPixmap(content.primaryIcon);
        if (!primaryIcon_.isNull()) primaryIcon_ = primaryIcon_.scaledToHeight(56, Qt::SmoothTransformation);
    }
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    setAccessibleName(content.title);
    hide();
    connect(entrance_, &OneShotAnimation::changed, this, qOverload<>(&QWidget::update));
    // A child gets no event when its parent is resized, so the parent is watched through
    // eventFilter().
    if (parent) parent->installEventFilter(this);
}

bool ResultPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // The event is only observed here; the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// The result is stored first because layout() measures it. The geometry is set before show()
// because the constructor leaves it unset, raise() puts the panel above its siblings, and the
// focus is what brings Enter to keyPressEvent().
void ResultPanel::present(const QString& result) {
    result_ = result;
    setAccessibleDescription(result);
    if (parentWidget()) setGeometry(parentWidget()->rect());
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    entrance_->start();
}

void ResultPanel::dismiss() {
    entrance_->stop();
    hide();
}

// Stacks the parts from top to bottom, with y as the running edge, in panel coordinates at natural
// size. Only the panel's corner is in widget coordinates; its size stays unscaled, so users of the
// other rectangles must apply `scale` and that corner, as mapped() does.
ResultPanel::Geometry ResultPanel::layout(QSize size) const {
    Geometry g;
    const qreal width = qMin<qreal>(520, size.width() - 40);
    const qreal inner = width - 2 * kPadding;
    const QFont resultFont = robotoFont(content_.resultPixelSize, QFont::Black);
    const TextBlock block = layoutTextBlock(result_, resultFont, inner - 36, kMaxResultLines);
    // An empty result still gets one row. Two lines at 28 px need 2 * 28 * 1.15 + 36 = 100.4 px,
    // the 36 being 18 px of margin above and below.
    const qreal boxHeight = qMax<qreal>(1, block.lines.size()) * content_.resultPixelSize * 1.15 + 36;
    const qreal titleHeight = QFontMetricsF(titleFont(content_)).height();
    qreal y = kPadding;
    g.logo = QRectF((width - kLogo) / 2, y, kLogo, kLogo);
    y += kLogo + 14;
    g.line = QRectF((width - 140) / 2, y, 140, 2);
    y += 2 + 14;
    g.title = QRectF(kPadding, y, inner, titleHeight);
    y += titleHeight + 14;
    g.box = QRectF(kPadding, y, inner, boxHeight);
    y += boxHeight + 22;
    g.primary = QRectF(kPadding, y, inner, kButton);
    y += kButton + 8;
    if (!content_.secondaryLabel.isEmpty()) {
        g.secondary = QRectF(kPadding, y, inner, 46);
        y += 46 + 6;
    }
    g.close = QRectF((width - 160) / 2, y, 160, kClose);
    y += kClose + 20;
    g.panel = QRectF(0, 0, width, y);
    // Shrinks but never enlarges, leaving 16 px above and below. A panel 600 px high in a 482 px
    // window gets (482 - 32) / 600 = 0.75, and its top lands at 16.
    g.scale = qMin(1.0, (size.height() - 32) / y);
    const qreal left = (size.width() - width * g.scale) / 2, top = (size.height() - y * g.scale) / 2;
    g.panel.moveTopLeft(QPointF(left, top));
    return g;
}

QRectF ResultPanel::panelRect() const { return layout(size()).panel; }

namespace {
// Takes a rectangle from panel to widget coordinates. At scale 0.75 with the panel at (155, 16), a
// button at (28, 200) sized 464x54 becomes (176, 166) sized 348x40.5.
QRectF mapped(const QRectF& local, const QRectF& panel, qreal scale) {
    return QRectF(panel.topLeft() + local.topLeft() * scale, local.size() * scale);
}
}  // namespace

QRectF ResultPanel::primaryButtonRect() const {
    const Geometry g = layout(size());
    return mapped(g.primary, g.panel, g.scale);
}

QRectF ResultPanel::closeButtonRect() const {
    const Geometry g = layout(size());
    return mapped(g.close, g.panel, g.scale);
}

QRectF ResultPanel::secondaryButtonRect() const {
    const Geometry g = layout(size());
    // Without a secondary label the rectangle is null, and a null rectangle contains no point, so
    // mousePressEvent() cannot pick it.
    return g.secondary.isNull() ? QRectF() : mapped(g.secondary, g.panel, g.scale);
}

void ResultPanel::setSecondaryEnabled(bool enabled) {
    secondaryEnabled_ = enabled;
    update();
}

// Everything after the dark layer is drawn in panel coordinates under one transform about the
// centre. At t = 1 the panel scale equals g.scale, so the painted buttons then coincide with the
// rectangles used for clicks. Opacity is set before save(), so layer and panel fade together.
void ResultPanel::paintAt(QPainter& p, QSize size, double t) {
    const Geometry g = layout(size);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(ease(Ease::easeOut, t));
    p.fillRect(QRect(QPoint(0, 0), size), palette::color(palette::night, 0.84));

    // The panel, scaled about its centre.
    const double panelScale = (0.88 + 0.12 * ease(Ease::easeOutBack, t)) * g.scale;
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const QSizeF natural = g.panel.size();
    p.save();
    p.translate(centre);
    p.scale(panelScale, panelScale);
    p.translate(-natural.width() / 2, -natural.height() / 2);
    const QRectF panel(QPointF(0, 0), natural);
    glows_.drawRoundedRectGlow(p, panel, 32, palette::color(palette::brandPink), 46, 2, 0.32);
    glows_.drawRoundedRectGlow(p, panel, 32, palette::color(palette::cyan), 60, 1, 0.18);
    QPainterPath shape;
    // The inset is half the 1.5 px pen, which keeps the whole border inside the panel.
    shape.addRoundedRect(panel.adjusted(0.75, 0.75, -0.75, -0.75), 32, 32);
    p.fillPath(shape, palette::color(palette::surfaceNavy, 0.92));
    p.setPen(QPen(palette::color(palette::brandPink, 0.52), 1.5));
    p.drawPath(shape);

    if (!logo_.isNull()) {
        const double s = 0.72 + 0.28 * ease(Ease::easeOutBack, interval(t, 0.10, 0.75));
        // The width follows the picture's own proportions, so a 300x180 logo is drawn 150 px wide.
        // Only the centre of g.logo is used, and qMax() keeps the division from meeting a zero
        // height.
        const qreal w = kLogo * logo_.width() / qMax(1, logo_.height());
        p.save();
        p.translate(g.logo.center());
        p.scale(s, s);
        p.drawPixmap(QRectF(-w / 2, -kLogo / 2, w, kLogo), logo_, logo_.rect());
        p.restore();
    }
    QLinearGradient rule(g.line.topLeft(), g.line.topRight());
    rule.setColorAt(0, Qt::transparent);
    rule.setColorAt(0.3, palette::color(palette::brandPink));
    rule.setColorAt(0.7, palette::color(palette::cyan));
    rule.setColorAt(1, Qt::transparent);
    p.fillRect(g.line, rule);
    paintGradientTitle(p, g.title, content_.title, titleFont(content_));

    const double boxScale = 0.92 + 0.08 * ease(Ease::easeOutBack, interval(t, 0.35, 1.0));
    p.save();
    p.translate(g.box.center());
    p.scale(boxScale, boxScale);
    // The origin now sits at the box's centre, so the rectangle is rebuilt around (0, 0) and grows
    // evenly on all sides.
    const QRectF box(-g.box.width() / 2, -g.box.height() / 2, g.box.width(), g.box.height());
    QPainterPath boxPath;
    boxPath.addRoundedRect(box, 22, 22);
    p.fillPath(boxPath, palette::color(palette::night, 0.72));
    p.setPen(QPen(palette::color(palette::cyan, 0.35), 1.2));
    p.drawPath(boxPath);
    p.setPen(Qt::white);
    const QFont resultFont = robotoFont(content_.resultPixelSize, QFont::Black);
    // Font, width and line limit must match those in layout(), or the text could wrap into more
    // lines than the box was sized for. The line height below repeats the same 1.15 factor for the
    // same reason.
    TextBlock block = layoutTextBlock(result_, resultFont, box.width() - 36, kMaxResultLines);
    block.lineHeight = content_.resultPixelSize * 1.15;
    paintTextBlock(p, block, QPointF(box.left() + 18, box.center().y() - block.height() / 2), box.width() - 36,
                   Qt::AlignHCenter);
    p.restore();

    QPainterPath button;
    button.addRoundedRect(g.primary, 16, 16);
    p.fillPath(button, palette::color(palette::brandPink, pressed_ == 1 ? 0.8 : 1.0));
    p.setFont(robotoFont(17, QFont::Black));
    p.setPen(Qt::white);
    const QFontMetricsF bm(p.font());
    const qreal labelWidth = bm.horizontalAdvance(content_.primaryLabel);
    const qreal iconWidth = primaryIcon_.isNull() ? 0 : 28 + 10;
    // Icon, gap and label are centred as one group. A 120 px label with an icon makes 158 px, so
    // the group starts 79 px left of the centre and the text 38 px after that.
    const qreal startX = g.primary.center().x() - (labelWidth + iconWidth) / 2;
    if (!primaryIcon_.isNull())
        p.drawPixmap(QRectF(startX, g.primary.center().y() - 14, 28, 28), primaryIcon_, primaryIcon_.rect());
    p.drawText(QRectF(startX + iconWidth, g.primary.top(), labelWidth + 2, g.primary.height()), Qt::AlignVCenter,
               content_.primaryLabel);
    if (!g.secondary.isNull()) {
        QPainterPath outline;
        outline.addRoundedRect(g.secondary.adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        if (pressed_ == 3) p.fillPath(outline, QColor(255, 255, 255, 24));
        p.setPen(QPen(palette::color(palette::gold, secondaryEnabled_ ? 0.5 : 0.18), 1.2));
        p.drawPath(outline);
        p.setFont(robotoFont(15, QFont::Black));
        p.setPen(secondaryEnabled_ ? QColor(Qt::white) : palette::color(0xFFFFFFFF, 0.35));
        p.drawText(g.secondary, Qt::AlignCenter, content_.secondaryLabel);
    }
    p.setFont(robotoFont(15, QFont::Black));
    p.setPen(palette::color(palette::lavender, pressed_ == 2 ? 0.7 : 1.0));
    p.drawText(g.close, Qt::AlignCenter, content_.closeLabel);
    p.restore();
    // The painter may belong to a caller other than paintEvent(), so the fade does not stay on it.
    p.setOpacity(1.0);
}

void ResultPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintAt(p, size(), entrance_->progress());
}

// Records which button was hit without acting yet. A press elsewhere, or on a disabled secondary
// button, gives 0, so its release emits nothing.
void ResultPanel::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    pressed_ = primaryButtonRect().contains(at)                        ? 1
               : closeButtonRect().contains(at)                        ? 2
               : secondaryEnabled_ && secondaryButtonRect().contains(at) ? 3
                                                                         : 0;
    update();
}

// A button fires only when press and release both fall on it, so dragging off cancels. pressed_ is
// cleared before the signal, so a slot already finds the panel in its released state.
void ResultPanel::mouseReleaseEvent(QMouseEvent* event) {
    const int pressed = pressed_;
    pressed_ = 0;
    update();
    const QPointF at = event->position();
    if (pressed == 1 && primaryButtonRect().contains(at)) emit primaryClicked();
    else if (pressed == 2 && closeButtonRect().contains(at)) emit closeClicked();
    else if (pressed == 3 && secondaryButtonRect().contains(at)) emit secondaryClicked();
}

void ResultPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit primaryClicked();
        return;
    }
    // Other keys are passed on to the parent.
    event->ignore();
}

}  // namespace vorela::live
