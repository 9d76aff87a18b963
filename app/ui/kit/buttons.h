#pragma once

#include <QAbstractButton>
#include <QPushButton>

#include "ui/kit/material_icon.h"

namespace vorela {

// Brand pink button with white heavy text (styled by the theme).
class FilledButton : public QPushButton {
    Q_OBJECT
public:
    explicit FilledButton(const QString& text, QWidget* parent = nullptr);
};

// Transparent button with a gold outline (styled by the theme).
class OutlinedButton : public QPushButton {
    Q_OBJECT
public:
    explicit OutlinedButton(const QString& text, QWidget* parent = nullptr);
};

// A round button showing one Material Icons glyph, with a soft highlight
// under the pointer.
class IconButton : public QAbstractButton {
    Q_OBJECT
public:
    IconButton(const QString& glyph, const QString& tooltip, QWidget* parent = nullptr);

    void setGlyph(const QString& glyph);
    QString glyph() const { return glyph_; }
    void setIconColor(const QColor& color);
    QColor iconColor() const { return color_; }
    // Draws a translucent disc behind the glyph even when not hovered.
    void setFilledBackground(bool filled);
    void setDiameter(int diameter);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString glyph_;
    MaterialIconText glyphText_;
    QColor color_;
    bool hovered_ = false;
    bool filled_ = false;
    int diameter_ = 44;
};

// The standard back button: arrow, tooltip "Volver". Clicking it pops the
// screen it sits on unless someone connected to clicked() handles it.
class BackButton : public IconButton {
    Q_OBJECT
public:
    explicit BackButton(QWidget* parent = nullptr);
    // When false, clicking only emits clicked().
    void setPopsScreen(bool pops) { popsScreen_ = pops; }

private:
    bool popsScreen_ = true;
};

}  // namespace vorela
