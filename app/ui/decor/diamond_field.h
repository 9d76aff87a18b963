#pragma once

#include "ui/decor/floating_diamond.h"

#include <QList>
#include <QWidget>

namespace vorela {

// The five floating gems of the neon background, each at fixed distances
// from the area's edges. Takes no input.
class DiamondField : public QWidget {
    Q_OBJECT
public:
    struct Placement {
        FloatingDiamond::Config diamond;
        Qt::Edge horizontalEdge;  // Qt::LeftEdge or Qt::RightEdge
        int horizontal;
        Qt::Edge verticalEdge;    // Qt::TopEdge or Qt::BottomEdge
        int vertical;
    };

    static QList<Placement> placements();

    explicit DiamondField(QWidget* parent = nullptr);

    const QList<FloatingDiamond*>& diamonds() const { return diamonds_; }

    // Freezes every gem at `value` (for screenshots and tests).
    void setClockValue(double value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutDiamonds();

    QList<Placement> placements_;
    QList<FloatingDiamond*> diamonds_;
};

}  // namespace vorela
