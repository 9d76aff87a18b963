/*
 * Translates each key colour into a paint colour, a label and a stored name, and keeps the last
 * choice in the preferences. The setter writes the stored name and the getter matches it back, so
 * both go through storedName().
 */
#include "modules/live_kit/capture_settings.h"

#include "core/platform/preference_store.h"
#include "modules/live_kit/json_list_store.h"

namespace vorela::live {

namespace {
// These names are what is saved. Changing one makes a choice saved earlier read back as none,
// whereas the labels in keyColourName() can change freely.
const char* storedName(KeyColour colour) {
    switch (colour) {
    case KeyColour::green: return "green";
    case KeyColour::magenta: return "magenta";
    case KeyColour::blue: return "blue";
    case KeyColour::none: break;
    }
    return "none";
}
}  // namespace

QColor keyColourValue(KeyColour colour) {
    switch (colour) {
    case KeyColour::green: return QColor(0x00, 0xB1, 0x40);
    case KeyColour::magenta: return QColor(0xFF, 0x00, 0xFF);
    case KeyColour::blue: return QColor(0x00, 0x47, 0xBB);
    case KeyColour::none: break;
    }
    return QColor(Qt::transparent);
}

QString keyColourName(KeyColour colour) {
    switch (colour) {
    case KeyColour::green: return QStringLiteral("Verde");
    case KeyColour::magenta: return QStringLiteral("Magenta");
    case KeyColour::blue: return QStringLiteral("Azul");
    case KeyColour::none: break;
    }
    return QStringLiteral("Sin color");
}

KeyColour nextKeyColour(KeyColour colour) {
    switch (colour) {
    case KeyColour::none: return KeyColour::green;
    case KeyColour::green: return KeyColour::magenta;
    case KeyColour::magenta: return KeyColour::blue;
    case KeyColour::blue: break;
    }
    return KeyColour::none;
}

CaptureSettings::CaptureSettings(PreferenceStore* prefs) : prefs_(prefs) {}

// The store is looked up at each use, so the constructor accepts a null pointer and only keeps it.
PreferenceStore& CaptureSettings::prefs() const { return preferencesOr(prefs_); }

KeyColour CaptureSettings::keyColour() const {
    const QString stored = prefs().getString(preferenceKey()).value_or(QString());
    // The loop leaves out none because a missing value, an unknown one and "none" itself all end
    // at the return below.
    for (KeyColour c : {KeyColour::green, KeyColour::magenta, KeyColour::blue})
        if (stored == QLatin1String(storedName(c))) return c;
    return KeyColour::none;
}

bool CaptureSettings::setKeyColour(KeyColour colour) {
    return prefs().setString(preferenceKey(), QString::fromLatin1(storedName(colour)));
}

}  // namespace vorela::live
