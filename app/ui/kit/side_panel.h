#pragma once

class QPainter;
class QRect;

namespace vorela {

// The rounded, softly lit panel drawn behind the desktop sidebars, filling
// bounds.
void paintSidePanel(QPainter& painter, const QRect& bounds);

}  // namespace vorela
