/*
 * Draws a decorative footer at one of two sizes, with the main measurements taken from one table.
 * The constructor fixes the height from that table, and paintEvent works upwards from the bottom
 * edge: it places the caption, then the glow above it, then the diamond at the glow's centre.
 */
#include "ui/screens/hub/live_tools_brand_footer.h"

#include <QPainter>

#include "core/theme/palette.h"
#include "ui/kit/text_block.h"

namespace vorela {

namespace {
struct Metrics {
    QSizeF glow;
    double diamond;
    int height;
    double rule;
    int captionPx;
};
Metrics metricsFor(LiveToolsBrandFooter::Size size) {
    if (size == LiveToolsBrandFooter::Size::Small) return {{94, 78}, 66, 94, 22, 11};
    return {{132, 108}, 102, 150, 44, 13};
}
}  // namespace

LiveToolsBrandFooter::LiveToolsBrandFooter(Size size, QWidget* parent)
    : QWidget(parent), size_(size), diamond_(QStringLiteral(":/assets/images/diamond_purple.png")) {
    setAccessibleName(kCaption);
    setFixedHeight(metricsFor(size).height);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize LiveToolsBrandFooter::sizeHint() const { return {240, metricsFor(size_).height}; }

void LiveToolsBrandFooter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const Metrics m = metricsFor(size_);
    QFont caption = robotoFont(m.captionPx, QFont::Bold);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    const QFontMetricsF fm(caption);
    const double captionHeight = fm.height();
    // The caption sits at the foot; the soft glow may reach behind it.
    const double captionTop = height() - captionHeight - 2;
    // The glow reaches 6 px below the caption's top but does not start above the widget. For Large
    // with a caption 16 px high, captionTop is 132 and glowTop is 132 - 108 + 6 = 30.
    const double glowTop = qMax(0.0, captionTop - m.glow.height() + 6);
    const QRectF glow(QPointF((width() - m.glow.width()) / 2.0, glowTop), m.glow);

    glows_.drawEllipseGlow(p, glow.adjusted(12, 12, -12, -12), palette::color(palette::violet), 18, 0, 0.35);
    // A pixmap that failed to load is null; the footer then shows the glow, caption and rules
    // alone.
    if (!diamond_.isNull()) {
        const QRectF box(glow.center().x() - m.diamond / 2, glow.center().y() - m.diamond / 2, m.diamond, m.diamond);
        p.setOpacity(0.13);
        p.drawPixmap(box, diamond_, QRectF(diamond_.rect()));
        // Restored, or the caption and rules would be painted at 0.13 too.
        p.setOpacity(1.0);
    }

    const double textWidth = fm.horizontalAdvance(kCaption);
    const double y = captionTop + captionHeight / 2.0;
    const double left = (width() - textWidth) / 2.0;
    p.setFont(caption);
    p.setPen(palette::color(palette::lavender, 0.8));
    p.drawText(QRectF(left, y - captionHeight / 2, textWidth + 1, captionHeight), Qt::AlignCenter, kCaption);
    // A rule is transparent at its outer end and pink next to the caption; fadeLeft tells whether
    // the outer end is the left one.
    const auto rule = [&](double x0, double x1, bool fadeLeft) {
        QLinearGradient g(x0, y, x1, y);
        g.setColorAt(fadeLeft ? 0 : 1, Qt::transparent);
        g.setColorAt(fadeLeft ? 1 : 0, palette::color(palette::brandPink, 0.7));
        p.fillRect(QRectF(x0, y - 0.75, x1 - x0, 1.5), g);
    };
    rule(left - 10 - m.rule, left - 10, true);
    rule(left + textWidth + 10, left + textWidth + 10 + m.rule, false);
}

}  // namespace vorela
