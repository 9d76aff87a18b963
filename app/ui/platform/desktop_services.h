#pragma once

#include "core/platform/services.h"

namespace vorela {

// The real platform services of the desktop application: preferences in
// "preferences.json" in the application-support folder, system folders,
// file dialogs, the share dialog, libmpv players, Qt Network, Qt Sensors and
// the gallery copy into Pictures/VORELA. Call once the QApplication exists,
// then hand the result to registerServices().
Services makeDesktopServices();

}  // namespace vorela
