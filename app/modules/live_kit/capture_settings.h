#pragma once

#include <QColor>
#include <QString>

namespace vorela {
class PreferenceStore;
}

namespace vorela::live {

// The solid backdrop a play screen shows in capture mode, so streaming
// software can key it out. `none` keeps the normal scenery.
enum class KeyColour { none, green, magenta, blue };

QColor keyColourValue(KeyColour colour);  // pure chroma colours
QString keyColourName(KeyColour colour);  // "Verde", "Magenta", "Azul", "Sin color"
KeyColour nextKeyColour(KeyColour colour);  // none → green → magenta → blue → none

// The key colour chosen last, remembered for every live tool.
class CaptureSettings {
public:
    static QString preferenceKey() { return QStringLiteral("live_capture_key_colour"); }

    explicit CaptureSettings(PreferenceStore* prefs = nullptr);
    KeyColour keyColour() const;
    bool setKeyColour(KeyColour colour);

private:
    PreferenceStore& prefs() const;
    PreferenceStore* prefs_;
};

}  // namespace vorela::live
