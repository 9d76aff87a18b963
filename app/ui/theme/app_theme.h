#pragma once

#include <QPalette>
#include <QString>

namespace vorela {

// The application's one theme: a dark Material-like palette seeded from
// brand pink, plus the style sheet for buttons, text inputs and title bars.
class AppTheme {
public:
    // The dark palette. When an application object exists the palette and
    // the style sheet are applied to it as well.
    static QPalette darkTheme();

    static QPalette palette();
    static QString styleSheet();
};

// Registers the embedded fonts (":/fonts/*.ttf") and makes Roboto the
// application font. Safe to call more than once.
void loadApplicationFonts();

// Font family names used by painters.
inline constexpr const char* kRobotoFamily = "Roboto";
inline constexpr const char* kMaterialIconsFamily = "Material Icons";

}  // namespace vorela
