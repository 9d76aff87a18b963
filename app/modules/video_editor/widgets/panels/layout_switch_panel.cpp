/*
 * Holds two panels in one column and shows one of them according to the width of the top-level
 * window, not its own. follow() makes the choice on construction, on each show and whenever the
 * watched window is resized.
 */
#include "modules/video_editor/widgets/panels/layout_switch_panel.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vorela {

LayoutSwitchPanel::LayoutSwitchPanel(QWidget* desktop, QWidget* compact, QWidget* parent)
    : QWidget(parent), desktop_(desktop), compact_(compact) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QWidget* panel : {desktop_, compact_}) {
        panel->setParent(this);
        column->addWidget(panel);
    }
    follow();
}

void LayoutSwitchPanel::showEvent(QShowEvent* event) {
    QWidget* top = window();
    // The top-level window can change when the widget is reparented, so the filter moves from the
    // old window to the new one.
    if (top != watchedWindow_) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = top;
        if (top && top != this) top->installEventFilter(this);
    }
    follow();
    QWidget::showEvent(event);
}

bool LayoutSwitchPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Resize) follow();
    return QWidget::eventFilter(watched, event);
}

void LayoutSwitchPanel::follow() {
    const bool desktop = window()->width() >= kDesktopMinimumWidth;
    desktop_->setVisible(desktop);
    compact_->setVisible(!desktop);
}

}  // namespace vorela
