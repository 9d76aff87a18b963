#pragma once

#include <QString>
#include <QCoro/QCoroTask>

namespace vorela {

// One run of the background photo render, copied into the worker.
struct PhotoRenderJob {
    QString sourcePath;
    QString outputPath;
    int toolIndex = 0;  // AiTool index; anything outside 0..5 fails the job
    int rotationTurns = 0;
    bool squareCrop = false;
    double brightness = 0;
    double contrast = 1;
    double saturation = 1;
    double temperature = 0;
    double sharpness = 0;
    bool pngOutput = false;
    bool safeMode = false;
    bool compatibilityMode = false;  // with safeMode
    bool guaranteedMode = false;
};

// What the worker answers: ok when the file was written.
struct PhotoRenderResult {
    bool ok = false;
    QString error;  // set when the job failed with an error
    QString stack;  // where it failed
};

inline constexpr int kPhotoJpegQuality = 96;

// Decodes, turns, crops, processes and writes the job's output. Returns
// false when the source does not decode; throws on other failures (a source
// refused before decoding, an output path that must not be replaced).
bool renderToFile(const PhotoRenderJob& job);

// The worker's entry: never throws.
PhotoRenderResult photoRenderEntry(PhotoRenderJob job);

// Runs one job on a worker thread.
QCoro::Task<PhotoRenderResult> runPhotoRenderJob(PhotoRenderJob job);

}  // namespace vorela
