#pragma once

#include <QList>
#include <QPolygonF>
#include <QRectF>

#include "modules/video_editor/models/manual_censor_area.h"

class QPainter;

namespace vorela {

// The look of a censored area on the preview: a checkerboard of square
// cells alternating white at 38 % and black at 72 % (cells cut at the right
// and bottom edges).
void paintCensorCheckerboard(QPainter& painter, const QRectF& area, double cellSide);

// Hand-drawn censor areas already placed on the preview (each a shape in
// widget coordinates, turned and fitted as the clip's picture is): a
// checkerboard of cells max(6, shorter side / 9) inside the shape with its
// outline, bolder while drawing.
void paintManualCensorShapes(QPainter& painter, const QList<QPolygonF>& shapes, bool drawing);

// A clip's own censor areas over its layer (cells max(5, shorter side / 8)).
void paintClipCensorMosaic(QPainter& painter, const QList<ManualCensorArea>& areas, const QRectF& layerRect);

}  // namespace vorela
