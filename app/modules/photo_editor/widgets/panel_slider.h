#pragma once

#include <QSlider>
#include <QWheelEvent>

namespace vorela {

// A horizontal slider inside a scrolling panel: the mouse wheel scrolls the
// panel instead of silently changing the value under the pointer.
class PanelSlider : public QSlider {
public:
    explicit PanelSlider(QWidget* parent = nullptr) : QSlider(Qt::Horizontal, parent) {}

protected:
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

}  // namespace vorela
