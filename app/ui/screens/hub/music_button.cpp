/*
 * Shows the music state as glyph, colour and tooltip, and places that tooltip itself. The button
 * doesn't start or stop music: its state changes only when setMusicOn() is called from outside.
 */
#include "ui/screens/hub/music_button.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include "core/theme/palette.h"

namespace vorela {

MusicButton::MusicButton(QWidget* parent) : IconButton(QString(), QString(), parent) {
    setFilledBackground(true);
    // Gives the button its first glyph, colour and tooltip; on_ alone, which starts as true, shows
    // nothing.
    setMusicOn(false);
}

void MusicButton::setMusicOn(bool on) {
    on_ = on;
    setGlyph(on ? QStringLiteral("music_note") : QStringLiteral("music_off"));
    setIconColor(on ? palette::color(palette::cyan) : palette::color(palette::lavender));
    const QString tip = on ? QStringLiteral("Desactivar música") : QStringLiteral("Activar música");
    setToolTip(tip);
    setAccessibleName(tip);
}

QRect MusicButton::tooltipGeometry(QSize tooltipSize) const {
    // Works in window coordinates, so a negative x means no room on the left. With the button at x
    // 40, 44 wide, a 100 px tooltip would start at 40 - 8 - 100 = -68, so it goes to 83 + 1 + 8 =
    // 92; the 1 is there because right() is the last pixel inside.
    const QRect button(mapTo(window(), QPoint(0, 0)), size());
    QPoint topLeft(button.left() - kTooltipGap - tooltipSize.width(),
                   button.center().y() - tooltipSize.height() / 2);
    if (topLeft.x() < 0) topLeft.setX(button.right() + 1 + kTooltipGap);
    topLeft.setY(qMax(0, topLeft.y()));
    return {window()->mapToGlobal(topLeft), tooltipSize};
}

bool MusicButton::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return IconButton::event(event);
    // Qt opens tooltips under the pointer, where the hub's heading is: show
    // it as usual, then move it beside the button.
    auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), toolTip(), this, rect());
    // The label is found by the object name Qt gives it, and only after showText(), when it has
    // its size. If none matches, the tooltip stays where Qt put it.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible()) {
            widget->setGeometry(tooltipGeometry(widget->size()));
            break;
        }
    }
    return true;
}

}  // namespace vorela
