#pragma once

#include <QWidget>

namespace vorela {

// A slider with two thumbs over 0..maximum (seconds): the start and the end
// of a range. moved() reports user drags, released() the end of one.
class RangeSlider : public QWidget {
    Q_OBJECT
public:
    explicit RangeSlider(QWidget* parent = nullptr);
    void setMaximum(double maximum);
    double maximum() const { return maximum_; }
    // Shown values, held inside 0..maximum; never reported.
    void setRange(double start, double end);
    double start() const { return start_; }
    double end() const { return end_; }
    QSize sizeHint() const override { return {240, 36}; }

signals:
    void moved(double start, double end);
    void released(double start, double end);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double toX(double value) const;
    double toValue(double x) const;
    double maximum_ = 1;
    double start_ = 0;
    double end_ = 1;
    int dragging_ = -1;  // 0: start thumb, 1: end thumb
};

}  // namespace vorela
