#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QWidget>

class QPainter;

namespace vorela {

// Material Icons glyphs, named by ligature ("arrow_back") or code point.
QString materialGlyph(char32_t codePoint);
QFont materialIconFont(double pixelSize);
void paintMaterialIcon(QPainter& painter, const QRectF& box, const QString& glyph, const QColor& color);
QIcon materialIcon(const QString& glyph, const QColor& color, int size = 24);

// Paints one glyph as paintMaterialIcon does, from a layout kept until the
// glyph or its size changes: a glyph named by its ligature ("arrow_back")
// is otherwise shaped from its name on every paint, which a button over
// animated scenery pays for every frame.
class MaterialIconText {
public:
    void paint(QPainter& painter, const QRectF& box, const QString& glyph, const QColor& color);

private:
    QStaticText text_;
    QFont font_;
    QString glyph_;
    int pixelSize_ = 0;
};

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
