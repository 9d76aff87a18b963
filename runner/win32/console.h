#pragma once

namespace vorela::win32 {

// A windowed program starts without standard streams. When VORELA is started
// from a console (or runs under a debugger), its standard output and error
// are connected to that console (or to a new one for the debugger) so that
// diagnostic lines are visible. Streams that already lead somewhere (a pipe
// or a file, e.g. when another program captures the output) are left alone.
void attachParentConsole();

}  // namespace vorela::win32
