/*
 * Holds the preview's arithmetic: a fast colour approximation of the sliders, and the zoom and pan
 * geometry. The sliders become a 4×5 matrix, which is then applied to the pixels in one OpenCV
 * call. The viewport keeps a scale and an offset, and each change of size, zoom or pan ends by
 * clamping the offset.
 */
#include "modules/photo_editor/photo_preview_math.h"

#include <algorithm>
#include <cmath>
#include <opencv2/core.hpp>

namespace vorela {

// Compares exactly, without a tolerance, so the smallest slider movement counts as a change.
bool sameAdjustments(const PhotoAdjustments& a, const PhotoAdjustments& b) {
    return a.brightness == b.brightness && a.contrast == b.contrast && a.saturation == b.saturation &&
           a.temperature == b.temperature && a.sharpness == b.sharpness;
}

bool PhotoPreviewState::operator==(const PhotoPreviewState& o) const {
    return sameAdjustments(adjustments, o.adjustments) && rotationTurns == o.rotationTurns &&
           squareCrop == o.squareCrop && showOriginal == o.showOriginal && watermarks == o.watermarks &&
           badge == o.badge;
}

ColorMatrix previewColorMatrix(const PhotoAdjustments& a) {
    const double s = a.saturation, k = a.contrast, o = 255.0 * a.brightness, t = a.temperature;
    // The weights sum to 1, so saturation leaves greys alone: at s = 0.5 the red row is 0.6063,
    // 0.3576, 0.0361 before contrast. Sharpness is not part of the matrix, since it depends on
    // neighbouring pixels.
    const double r = 0.2126 * (1 - s), g = 0.7152 * (1 - s), b = 0.0722 * (1 - s);
    return {{
        {(r + s) * k, g * k, b * k, 0, o + 24 * t},
        {r * k, (g + s) * k, b * k, 0, o},
        {r * k, g * k, (b + s) * k, 0, o - 24 * t},
        {0, 0, 0, 1, 0},
    }};
}

QImage applyColorMatrix(const QImage& image, const ColorMatrix& m) {
    if (image.isNull()) return image;
    QImage src = image;
    if (src.format() != QImage::Format_ARGB32 && src.format() != QImage::Format_RGB32 &&
        src.format() != QImage::Format_ARGB32_Premultiplied)
        src = src.convertToFormat(QImage::Format_ARGB32);
    // The offsets are meant for straight colour values, so premultiplied alpha is undone first.
    if (src.format() == QImage::Format_ARGB32_Premultiplied) src = src.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), src.format());
    // Little-endian ARGB32 is B, G, R, A in memory: the matrix is reordered
    // to act on those channels; cv::transform saturates to 0..255.
    const int order[4] = {2, 1, 0, 3};  // memory channel → matrix row/column
    cv::Matx<float, 4, 5> t;
    for (int outCh = 0; outCh < 4; ++outCh) {
        const auto& row = m[order[outCh]];
        // Both indices are reordered: for memory channel 0 (blue) the row is 2, and its factor for
        // red, memory channel 2, comes from column 0.
        for (int inCh = 0; inCh < 4; ++inCh) t(outCh, inCh) = float(row[order[inCh]]);
        t(outCh, 4) = float(row[4]);
    }
    // Wraps the pixels of src without copying them; the const_cast is only for the Mat
    // constructor, as the transform just reads them.
    const cv::Mat in(src.height(), src.width(), CV_8UC4, const_cast<uchar*>(src.constBits()),
                     size_t(src.bytesPerLine()));
    // Already has the size and type of the result, so the transform writes straight into out
    // instead of allocating its own buffer.
    cv::Mat dst(out.height(), out.width(), CV_8UC4, out.bits(), size_t(out.bytesPerLine()));
    cv::transform(in, dst, t);
    return out;
}

void PreviewViewport::setViewportSize(const QSizeF& size) {
    if (size == viewport_) return;
    viewport_ = size;
    clampOffset();
}

void PreviewViewport::zoomAt(const QPointF& anchor, double factor) {
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    const double next = std::clamp(scale_ * factor, 1.0, kMaxScale);
    // Must be taken before scale_ changes. From scale 1 and offset 0, doubling at 200 gives offset
    // 200 - 400 = -200, and 200 still maps to content 200. Clamping may then move the point near
    // the edges.
    const QPointF content = toContent(anchor);
    scale_ = next;
    offset_ = anchor - content * scale_;
    clampOffset();
}

void PreviewViewport::panBy(const QPointF& delta) {
    offset_ += delta;
    clampOffset();
}

void PreviewViewport::reset() {
    scale_ = 1.0;
    offset_ = {};
}

QPointF PreviewViewport::toContent(const QPointF& p) const { return (p - offset_) / scale_; }

void PreviewViewport::clampOffset() {
    // The scaled content may leave at most the margin free on each side.
    const double w = viewport_.width(), h = viewport_.height();
    // For a width of 800 at scale 2 the offset may run from -960 to 160. The std::min below keeps
    // the lower bound from passing the upper one, which std::clamp requires.
    const double minX = w - w * scale_ - kMargin, minY = h - h * scale_ - kMargin;
    offset_.setX(std::clamp(offset_.x(), std::min(minX, kMargin), kMargin));
    offset_.setY(std::clamp(offset_.y(), std::min(minY, kMargin), kMargin));
}

}  // namespace vorela
