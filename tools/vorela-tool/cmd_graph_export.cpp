#include <cstdio>

#include "commands.h"

// Placeholder until this command is built.
int runGraphCommand(const QStringList&) {
    std::fputs("vorela-tool: this command is not available yet\n", stderr);
    return 2;
}

int runExportCommand(const QStringList&) {
    std::fputs("vorela-tool: this command is not available yet\n", stderr);
    return 2;
}

