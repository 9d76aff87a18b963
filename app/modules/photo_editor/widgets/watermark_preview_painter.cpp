/*
 * Draws a list of watermark elements through WatermarkDrawHelper and compares two sets of inputs
 * to tell whether a repaint is due.
 */
#include "modules/photo_editor/widgets/watermark_preview_painter.h"

#include <QPainter>

#include "modules/photo_editor/watermark_draw.h"

namespace vorela {

WatermarkPreviewPainter::WatermarkPreviewPainter(QList<WatermarkElement> elements, int selectedIndex,
                                                 QRectF imageRect)
    : elements_(std::move(elements)), selectedIndex_(selectedIndex), imageRect_(imageRect) {}

void WatermarkPreviewPainter::paint(QPainter& painter, const QSizeF& canvasSize) const {
    for (int i = 0; i < elements_.size(); ++i) {
        // Whitespace-only text counts as blank. Skipping keeps i as the position in the full list,
        // so selectedIndex_ still matches.
        if (elements_[i].text.trimmed().isEmpty()) continue;
        // Saving around each element keeps painter changes from leaking into the next.
        painter.save();
        WatermarkDrawHelper::drawElement(painter, canvasSize, elements_[i], i == selectedIndex_, imageRect_);
        painter.restore();
    }
}

bool WatermarkPreviewPainter::shouldRepaint(const WatermarkPreviewPainter& old) const {
    return elements_ != old.elements_ || selectedIndex_ != old.selectedIndex_ || imageRect_ != old.imageRect_;
}

}  // namespace vorela
