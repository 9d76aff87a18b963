#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>

class QBoxLayout;
class QPushButton;

namespace vorela::live {

class PlainLabel;

// The card shown when a tool has no stored lists yet: a picture, a title, a
// line of text and one filled button with a plus icon.
class EmptyStateCard : public QWidget {
    Q_OBJECT
public:
    struct Content {
        QString picture;  // resource path, e.g. ":/assets/icons/ruleta.png"
        int pictureHeight = 90;
        QString title;
        int titlePixelSize = 18;
        QString text;
        QString buttonLabel;  // empty: no button
        QString buttonGlyph = QStringLiteral("add");
    };
    explicit EmptyStateCard(const Content& content, QWidget* parent = nullptr);

    QPushButton* button() const { return button_; }
    void setTitle(const QString& title);
    void setText(const QString& text);

signals:
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* button_ = nullptr;
    PlainLabel* title_;
    PlainLabel* text_;
};

// One stored list in a tool's list screen: a picture at the left, the name
// (one line, elided, plain text) and a line under it, action buttons at the
// right and an optional row under the texts. Clicking the card outside its
// buttons emits clicked() when the card is clickable.
class LiveListCard : public QWidget {
    Q_OBJECT
public:
    LiveListCard(const QString& picture, int pictureWidth, QWidget* parent = nullptr);

    void setTitle(const QString& title, int pixelSize = 16, int weight = 900);
    void setTitleFallback(const QString& fallback);
    void setSubtitle(const QString& subtitle);
    QString title() const;
    QString subtitle() const;
    void addAction(QWidget* action);
    // A row under the title and subtitle (the chest's "Jugar" row).
    void setBottomRow(QWidget* row);
    void setClickable(bool clickable);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap picture_;
    int pictureWidth_;
    PlainLabel* title_;
    PlainLabel* subtitle_;
    QBoxLayout* actions_;
    QBoxLayout* texts_;
    bool clickable_ = true;
    bool hovered_ = false;
};

// The round pink "new" button floating at the bottom right of a list
// screen: a plus icon and a label. Place it with placeIn().
class FloatingButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FloatingButton(const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // Moves the button to the bottom-right corner of its parent.
    void placeInParent(int margin = 24);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A choice chip ("1" … "9"): pink when selected.
class ChoiceChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit ChoiceChip(const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A rounded dark panel holding a column of widgets (the editors' sections).
class SectionCard : public QWidget {
    Q_OBJECT
public:
    explicit SectionCard(QWidget* parent = nullptr);
    QBoxLayout* column() const { return column_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QBoxLayout* column_;
};

// A title line of a section ("Opciones", "Recompensas, retos o castigos").
QWidget* makeSectionTitle(const QString& text, int pixelSize, QWidget* parent);

}  // namespace vorela::live
