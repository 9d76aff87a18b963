#pragma once

class QPainter;
class QRectF;

namespace vorela {

// The rounded navy card of the editors' panels and dialogs: the surface at
// the given opacity with a faint white outline.
void paintSurfaceCard(QPainter& painter, const QRectF& bounds, double radius, double opacity);

}  // namespace vorela
