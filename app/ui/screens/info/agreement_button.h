#pragma once

#include <QAbstractButton>

class QVariantAnimation;

namespace vorela::info {

// The wide "Acuerdo de licencia" button of "Acerca de": gavel, title,
// subtitle and an arrow that slides right while the pointer is over it.
class AgreementButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr double kArrowSlide = 0.16;  // of the arrow's width
    static constexpr int kSlideMs = 180;

    explicit AgreementButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // 0 at rest, 1 fully slid.
    double arrowProgress() const { return progress_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void slideTo(double target);

    bool hovered_ = false;
    double progress_ = 0.0;
    QVariantAnimation* slide_;
};

}  // namespace vorela::info
