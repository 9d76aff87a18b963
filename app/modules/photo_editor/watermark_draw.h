#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "modules/photo_editor/watermark_element.h"

class QPainter;

namespace vorela {

// Draws text watermarks; shared by the previews and the final render.
struct WatermarkDrawHelper {
    // Draws one element inside imageRect (default: the whole canvas).
    static void drawElement(QPainter& painter, const QSizeF& canvasSize,
                            const WatermarkElement& element, bool selected,
                            std::optional<QRectF> imageRect = std::nullopt);

    // The text as drawn: trimmed, line breaks shown as " · ".
    static QString displayText(const QString& text);
    // Font size in pixels for an image rectangle (8..520).
    static double fontSize(const WatermarkElement& element, const QRectF& imageRect);
};

}  // namespace vorela
