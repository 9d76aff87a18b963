#pragma once

#include <QList>
#include <QRectF>

#include "modules/video_editor/models/manual_censor_area.h"

class QPainter;

namespace vorela {

// The look of a censored area on the preview: a checkerboard of square
// cells alternating white at 38 % and black at 72 % (cells cut at the right
// and bottom edges).
void paintCensorCheckerboard(QPainter& painter, const QRectF& area, double cellSide);

// Hand-drawn censor areas over the video rectangle: each area (fractions of
// videoRect) as a checkerboard of cells max(6, shorter side / 9) with a
// rounded outline, bolder while drawing.
void paintManualCensorAreas(QPainter& painter, const QList<ManualCensorArea>& areas, const QRectF& videoRect,
                            bool drawing);

// A clip's own censor areas over its layer (cells max(5, shorter side / 8)).
void paintClipCensorMosaic(QPainter& painter, const QList<ManualCensorArea>& areas, const QRectF& layerRect);

}  // namespace vorela
