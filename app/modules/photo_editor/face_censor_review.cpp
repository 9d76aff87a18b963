/*
 * Holds the choices made while reviewing which parts of a photo to censor, and turns them into
 * boxes for the worker. The editing functions take a review by value and return the changed copy,
 * so the caller must keep the result. Manual areas are stored as fractions of the picture, which
 * makes them independent of the displayed size; boxesToCensor() converts them using the stored
 * image size.
 */
#include "modules/photo_editor/face_censor_review.h"

#include <algorithm>

#include "modules/photo_editor/face_censor_worker.h"

namespace vorela {

// Every detected face starts included. Width and height are raised to at least 1, so no later
// conversion works with an empty picture.
FaceCensorReview FaceCensorReview::forFaces(const QList<FaceBox>& boxes, FaceCensorStyle style, int width,
                                            int height) {
    FaceCensorReview r;
    r.style = style;
    r.imageWidth = std::max(1, width);
    r.imageHeight = std::max(1, height);
    for (const FaceBox& box : boxes)
        r.faces.append({box, true});
    return r;
}

// Starts with one default area already selected, so setAreaSize() and pointerAt() act on it at
// once.
FaceCensorReview FaceCensorReview::forManual(FaceCensorStyle style, int width, int height) {
    FaceCensorReview r = forFaces({}, style, width, height);
    r.areas.append(ManualFaceArea{});
    r.selectedArea = 0;
    return r;
}

double FaceCensorReview::shownAreaSize() const {
    return hasSelection() ? areas[selectedArea].areaSize : ManualFaceArea{}.areaSize;
}

int FaceCensorReview::includedFaceCount() const {
    return int(std::count_if(faces.begin(), faces.end(), [](const ReviewedFace& f) { return f.included; }));
}

// Faces left out are skipped, while manual areas are always added, after the faces.
QList<FaceBox> FaceCensorReview::boxesToCensor() const {
    QList<FaceBox> boxes;
    for (const ReviewedFace& face : faces)
        if (face.included) boxes.append(face.box);
    for (const ManualFaceArea& a : areas)
        boxes.append(manualCensorBox(a.centerX, a.centerY, a.areaSize, imageWidth, imageHeight));
    return boxes;
}

namespace face_review {

// Fits a picture of the given width-to-height ratio into the area and centres it. In 800x600, a
// ratio of 0.75 gives 450x600 at x 175. An empty area or a ratio of 0 or less returns the area
// itself, before any division.
QRectF displayedImageRect(const QSizeF& area, double aspect) {
    if (area.width() <= 0 || area.height() <= 0 || aspect <= 0) return QRectF(QPointF(0, 0), area);
    if (aspect < area.width() / area.height()) {
        const double w = aspect * area.height();
        return QRectF((area.width() - w) / 2, 0, w, area.height());
    }
    const double h = area.width() / aspect;
    return QRectF(0, (area.height() - h) / 2, area.width(), h);
}

FaceCensorReview toggleFace(FaceCensorReview r, int index) {
    if (index >= 0 && index < r.faces.size()) r.faces[index].included = !r.faces[index].included;
    return r;
}

// The offset grows with the number of areas present: a third circle starts 0.16 of the height
// below the default, limited to 0.98. The new area becomes the selected one.
FaceCensorReview addArea(FaceCensorReview r) {
    ManualFaceArea area;
    // Each new circle a little lower, so it does not hide the previous one.
    area.centerY = std::clamp(area.centerY + 0.08 * r.areas.size(), 0.02, 0.98);
    r.areas.append(area);
    r.selectedArea = int(r.areas.size()) - 1;
    return r;
}

FaceCensorReview removeSelectedArea(FaceCensorReview r) {
    if (!r.hasSelection()) return r;
    r.areas.removeAt(r.selectedArea);
    // The index stays, so the next area moves into the selection; removing the last of three
    // selects index 1. An emptied list gives -1.
    r.selectedArea = r.areas.isEmpty() ? -1 : std::min<int>(r.selectedArea, int(r.areas.size()) - 1);
    return r;
}

FaceCensorReview setAreaSize(FaceCensorReview r, double size) {
    if (r.hasSelection()) r.areas[r.selectedArea].areaSize = std::clamp(size, kManualAreaMin, kManualAreaMax);
    return r;
}

FaceCensorReview setStyle(FaceCensorReview r, FaceCensorStyle style) {
    r.style = style;
    return r;
}

// A press first selects the circle under the pointer; press and drag alike then move the selected
// circle's centre to the pointer. A press that hits no circle therefore moves the current
// selection there.
FaceCensorReview pointerAt(FaceCensorReview r, const QPointF& p, const QRectF& rect, bool press) {
    if (rect.width() <= 0 || rect.height() <= 0) return r;
    if (press) {
        // Searched backwards, so the area added last wins where circles overlap.
        for (int i = int(r.areas.size()) - 1; i >= 0; --i) {
            const ManualFaceArea& a = r.areas[i];
            const QPointF c(rect.left() + rect.width() * a.centerX, rect.top() + rect.height() * a.centerY);
            // The size is a fraction of the width on both axes: 0.25 on a 400 px wide picture
            // gives a radius of 50 px.
            const double radius = a.areaSize * rect.width() / 2;
            const QPointF d = p - c;
            if (d.x() * d.x() + d.y() * d.y() <= radius * radius) {
                r.selectedArea = i;
                break;
            }
        }
    }
    if (!r.hasSelection()) return r;
    // Points up to 80 px outside still count and are clamped: with the picture at x 100 and 400
    // wide, x 60 gives -0.1 and becomes 0.02. Farther points leave the circle where it was.
    if (!rect.adjusted(-80, -80, 80, 80).contains(p)) return r;
    ManualFaceArea& a = r.areas[r.selectedArea];
    a.centerX = std::clamp((p.x() - rect.left()) / rect.width(), 0.02, 0.98);
    a.centerY = std::clamp((p.y() - rect.top()) / rect.height(), 0.02, 0.98);
    return r;
}

// The arguments are taken by value so that they live in the coroutine while it is suspended.
// manualOnly only chooses the output path, which is returned once the worker's task has finished.
QCoro::Task<QString> writeCensoredPhoto(QString sourcePath, QList<FaceBox> boxes, FaceCensorStyle style,
                                        bool manualOnly) {
    const QString output = manualOnly ? manualCensorOutputPath() : automaticCensorOutputPath();
    auto t = FaceCensorWorker::runAsync(boxes, output, sourcePath, static_cast<int>(style));
    co_await t;
    co_return output;
}

}  // namespace face_review
}  // namespace vorela
