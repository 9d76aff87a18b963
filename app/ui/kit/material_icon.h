#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

namespace vorela {

// Material Icons glyphs, named by ligature ("arrow_back") or code point.
QString materialGlyph(char32_t codePoint);
QFont materialIconFont(double pixelSize);
void paintMaterialIcon(QPainter& painter, const QRectF& box, const QString& glyph, const QColor& color);
QIcon materialIcon(const QString& glyph, const QColor& color, int size = 24);

// A widget showing one glyph, centred.
class IconGlyph : public QWidget {
    Q_OBJECT
public:
    IconGlyph(const QString& glyph, int size, const QColor& color, QWidget* parent = nullptr);

    void setGlyph(const QString& glyph);
    void setColor(const QColor& color);
    QString glyph() const { return glyph_; }
    QColor color() const { return color_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString glyph_;
    int size_;
    QColor color_;
};

}  // namespace vorela
