#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

#include "media/watermark_element.h"

class QPainter;

namespace vorela {

// Paints the watermarks over a preview: every element with visible text, in
// list order, the one at selectedIndex framed, inside imageRect.
class WatermarkPreviewPainter {
public:
    WatermarkPreviewPainter(QList<WatermarkElement> elements, int selectedIndex, QRectF imageRect);

    void paint(QPainter& painter, const QSizeF& canvasSize) const;
    // Whether a painter with these inputs would paint something else.
    bool shouldRepaint(const WatermarkPreviewPainter& old) const;

private:
    QList<WatermarkElement> elements_;
    int selectedIndex_;
    QRectF imageRect_;
};

}  // namespace vorela
