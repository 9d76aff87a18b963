#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

class QVariantAnimation;

namespace vorela {

// The floating message bar at the bottom of the window: snack navy, white
// text, rounded corners. A new message replaces the one showing.
class SnackBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDisplayMs = 4000;

    explicit SnackBar(QWidget* parent);

    void showText(const QString& text);
    // The text with an action at the right (for example "Deshacer"); a
    // click on the action runs it once and closes the bar.
    void showText(const QString& text, const QString& actionLabel, std::function<void()> action);
    void dismiss();
    QString text() const { return text_; }
    QString actionLabel() const { return actionLabel_; }
    // Runs the action of the message showing, as a click on it does; false
    // when there is none.
    bool triggerAction();
    bool isShowing() const { return showing_; }
    // Keeps the bar centred at the bottom of its parent.
    void reposition();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRectF actionRect() const;

    QString text_;
    QString actionLabel_;
    std::function<void()> action_;
    bool showing_ = false;
    QTimer hideTimer_;
    QVariantAnimation* fade_;
};

}  // namespace vorela
