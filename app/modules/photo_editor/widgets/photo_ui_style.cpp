#include "modules/photo_editor/widgets/photo_ui_style.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "core/theme/palette.h"

namespace vorela::photo_ui {

QFont font(int pixelSize, QFont::Weight weight) {
    QFont f(QStringLiteral("Roboto"));
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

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
    p.fillPath(path, palette::color(palette::surfaceNavy, 0.86));
    p.setPen(QPen(palette::color(0xFFFFFFFF, 0.10), 1));
    p.drawPath(path);
    p.restore();
}

void paintSpinner(QPainter& p, const QRectF& box, double phase, const QColor& color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = std::max(2.0, box.width() / 9);
    p.setPen(QPen(color, w, Qt::SolidLine, Qt::RoundCap));
    const QRectF r = box.adjusted(w, w, -w, -w);
    p.drawArc(r, int(-phase * 360 * 16), 270 * 16);
    p.restore();
}

}  // namespace vorela::photo_ui
