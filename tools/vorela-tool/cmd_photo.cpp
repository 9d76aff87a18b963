#include <cstdio>

#include "commands.h"

// Placeholder until this command is built.
int runPhotoJobCommand(const QStringList&) {
    std::fputs("vorela-tool: this command is not available yet\n", stderr);
    return 2;
}

int runPhotoAnalyzeCommand(const QStringList&) {
    std::fputs("vorela-tool: this command is not available yet\n", stderr);
    return 2;
}

int runFacesCommand(const QStringList&) {
    std::fputs("vorela-tool: this command is not available yet\n", stderr);
    return 2;
}

int runPhotoCensorCommand(const QStringList&) {
    std::fputs("vorela-tool: this command is not available yet\n", stderr);
    return 2;
}

