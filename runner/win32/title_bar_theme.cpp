/*
 * Reads the per-user theme setting from the registry and passes it to the window manager as a
 * title bar attribute. Window messages go through a filter first, so the registry is read again
 * only after a theme change.
 */
#include "title_bar_theme.h"

#include <dwmapi.h>

#include <cwchar>

namespace vorela::win32 {
namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it.
constexpr DWORD kImmersiveDarkModeAttribute = 20;

constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";

}  // namespace

bool readSystemDarkTheme(bool& dark) {
    DWORD light = 0;
    DWORD size = sizeof(light);
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue,
                                        RRF_RT_REG_DWORD, nullptr, &light, &size);
    if (status != ERROR_SUCCESS) return false;
    // The stored value says "light", so it is inverted: 0 gives dark = true, 1 gives false.
    dark = light == 0;
    return true;
}

void applySystemThemeToTitleBar(HWND window) {
    bool dark = false;
    if (window == nullptr || !readSystemDarkTheme(dark)) return;
    // The attribute is read as a four-byte BOOL, so a one-byte bool must not be passed.
    const BOOL enable = dark ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kImmersiveDarkModeAttribute, &enable, sizeof(enable));
}

bool isSystemThemeChange(UINT message, LPARAM lParam) {
    if (message == WM_DWMCOLORIZATIONCOLORCHANGED) return true;
    // lParam can be zero for this message; it must be ruled out before being read as a string.
    if (message != WM_SETTINGCHANGE || lParam == 0) return false;
    const auto* area = reinterpret_cast<const wchar_t*>(lParam);
    return std::wcscmp(area, L"ImmersiveColorSet") == 0;
}

bool followSystemTheme(HWND window, UINT message, LPARAM lParam) {
    if (!isSystemThemeChange(message, lParam)) return false;
    applySystemThemeToTitleBar(window);
    return true;
}

}  // namespace vorela::win32
