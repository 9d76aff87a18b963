#pragma once

#include <QString>
#include <QtGlobal>

namespace vorela {

// Libraries whose code is needed only by some features (libmpv's players,
// OpenCV's image codecs) are built as plug-ins beside the application
// library and opened on first use, so the start does not load them.

// The folder the application library was loaded from (where the plug-ins
// are installed).
QString pluginFolder();

// The address of an entry point of a plug-in ("vorela_mpv"), opening the
// plug-in on first use; null when it cannot be opened or lacks the entry,
// with the loader's text in error. Safe from any thread; a plug-in stays
// loaded until the process ends.
QFunctionPointer pluginEntry(const char* plugin, const char* entry, QString* error = nullptr);

// Opens the plug-ins in the background so the first feature that needs one
// does not wait for it. Returns at once.
void preloadPlugins();

}  // namespace vorela
