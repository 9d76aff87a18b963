#pragma once

#include <QAbstractButton>

namespace vorela {

// One of the tools panel's tiles: an icon over its label, highlighted when
// its tool is active.
class PhotoToolButton : public QAbstractButton {
    Q_OBJECT
public:
    PhotoToolButton(char32_t glyph, const QString& text, QWidget* parent = nullptr);

    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    QSize sizeHint() const override { return {104, 72}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString glyph_;
    bool highlighted_ = false;
    bool hovered_ = false;
};

// A rounded chip with an icon: "Antes/Después", "Girar".
class PhotoChip : public QAbstractButton {
    Q_OBJECT
public:
    PhotoChip(char32_t glyph, const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString glyph_;
};

}  // namespace vorela
