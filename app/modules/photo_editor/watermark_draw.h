#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "media/watermark_element.h"
#include "media/watermark_painter.h"

class QPainter;

namespace vorela {

// The photo editor's marks: cyan selection frame, centred on the text box,
// opacity at least 0.08.
extern const WatermarkStyle kPhotoWatermarkStyle;

// Draws text watermarks; shared by the previews and the final render.
struct WatermarkDrawHelper {
    // Draws one element inside imageRect (default: the whole canvas).
    static void drawElement(QPainter& painter, const QSizeF& canvasSize,
                            const WatermarkElement& element, bool selected,
                            std::optional<QRectF> imageRect = std::nullopt);

    // The text as drawn: trimmed, line breaks shown as " · ".
    static QString displayText(const QString& text) { return watermarkDisplayText(text); }
    // Font size in pixels for an image rectangle (8..520).
    static double fontSize(const WatermarkElement& element, const QRectF& imageRect) {
        return watermarkFontSize(imageRect.size(), element.sizeRatio);
    }
};

}  // namespace vorela
