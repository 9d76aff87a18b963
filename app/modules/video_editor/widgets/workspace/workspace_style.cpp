#include "modules/video_editor/widgets/workspace/workspace_style.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "core/theme/palette.h"
#include "ui/kit/text_block.h"

namespace vorela::workspace_ui {

QFont font(int pixelSize, QFont::Weight weight) { return robotoFont(pixelSize, weight); }

QLabel* label(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color, QWidget* parent,
              bool wrap) {
    auto* l = new QLabel(text, parent);
    l->setFont(font(pixelSize, weight));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    l->setWordWrap(wrap);
    return l;
}

void paintCard(QPainter& p, const QRectF& bounds, double radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.fillPath(path, palette::color(palette::surfaceNavy, 0.88));
    p.setPen(QPen(palette::color(0xFFFFFFFF, 0.10), 1));
    p.drawPath(path);
    p.restore();
}

}  // namespace vorela::workspace_ui
