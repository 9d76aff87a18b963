/*
 * Paints the editor's text watermarks through the shared painter with one common style, either
 * straight onto a given canvas or into a transparent PNG, so that both look alike.
 */
#include "modules/video_editor/services/video_watermark_painter.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <stdexcept>

namespace vorela {

// The selection frame is the brand pink.
const WatermarkStyle kVideoWatermarkStyle{
    .opacityFloor = 0.05, .outlineShadowStrength = 0.72, .outlineShadowCap = 0.7,
    .fillStrength = 0.24, .fillCap = 0.3, .fillShadowStrength = 0.25, .fillShadowBlur = 1.2,
    .selectionColor = QColor(0xFF, 0x2F, 0xAF), .centring = WatermarkCentring::InkBox};

bool hasVisibleWatermark(const QList<VideoWatermarkElement>& elements) {
    return std::any_of(elements.begin(), elements.end(),
                       [](const VideoWatermarkElement& e) { return !e.text().trimmed().isEmpty(); });
}

void drawElement(QPainter& canvas, const QSizeF& size, const VideoWatermarkElement& element, bool showSelection,
                 std::optional<QRectF> videoRect) {
    paintWatermark(canvas, videoRect.value_or(QRectF(QPointF(0, 0), size)), element.mark(), showSelection,
                   kVideoWatermarkStyle);
}

void renderWatermarkOverlayPng(const QList<VideoWatermarkElement>& elements, const QString& path, const QSizeF& size) {
    // The elements are laid out against the clamped size, not the requested one: a width of 1919.6
    // becomes 1920 and 0 becomes 2.
    const int width = std::clamp(static_cast<int>(std::lround(size.width())), 2, 4096);
    const int height = std::clamp(static_cast<int>(std::lround(size.height())), 2, 4096);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        for (const VideoWatermarkElement& element : elements)
            drawElement(painter, QSizeF(width, height), element, false);
    }
    // QSaveFile writes to a temporary file and replaces path on commit, so a failed write leaves
    // an earlier picture intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        throw std::runtime_error("No se pudo crear la capa de marca de agua");
}

}  // namespace vorela
