#pragma once

#include <QWidget>
#include <functional>

namespace vorela {

// A large tappable card of a choice list (the dice modes, the hangman
// levels): an emoji in a dark circle, a title, a description under it, and
// a chevron; the border is tinted by the accent colour, brighter
// with a soft glow under the pointer or with keyboard focus. Enter or Space
// taps it.
class ChoiceCard : public QWidget {
    Q_OBJECT
public:
    ChoiceCard(const QString& emoji, const QString& title, const QString& description, QRgb accent,
               std::function<void()> onTap, QWidget* parent = nullptr);

    void setTitlePixelSize(int pixels);
    void setEmojiPixelSize(int pixels);
    QString title() const { return title_; }
    QString description() const { return description_; }
    void tap();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double textLeft() const;
    double textWidth(int width) const;

    QString title_;
    QString description_;
    QRgb accent_;
    QString emoji_;
    std::function<void()> onTap_;
    int titlePixels_ = 21;
    int emojiPixels_ = 26;
    int badgeDiameter_ = 64;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace vorela
