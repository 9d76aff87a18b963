#pragma once

#include <QStringList>

// The desktop folders, the HTTP client (face model download) and a log on
// standard error, for commands that need them.
void registerToolServices();

// One function per command; each gets the arguments after the command name
// and returns the process exit code.
int runProjectCommand(const QStringList& args);      // project FILE
int runGraphCommand(const QStringList& args);        // graph PROJECT.json [--preset P]
int runExportCommand(const QStringList& args);       // export PROJECT.json --preset P --out FILE
int runPhotoJobCommand(const QStringList& args);     // photo-job ...
int runPhotoAnalyzeCommand(const QStringList& args); // photo-analyze IN
int runFacesCommand(const QStringList& args);        // faces IN [--model PATH]
int runPhotoCensorCommand(const QStringList& args);  // photo-censor IN OUT --style S [--box l,t,r,b]
int runFilmstripCommand(const QStringList& args);    // filmstrip IN OUT_DIR
int runWaveformCommand(const QStringList& args);     // waveform IN
int runImportCommand(const QStringList& args);       // import PROJECT.json VIDEO
int runCensorVideoCommand(const QStringList& args);  // censor-video IN OUT [--detect-every N] [--level L] [--scale S]
