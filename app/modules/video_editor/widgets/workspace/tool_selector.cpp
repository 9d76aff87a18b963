/*
 * Draws a row of fixed-width tabs and turns mouse and wheel input into a scroll offset or a tap.
 * Painting, hit testing and tabRect() share offset_, so they agree even in the middle of an
 * animation. Scroll requests go through scrollTo(), which clamps them and either jumps or lets the
 * animation write offset_. A tap only emits activated(); the highlight moves when
 * setSelectedTool() is called.
 */
#include "modules/video_editor/widgets/workspace/tool_selector.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/theme/palette.h"
#include "modules/video_editor/widgets/workspace/workspace_style.h"
#include "ui/kit/material_icon.h"

namespace vorela {

namespace ui = workspace_ui;

ToolSelector::ToolSelector(Variant variant, QWidget* parent)
    : QWidget(parent), variant_(variant), tabs_(standardTabs()), scroll_(new QVariantAnimation(this)) {
    setObjectName(variant == Variant::desktop ? QStringLiteral("toolSelectorDesktop")
                                              : QStringLiteral("toolSelectorCompact"));
    // Moves without a held button are reported only with tracking on; the hover highlight and the
    // hand cursor depend on them.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    scroll_->setDuration(140);
    scroll_->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step writes offset_ directly, without clamping, because scrollTo() has
    // already limited the end value.
    connect(scroll_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        offset_ = v.toInt();
        update();
    });
}

// Every tab starts disabled, so a new selector draws dimmed and emits nothing until setTabs()
// brings enabled ones. Labels are decoded as UTF-8, the tool ids as Latin-1.
QList<ToolTab> ToolSelector::standardTabs() {
    const auto tab = [](const char* tool, const char* label, char32_t glyph) {
        return ToolTab{QString::fromLatin1(tool), QString::fromUtf8(label), materialGlyph(glyph), false};
    };
    return {tab("trim", "Ediciones", ui::kTrim),     tab("censor", "Censura", ui::kCensor),
            tab("watermark", "Marca de agua", ui::kWatermark), tab("audio", "Audio", ui::kAudio),
            tab("rotate", "Girar", ui::kRotate),     tab("social", "Redes", ui::kSocial),
            tab("export", "Exportar", ui::kExport),  tab("share", "Compartir", ui::kShare)};
}

void ToolSelector::setTabs(const QList<ToolTab>& tabs) {
    // An identical list returns early, which also spares a running scroll: the scrollTo() below
    // would stop it.
    if (tabs.size() == tabs_.size() &&
        std::equal(tabs.begin(), tabs.end(), tabs_.begin(), [](const ToolTab& a, const ToolTab& b) {
            return a.tool == b.tool && a.label == b.label && a.enabled == b.enabled && a.glyph == b.glyph;
        })) {
        return;
    }
    tabs_ = tabs;
    // A shorter list can leave the offset past the new maxScroll(), so it is clamped again.
    scrollTo(offset_, false);
    update();
}

void ToolSelector::setSelectedTool(const QString& tool) {
    if (selected_ == tool) return;
    selected_ = tool;
    update();
}

bool ToolSelector::isTabEnabled(const QString& tool) const {
    for (const ToolTab& t : tabs_)
        if (t.tool == tool) return t.enabled;
    return false;
}

// Eight tabs take 688 pixels: a 400-wide strip scrolls by up to 288, and one of 688 or more not at
// all.
int ToolSelector::maxScroll() const { return std::max(0, int(tabs_.size()) * kTabWidth - width()); }

QRect ToolSelector::tabRect(const QString& tool) const {
    for (int i = 0; i < tabs_.size(); ++i)
        if (tabs_[i].tool == tool) return QRect(i * kTabWidth - offset_, 0, kTabWidth, height());
    return {};
}

QSize ToolSelector::sizeHint() const { return {int(tabs_.size()) * kTabWidth, kHeight}; }
QSize ToolSelector::minimumSizeHint() const { return {kTabWidth * 3, kHeight}; }

int ToolSelector::tabAt(QPoint pos) const {
    if (pos.y() < 0 || pos.y() >= height()) return -1;
    // With an offset of 100, a click at x = 80 gives 180 / 86 = tab 2. Integer division rounds
    // toward zero, so a slightly negative position would also yield 0; the sign check below turns
    // it into -1.
    const int index = (pos.x() + offset_) / kTabWidth;
    return pos.x() + offset_ >= 0 && index < tabs_.size() ? index : -1;
}

void ToolSelector::scrollTo(int offset, bool animated) {
    const int target = std::clamp(offset, 0, maxScroll());
    // Stopping comes first, since a running animation would overwrite an immediate jump with its
    // next step.
    scroll_->stop();
    if (!animated || target == offset_) {
        offset_ = target;
        update();
        return;
    }
    scroll_->setStartValue(offset_);
    scroll_->setEndValue(target);
    scroll_->start();
}

