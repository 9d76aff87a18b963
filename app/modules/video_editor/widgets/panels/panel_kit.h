#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QLayout>
#include <QSlider>
#include <QWidget>
#include <functional>

class QLabel;
class QVariantAnimation;
class QPushButton;

namespace vorela {

class IconButton;

// The building blocks of the video editor's tool panels: one look for
// texts, rows, chips, sliders and sections.
namespace panel_kit {

QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);
// Panel title (white, heavy), a hint or body text (lavender, wrapping), a
// small heading (white, bold).
QLabel* title(const QString& text, QWidget* parent);
QLabel* hint(const QString& text, QWidget* parent);
QLabel* heading(const QString& text, QWidget* parent);
// A thin divider line.
QWidget* divider(QWidget* parent);
// The short bar on top of a menu (dragging it does nothing).
QWidget* grip(QWidget* parent);
// A labelled icon button in the theme's filled or outlined style.
QPushButton* button(const QString& glyph, const QString& text, bool filled, QWidget* parent);

// A time as minutes, a colon and two-digit seconds, rounded to whole
// seconds and held to 0..359999 (infinite or undefined: 0): 59.6 → "1:00".
QString minutesSeconds(double seconds);

}  // namespace panel_kit

// A wrapping row: items left to right, breaking to a new line when the
// width runs out.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 8);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;
    QList<QLayoutItem*> items_;
};

// A horizontal slider over a range of real numbers in a number of equal
// steps. The mouse wheel scrolls the panel instead of the value.
// moved() reports user changes only; setValueQuietly() does not report.
class ValueSlider : public QSlider {
    Q_OBJECT
public:
    ValueSlider(double minimum, double maximum, int steps, QWidget* parent = nullptr);
    void setRange(double minimum, double maximum, int steps);
    void setValueQuietly(double value);
    double realValue() const;
    double minimumValue() const { return min_; }
    double maximumValue() const { return max_; }

signals:
    void moved(double value);
    void released(double value);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    double min_;
    double max_;
    bool quiet_ = false;
};

// A chip: rounded pill with a label; selected chips are filled. A
// deletable chip carries a small cross and reports deleteRequested.
class SmallChoiceChip : public QAbstractButton {
    Q_OBJECT
public:
    SmallChoiceChip(const QString& label, QWidget* parent = nullptr, bool deletable = false);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    QSize sizeHint() const override;

signals:
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF crossBox() const;
    bool selected_ = false;
    bool deletable_ = false;
};

// A full-width action row: icon, title, one-line description and a
// chevron. A highlighted row is tinted in the brand colour, a dangerous one
// in red; a disabled row is drawn at 42 % opacity and does not react.
class DesktopListActionButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Tone { normal, highlighted, danger };
    DesktopListActionButton(const QString& glyph, const QString& title, const QString& description, Tone tone,
                            QWidget* parent = nullptr);
    QString description() const { return description_; }
    QSize sizeHint() const override { return {300, 62}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString glyph_;
    QString description_;
    Tone tone_;
    bool hovered_ = false;
};

// A 150 × 78 button with its icon over its label; greyed when disabled.
class PremiumButton : public QAbstractButton {
    Q_OBJECT
public:
    PremiumButton(const QString& glyph, const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {150, 78}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString glyph_;
    bool hovered_ = false;
};

// An on/off switch with a title and a line under it.
class PanelSwitch : public QAbstractButton {
    Q_OBJECT
public:
    PanelSwitch(const QString& title, const QString& subtitle, QWidget* parent = nullptr);
    QString subtitle() const { return subtitle_; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString subtitle_;
};

// A label, a value and −/+ buttons (each a 0.1 s step in the audio panel).
class ValueCard : public QWidget {
    Q_OBJECT
public:
    ValueCard(const QString& title, const QString& minusTip, const QString& plusTip, QWidget* parent = nullptr);
    void setValueText(const QString& text);
    QString valueText() const;
    IconButton* minusButton() const { return minus_; }
    IconButton* plusButton() const { return plus_; }

signals:
    void minusClicked();
    void plusClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* value_;
    IconButton* minus_;
    IconButton* plus_;
};

// A section that opens and closes under its header (icon, title, subtitle,
// arrow); the body's height animates over 180 ms.
class CollapsibleSection : public QWidget {
    Q_OBJECT
public:
    CollapsibleSection(const QString& key, const QString& glyph, const QString& title, QWidget* body,
                       QWidget* parent = nullptr);
    QString key() const { return key_; }
    void setSubtitle(const QString& subtitle);
    QString subtitle() const;
    void setOpen(bool open, bool animated = true);
    bool isOpen() const { return open_; }
    QAbstractButton* header() const { return header_; }
    QWidget* body() const { return body_; }

signals:
    void headerClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString key_;
    QAbstractButton* header_;
    QLabel* subtitle_;
    QLabel* arrow_;
    QWidget* body_;
    QVariantAnimation* animation_;
    bool open_ = false;
};

}  // namespace vorela
