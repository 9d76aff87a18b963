#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "media/watermark_painter.h"
#include "modules/video_editor/models/video_watermark_element.h"

class QPainter;

namespace vorela {

// The video editor's marks: selection frame in the brand pink, centred on
// the drawn glyphs, opacity at least 0.05.
extern const WatermarkStyle kVideoWatermarkStyle;

// Draws one text watermark onto canvas (shared by the preview and the
// export). videoRect defaults to the whole canvas of the given size; the
// mark is placed and sized relative to it. A blank text or a rectangle of
// one pixel or less draws nothing.
void drawElement(QPainter& canvas, const QSizeF& size, const VideoWatermarkElement& element, bool showSelection,
                 std::optional<QRectF> videoRect = std::nullopt);

// Whether any element has a text that is not blank.
bool hasVisibleWatermark(const QList<VideoWatermarkElement>& elements);

// Draws every element on a transparent picture of size (rounded, 2..4096 per
// side) and writes it as PNG to path. Throws std::runtime_error with
// "No se pudo crear la capa de marca de agua" when it cannot be written.
void renderWatermarkOverlayPng(const QList<VideoWatermarkElement>& elements, const QString& path, const QSizeF& size);

}  // namespace vorela