void ToolSelector::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < tabs_.size(); ++i) {
        const ToolTab& tab = tabs_[i];
        const QRectF r = QRectF(i * kTabWidth - offset_, 0, kTabWidth, height()).adjusted(3, 4, -3, -4);
        if (r.right() < 0 || r.left() > width()) continue;
        // Selected and action styles exclude each other, as each belongs to one variant. Hover is
        // drawn only for tabs that have neither.
        const bool selected = variant_ == Variant::desktop && tab.tool == selected_;
        const bool action = variant_ == Variant::compact && (tab.tool == QLatin1String("export") ||
                                                              tab.tool == QLatin1String("share"));
        // The opacity covers the tab's background, icon and label together, and it stays on the
        // painter until it is reset after the loop, before the fades.
        p.setOpacity(tab.enabled ? 1.0 : 0.35);
        QPainterPath shape;
        shape.addRoundedRect(r, 14, 14);
        if (selected) {
            QLinearGradient g(r.topLeft(), r.bottomRight());
            g.setColorAt(0, palette::color(palette::brandPink, 0.85));
            g.setColorAt(1, palette::color(palette::violet, 0.85));
            p.fillPath(shape, g);
        } else if (action) {
            p.fillPath(shape, palette::color(palette::cyan, 0.16));
            p.setPen(QPen(palette::color(palette::cyan, 0.55), 1));
            p.drawPath(shape);
        } else if (i == hovered_ && tab.enabled) {
            p.fillPath(shape, palette::color(0xFFFFFFFF, 0.08));
        }
        const QColor ink = selected ? QColor(Qt::white)
                                    : (action ? QColor::fromRgba(palette::cyan) : palette::color(palette::lavender));
        paintMaterialIcon(p, QRectF(r.center().x() - 12, r.top() + 7, 24, 24), tab.glyph, ink);
        p.setPen(selected ? QColor(Qt::white) : QColor(palette::color(0xFFFFFFFF, 0.88)));
        p.setFont(ui::font(12, selected ? QFont::Bold : QFont::Medium));
        const QString text = p.fontMetrics().elidedText(tab.label, Qt::ElideRight, int(r.width()) - 6);
        p.drawText(QRectF(r.left() + 3, r.top() + 33, r.width() - 6, 18), Qt::AlignCenter, text);
    }
    p.setOpacity(1);
    // Fades at the edges tell that the strip scrolls.
    const auto fade = [&](int x, int dir) {
        // dir points into the strip: 1 fades rightward from x, -1 leftward. For the right edge of
        // a 400-wide strip the gradient runs from 400 to 378 and the filled rectangle starts at
        // 378.
        QLinearGradient g(x, 0, x + dir * 22, 0);
        g.setColorAt(0, palette::color(palette::night, 0.9));
        g.setColorAt(1, palette::color(palette::night, 0.0));
        p.fillRect(QRect(dir > 0 ? x : x - 22, 0, 22, height()), g);
    };
    if (offset_ > 0) fade(0, 1);
    if (offset_ < maxScroll()) fade(width(), -1);
}

// Records the tab, the point and the offset at the press; the move and release handlers measure
// against these, not against the previous event.
void ToolSelector::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = tabAt(event->position().toPoint());
    pressPos_ = event->position().toPoint();
    pressOffset_ = offset_;
    dragging_ = false;
}

void ToolSelector::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        // Up to 6 pixels of movement still count as a tap. Once passed, the drag lasts until the
        // next press or release, even if the pointer comes back. A strip that fits completely
        // never starts a drag.
        if (!dragging_ && std::abs(pos.x() - pressPos_.x()) > 6 && maxScroll() > 0) dragging_ = true;
        // The content follows the pointer: pressed at x = 200 with offset 50 and moved to 150, the
        // offset becomes 50 - (-50) = 100.
        if (dragging_) scrollTo(pressOffset_ - (pos.x() - pressPos_.x()), false);
        return;
    }
    const int hovered = tabAt(pos);
    if (hovered != hovered_) {
        hovered_ = hovered;
        setCursor(hovered >= 0 && tabs_[hovered].enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void ToolSelector::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int index = tabAt(event->position().toPoint());
    // A tap must end on the tab where it began. The index check matters because a press and a
    // release both outside the tabs would match as -1.
    const bool tap = !dragging_ && index >= 0 && index == pressed_;
    pressed_ = -1;
    dragging_ = false;
    if (tap && tabs_[index].enabled) emit activated(tabs_[index].tool);
}

void ToolSelector::wheelEvent(QWheelEvent* event) {
    // Pixel deltas, which trackpads typically supply, are preferred; otherwise the wheel's angle
    // delta is used directly as pixels.
    const QPoint delta = event->pixelDelta().isNull() ? event->angleDelta() : event->pixelDelta();
    const int step = std::abs(delta.y()) >= std::abs(delta.x()) ? delta.y() : delta.x();
    // With nothing to scroll, the ignored event passes on to the parent, which may scroll instead.
    if (step == 0 || maxScroll() == 0) {
        event->ignore();
        return;
    }
    // Counting from the pending target lets quick notches add up: two steps of -120 from offset 0
    // aim at 120 and then 240, if maxScroll() allows, rather than restarting from a halfway
    // position.
    const int base = scroll_->state() == QAbstractAnimation::Running ? scroll_->endValue().toInt() : offset_;
    scrollTo(base - step, true);
    event->accept();
}

// Widening the strip lowers maxScroll(), so the offset is clamped again. This also ends a running
// scroll where it stands.
void ToolSelector::resizeEvent(QResizeEvent*) { scrollTo(offset_, false); }

void ToolSelector::leaveEvent(QEvent*) {
    hovered_ = -1;
    update();
}

}  // namespace vorela
