#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <array>

#include <QList>
#include <QString>

#include "modules/photo_editor/photo_adjustments.h"
#include "media/watermark_element.h"

namespace vorela {

// What the preview shows besides the photo itself.
struct PhotoPreviewState {
    PhotoAdjustments adjustments;
    int rotationTurns = 0;
    bool squareCrop = false;
    bool showOriginal = false;
    QList<WatermarkElement> watermarks;
    QString badge = QStringLiteral("Original");
    bool operator==(const PhotoPreviewState& o) const;
};

bool sameAdjustments(const PhotoAdjustments& a, const PhotoAdjustments& b);

// The editor shows the preview beside the tools panel from this width on.
inline constexpr int kPhotoEditorWideFromWidth = 980;
inline constexpr int kPhotoToolsPanelWidth = 410;
inline constexpr int kPhotoEditorMaxWidth = 1540;
inline bool photoEditorUsesWideLayout(int width) { return width >= kPhotoEditorWideFromWidth; }

// The preview's quick approximation of the adjustments: a colour matrix in
// rows R, G, B, A and columns r, g, b, a, offset (offset in 0..255).
using ColorMatrix = std::array<std::array<double, 5>, 4>;
ColorMatrix previewColorMatrix(const PhotoAdjustments& adjustments);
// The image seen through the matrix (ARGB32 or RGB32 in, same format out).
QImage applyColorMatrix(const QImage& image, const ColorMatrix& matrix);

// Wheel zoom (1× to 6×) and drag pan of the preview, with a free margin
// around the photo. The content fills the viewport at 1×; offset is where
// its top-left corner sits in the viewport.
class PreviewViewport {
public:
    static constexpr double kMaxScale = 6.0;
    static constexpr double kMargin = 160.0;

    void setViewportSize(const QSizeF& size);
    QSizeF viewportSize() const { return viewport_; }
    double scale() const { return scale_; }
    QPointF offset() const { return offset_; }
    // Zooms by factor keeping the viewport point `anchor` still.
    void zoomAt(const QPointF& anchor, double factor);
    void panBy(const QPointF& delta);
    void reset();
    // Viewport point → content point at 1×.
    QPointF toContent(const QPointF& viewportPoint) const;

private:
    void clampOffset();
    QSizeF viewport_;
    double scale_ = 1.0;
    QPointF offset_;
};

}  // namespace vorela
