#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "modules/video_editor/models/video_watermark_element.h"

class QPainter;

namespace vorela {

// Draws one text watermark onto canvas (shared by the preview and the
// export). videoRect defaults to the whole canvas of the given size; the
// mark is placed and sized relative to it. A blank text or a rectangle of
// one pixel or less draws nothing.
void drawElement(QPainter& canvas, const QSizeF& size, const VideoWatermarkElement& element, bool showSelection,
                 std::optional<QRectF> videoRect = std::nullopt);

// Font size the element is drawn with inside a rectangle of that size:
// shorter side × sizeRatio, clamped to 8..520.
double watermarkFontSize(const QSizeF& rectSize, double sizeRatio);

// The text as drawn: trimmed, each line break shown as " · ".
QString watermarkDisplayText(const QString& text);

// Whether any element has a text that is not blank.
bool hasVisibleWatermark(const QList<VideoWatermarkElement>& elements);

// Draws every element on a transparent picture of size (rounded, 2..4096 per
// side) and writes it as PNG to path. Throws std::runtime_error with
// "No se pudo crear la capa de marca de agua" when it cannot be written.
void renderWatermarkOverlayPng(const QList<VideoWatermarkElement>& elements, const QString& path, const QSizeF& size);

}  // namespace vorela
