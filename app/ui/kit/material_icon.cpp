/*
 * Draws icons as text in the Material Icons font. A glyph string is painted centred in a box with
 * a font sized from the box's shorter side, either straight onto a painter, into the pixmap of a
 * QIcon, or by a small fixed-size widget. The straight path sets the text out on each call, while
 * the caching class does so again only for a new glyph or rounded size.
 */
#include "ui/kit/material_icon.h"

#include <QPainter>
#include <QPixmap>

#include "ui/theme/app_theme.h"

namespace vorela {

QString materialGlyph(char32_t codePoint) { return QString::fromUcs4(&codePoint, 1); }

QFont materialIconFont(double pixelSize) {
    QFont font(QString::fromLatin1(kMaterialIconsFamily));
    // QFont refuses a pixel size of zero or less, so an empty box still gets 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void paintMaterialIcon(QPainter& painter, const QRectF& box, const QString& glyph, const QColor& color) {
    painter.save();
    painter.setFont(materialIconFont(qMin(box.width(), box.height())));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, glyph);
    painter.restore();
}

void MaterialIconText::paint(QPainter& painter, const QRectF& box, const QString& glyph, const QColor& color) {
    // Rounding before the comparison lets boxes of 23.6 and 24.2 share one layout at 24.
    const int pixelSize = qMax(1, qRound(qMin(box.width(), box.height())));
    if (glyph != glyph_ || pixelSize != pixelSize_) {
        glyph_ = glyph;
        pixelSize_ = pixelSize;
        font_ = materialIconFont(pixelSize);
        text_ = QStaticText(glyph);
        text_.setTextFormat(Qt::PlainText);
        // The text is laid out here with the same font that paint sets below; size() then gives
        // the measure used for centring.
        text_.prepare(QTransform(), font_);
    }
    painter.save();
    painter.setFont(font_);
    painter.setPen(color);
    const QSizeF size = text_.size();
    // drawStaticText() takes a top left corner and no alignment: a 24 by 24 text in a box centred
    // at (30, 30) starts at (18, 18).
    painter.drawStaticText(box.center() - QPointF(size.width() / 2, size.height() / 2), text_);
    painter.restore();
}

QIcon materialIcon(const QString& glyph, const QColor& color, int size) {
    // Size 24 gives 48 by 48 device pixels, yet painting below still uses coordinates from 0 to
    // 24.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2.0);
    // A new QPixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintMaterialIcon(p, QRectF(0, 0, size, size), glyph, color);
    p.end();
    return QIcon(pixmap);
}

IconGlyph::IconGlyph(const QString& glyph, int size, const QColor& color, QWidget* parent)
    : QWidget(parent), glyph_(glyph), size_(size), color_(color) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconGlyph::setGlyph(const QString& glyph) {
    if (glyph_ == glyph) return;
    glyph_ = glyph;
    update();
}

void IconGlyph::setColor(const QColor& color) {
    if (color_ == color) return;
    color_ = color;
    update();
}

QSize IconGlyph::sizeHint() const { return {size_, size_}; }

void IconGlyph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintMaterialIcon(p, rect(), glyph_, color_);
}

}  // namespace vorela
