#include "ui/screens/hub/music_button.h"

#include "core/theme/palette.h"

namespace vorela {

MusicButton::MusicButton(QWidget* parent) : IconButton(QString(), QString(), parent) {
    setFilledBackground(true);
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

}  // namespace vorela
