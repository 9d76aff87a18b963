/*
 * Checks which of standard output and error lack a usable handle, obtains a console if either
 * does, and reopens just those on it.
 */
#include "console.h"

#include <windows.h>

#include <cstdio>
#include <iostream>

namespace vorela::win32 {
namespace {

bool leadsSomewhere(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

void reopenOnConsole(FILE* stream) {
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0) return;
    // Without a buffer, each line shows at once, even if the process ends abruptly.
    setvbuf(stream, nullptr, _IONBF, 0);
}

}  // namespace

void attachParentConsole() {
    const bool outputReady = leadsSomewhere(STD_OUTPUT_HANDLE);
    const bool errorReady = leadsSomewhere(STD_ERROR_HANDLE);
    if (outputReady && errorReady) return;

    const bool attached =
        AttachConsole(ATTACH_PARENT_PROCESS) || (IsDebuggerPresent() && AllocConsole());
    if (!attached) return;

    if (!outputReady) reopenOnConsole(stdout);
    if (!errorReady) reopenOnConsole(stderr);
    // The C++ streams follow the reopened C streams.
    std::ios::sync_with_stdio();
    // Writes tried before the console was there may have set error flags, which would block later
    // output.
    std::cout.clear();
    std::cerr.clear();
}

}  // namespace vorela::win32
