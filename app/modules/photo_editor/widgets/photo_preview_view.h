#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QWidget>
#include <optional>

#include "modules/photo_editor/photo_adjustments.h"
#include "modules/photo_editor/photo_preview_math.h"
#include "media/watermark_element.h"

namespace vorela {


// The photo in a rounded frame: contained (or a centred square), turned by
// quarter turns, seen through the adjustments' colour matrix (or, once it
// is ready, the real render of a screen-sized copy), the watermarks over
// it, the tool badge and the zoom hint. Wheel zooms (up to 6×), dragging
// pans.
class PhotoPreviewView : public QWidget {
    Q_OBJECT
public:
    explicit PhotoPreviewView(QWidget* parent = nullptr);

    // The reduced copy and the photo's own size (for the watermark scale).
    void setPhoto(const QImage& image, QSize photoSize);
    // The photo's own size, upright (invalid before a photo is shown).
    QSize photoSize() const { return photoSize_; }
    void setState(const PhotoPreviewState& state);
    // The real render of the reduced copy for the current settings (rotation
    // and crop not applied); shown instead of the colour matrix while state
    // stays the same. A null image drops it.
    void setRenderedPreview(const QImage& image, const PhotoPreviewState& forState);
    bool showsRenderedPreview() const;

    const PhotoPreviewState& state() const { return state_; }
    const PreviewViewport& viewport() const { return viewport_; }
    bool hasPhoto() const { return !photo_.isNull(); }
    // The frame the photo sits in, in widget coordinates (before zoom).
    QRectF frameRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const QImage& shownImage();
    void paintPhoto(QPainter& p, const QRectF& frame);
    void paintBadge(QPainter& p, const QRectF& frame);

    QImage photo_;
    QSize photoSize_;
    PhotoPreviewState state_;
    QImage rendered_;
    std::optional<PhotoPreviewState> renderedFor_;
    QImage matrixCache_;
    std::optional<PhotoAdjustments> matrixCacheFor_;
    PreviewViewport viewport_;
    std::optional<QPointF> dragFrom_;
};

}  // namespace vorela
