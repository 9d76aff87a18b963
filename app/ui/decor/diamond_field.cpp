/*
 * Creates one FloatingDiamond child per table entry and keeps it at its distance from two edges.
 * The constructor fills diamonds_ in the order of placements_, and layoutDiamonds pairs them by
 * index, so the two lists must stay in step. Each resize places the gems again, because right and
 * bottom distances depend on the current size.
 */
#include "ui/decor/diamond_field.h"

namespace vorela {

QList<DiamondField::Placement> DiamondField::placements() {
    auto gem = [](const char* name, int size, int periodMs, int delayMs, double opacity) {
        FloatingDiamond::Config c;
        c.picture = QStringLiteral(":/assets/images/") + QLatin1String(name);
        c.size = size;
        c.periodMs = periodMs;
        c.delayMs = delayMs;
        c.opacity = opacity;
        return c;
    };
    return {
        {gem("diamond_blue.png", 74, 7000, 0, 0.72), Qt::LeftEdge, 18, Qt::TopEdge, 120},
        {gem("diamond_pink.png", 58, 8000, 900, 0.66), Qt::RightEdge, 24, Qt::TopEdge, 86},
        {gem("diamond_purple.png", 66, 9000, 1400, 0.62), Qt::LeftEdge, 28, Qt::BottomEdge, 150},
        {gem("diamond_gold.png", 60, 10000, 500, 0.58), Qt::RightEdge, 32, Qt::BottomEdge, 112},
        {gem("diamond_white.png", 44, 8000, 1900, 0.52), Qt::LeftEdge, 150, Qt::BottomEdge, 40},
    };
}

DiamondField::DiamondField(QWidget* parent) : QWidget(parent), placements_(placements()) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    for (const Placement& placement : placements_) diamonds_.append(new FloatingDiamond(placement.diamond, this));
    layoutDiamonds();
}

void DiamondField::setClockValue(double value) {
    for (FloatingDiamond* diamond : diamonds_) diamond->setClockValue(value);
}

void DiamondField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutDiamonds();
}

void DiamondField::layoutDiamonds() {
    for (int i = 0; i < diamonds_.size(); ++i) {
        const Placement& at = placements_.at(i);
        const int size = at.diamond.size;
        // Distances are measured to the gem, not to its larger widget, so the overhang is taken
        // off at the end. In an area 1000 wide, a 58 px gem 24 px from the right gets x = 1000 -
        // 24 - 58 = 918, and its widget moves to 902.
        const int x = at.horizontalEdge == Qt::LeftEdge ? at.horizontal : width() - at.horizontal - size;
        const int y = at.verticalEdge == Qt::TopEdge ? at.vertical : height() - at.vertical - size;
        diamonds_.at(i)->move(x - FloatingDiamond::kOverhang, y - FloatingDiamond::kOverhang);
    }
}

}  // namespace vorela
