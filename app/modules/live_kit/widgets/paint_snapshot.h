#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <functional>

class QPainter;

namespace vorela::live {

// What a widget painted, kept while everything its picture depends on stays
// the same: a keyboard of 27 rounded keys or a row of letter boxes is then
// one copy per frame while the stage next to it animates.
class PaintSnapshot {
public:
    // `state` lists every value the picture depends on (sizes, animation
    // values, flags); `draw` paints the widget in its own coordinates.
    void paint(QPainter& painter, const QSize& size, const QList<double>& state,
               const std::function<void(QPainter&)>& draw);

    int builds() const { return builds_; }

private:
    QImage image_;
    QList<double> state_;
    QSize size_;
    qreal dpr_ = 0;
    int builds_ = 0;
};

}  // namespace vorela::live
