#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QCoro/QCoroTask>

#include "vision/face_censor_types.h"

namespace vorela {

// A circle marked by hand, as fractions of the image (diameter: a fraction
// of the image's width on screen and of its longer side in pixels).
struct ManualFaceArea {
    double centerX = 0.5;
    double centerY = 0.42;
    double areaSize = 0.24;
    bool operator==(const ManualFaceArea&) const = default;
};

struct ReviewedFace {
    FaceBox box;
    bool included = true;
    bool operator==(const ReviewedFace&) const = default;
};

inline constexpr double kManualAreaMin = 0.06;
inline constexpr double kManualAreaMax = 0.6;

// The state of the censor screen: the faces the detector found (each can be
// left out) and the areas marked by hand, censored together in one write.
// Opened for review it lists the faces; opened for manual marking it starts
// with one area in the default place.
struct FaceCensorReview {
    FaceCensorStyle style = FaceCensorStyle::pixel;
    QList<ReviewedFace> faces;
    QList<ManualFaceArea> areas;
    int selectedArea = -1;
    int imageWidth = 1;
    int imageHeight = 1;
    bool applying = false;

    bool operator==(const FaceCensorReview&) const = default;

    static FaceCensorReview forFaces(const QList<FaceBox>& boxes, FaceCensorStyle style, int width,
                                     int height);
    static FaceCensorReview forManual(FaceCensorStyle style, int width, int height);

    double aspect() const { return double(imageWidth) / double(imageHeight); }
    bool hasSelection() const { return selectedArea >= 0 && selectedArea < areas.size(); }
    // The size the "Área" slider shows: the selected area's, or the default.
    double shownAreaSize() const;
    int includedFaceCount() const;
    // Every included face and every marked area, as boxes in image pixels.
    QList<FaceBox> boxesToCensor() const;
    bool canApply() const { return !applying && !boxesToCensor().isEmpty(); }
};

namespace face_review {

// The displayed image rectangle inside an area of this size: full height
// when the image is relatively narrower, else full width; centred.
QRectF displayedImageRect(const QSizeF& area, double aspect);

FaceCensorReview toggleFace(FaceCensorReview r, int index);
FaceCensorReview addArea(FaceCensorReview r);
FaceCensorReview removeSelectedArea(FaceCensorReview r);
FaceCensorReview setAreaSize(FaceCensorReview r, double size);
FaceCensorReview setStyle(FaceCensorReview r, FaceCensorStyle style);
// Pointer down or drag at point (screen coordinates) over an image shown in
// imageRect: a press on another area's circle selects it; then the selected
// area moves there when the point is within the rectangle grown by 80 px.
FaceCensorReview pointerAt(FaceCensorReview r, const QPointF& point, const QRectF& imageRect, bool press);

// Writes the censored PNG ("GL_censura_…" or, for hand-marked areas only,
// "GL_censura_manual_…") off the UI thread and answers its path. Throws
// PhotoError.
QCoro::Task<QString> writeCensoredPhoto(QString sourcePath, QList<FaceBox> boxes, FaceCensorStyle style,
                                        bool manualOnly);

}  // namespace face_review
}  // namespace vorela
