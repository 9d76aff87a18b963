/*
 * Supplies the look shared by widgets that call it: fonts, text labels, card backgrounds, a
 * spinner arc and a see-through scroll strip. The functions are free and keep no state, so the
 * caller owns the painter, the animation phase and the widgets passed in.
 */
#include "modules/photo_editor/widgets/photo_ui_style.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

#include "core/theme/palette.h"
#include "ui/kit/surface_card.h"
#include "ui/kit/text_block.h"
#include "ui/kit/text_label.h"

namespace vorela::photo_ui {

QFont font(int pixelSize, QFont::Weight weight) { return robotoFont(pixelSize, weight); }

QLabel* label(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color, QWidget* parent,
              bool wrap) {
    const QFont f = font(pixelSize, weight);
    return wrap ? makeWrappedLabel(text, f, color, parent) : makeTextLabel(text, f, color, parent);
}

void paintCard(QPainter& p, const QRectF& bounds, double radius) { paintSurfaceCard(p, bounds, radius, 0.86); }

void paintSpinner(QPainter& p, const QRectF& box, double phase, const QColor& color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke is a ninth of the width but at least 2 px, so a 36 px box gets 4 px and a 12 px
    // box gets 2.
    const double w = std::max(2.0, box.width() / 9);
    p.setPen(QPen(color, w, Qt::SolidLine, Qt::RoundCap));
    // Qt centres the pen on the outline; insetting by a whole stroke width keeps the round caps
    // inside the box.
    const QRectF r = box.adjusted(w, w, -w, -w);
    // Angles are in sixteenths of a degree, and negative ones run clockwise: phase 0.25 starts the
    // 270° arc at -1440, or -90°.
    p.drawArc(r, int(-phase * 360 * 16), 270 * 16);
    p.restore();
}

void styleHorizontalStrip(QScrollArea* strip) {
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    strip->viewport()->setAutoFillBackground(false);
    // QScrollArea paints its content with the window colour unless told not to.
    if (strip->widget()) strip->widget()->setAutoFillBackground(false);
    // Zero-width arrow buttons leave just the bar and its handle, which stays at least 24 px wide.
    strip->setStyleSheet(QStringLiteral(
        "QScrollArea { background: transparent; }"
        "QScrollBar:horizontal { height: 5px; background: transparent; margin: 0; }"
        "QScrollBar::handle:horizontal { background: rgba(255, 255, 255, 70); border-radius: 2px; min-width: 24px; }"
        "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
        "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }"));
}

}  // namespace vorela::photo_ui
