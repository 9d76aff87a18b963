#pragma once

#include <windows.h>

namespace vorela::win32 {

// Reads the per-user "AppsUseLightTheme" setting. Answers true when the
// value could be read (then `dark` says whether apps use the dark theme)
// and false when it is missing or unreadable.
bool readSystemDarkTheme(bool& dark);

// Gives the window's title bar the system theme: dark when apps use the dark
// theme, light otherwise. Leaves the title bar alone when the setting cannot
// be read.
void applySystemThemeToTitleBar(HWND window);

// True for the messages Windows sends when the colour theme changes:
// WM_SETTINGCHANGE with "ImmersiveColorSet" and WM_DWMCOLORIZATIONCOLORCHANGED.
bool isSystemThemeChange(UINT message, LPARAM lParam);

// Re-applies the title bar theme when `message` reports a theme change.
// Meant for every message of the top-level window; answers whether it acted.
bool followSystemTheme(HWND window, UINT message, LPARAM lParam);

}  // namespace vorela::win32
