#pragma once

#include <QList>
#include <QString>
#include <QCoro/QCoroTask>

#include "vision/face_censor_types.h"

namespace vorela {

struct FaceCensorWorker {
    // Reads the source, hides the boxes (style index ≤ 0 pixel, else bar) and
    // writes a PNG to outputPath. Throws PhotoError.
    static void run(const QList<FaceBox>& boxes, const QString& outputPath,
                    const QString& sourcePath, int styleIndex);
    // The same off the UI thread.
    static QCoro::Task<void> runAsync(QList<FaceBox> boxes, QString outputPath, QString sourcePath,
                                      int styleIndex);
};

// The square box handed to the censor for a marker at (centerX, centerY)
// (fractions of the image) with diameter areaSize × the longer side.
FaceBox manualCensorBox(double centerX, double centerY, double areaSize, int imageWidth,
                        int imageHeight);

// New output files in documents + "/glimora_photo_editor" (folder created).
QString automaticCensorOutputPath();  // "GL_censura_<ms>.png"
QString manualCensorOutputPath();     // "GL_censura_manual_<ms>.png"

}  // namespace vorela
