/*
 * Binds the shared watermark painter to the photo editor's fixed style, so callers pass no style
 * of their own.
 */
#include "modules/photo_editor/watermark_draw.h"

namespace vorela {

const WatermarkStyle kPhotoWatermarkStyle{
    .opacityFloor = 0.08, .outlineShadowStrength = 0.7, .outlineShadowCap = 0.68,
    .fillStrength = 0.22, .fillCap = 0.28, .fillShadowStrength = 0.22, .fillShadowBlur = 1.0,
    .selectionColor = QColor::fromRgbF(0.0f, 200 / 255.f, 1.0f, 0.95f), .centring = WatermarkCentring::TextBox};

void WatermarkDrawHelper::drawElement(QPainter& painter, const QSizeF& canvasSize, const WatermarkElement& element,
                                      bool selected, std::optional<QRectF> imageRect) {
    // Without an image rectangle the element is placed against the whole canvas from (0, 0), as
    // the PNG render does.
    paintWatermark(painter, imageRect.value_or(QRectF(QPointF(0, 0), canvasSize)), element, selected,
                   kPhotoWatermarkStyle);
}

}  // namespace vorela
