#pragma once

#include <QTimer>
#include <QWidget>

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
    void dismiss();
    QString text() const { return text_; }
    bool isShowing() const { return showing_; }
    // Keeps the bar centred at the bottom of its parent.
    void reposition();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString text_;
    bool showing_ = false;
    QTimer hideTimer_;
    QVariantAnimation* fade_;
};

}  // namespace vorela
