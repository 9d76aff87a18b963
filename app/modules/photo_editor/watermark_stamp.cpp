/*
 * Stamps text watermarks onto a photo at its decoded size: decodes to an OpenCV matrix, paints
 * through a QImage and encodes the result. Opaque pictures are painted in place in the matrix,
 * while those with alpha go through a premultiplied copy and are converted back to straight alpha
 * before encoding.
 */
#include "modules/photo_editor/watermark_stamp.h"

#include <QImage>
#include <QPainter>
#include <opencv2/imgproc.hpp>

#include "media/photo_image_io.h"
#include "modules/photo_editor/watermark_draw.h"

namespace vorela {

std::optional<QByteArray> renderWatermarkedPngBytesFromFile(const QString& path,
                                                           const QList<WatermarkElement>& watermarks) {
    QList<WatermarkElement> visible;
    for (const WatermarkElement& w : watermarks)
        if (!w.text.trimmed().isEmpty()) visible.append(w);
    // Checked before decoding, so a list without visible text costs no file read.
    if (visible.isEmpty()) return std::nullopt;

    const cv::Mat decoded = decodePhotoFile(path);
    if (decoded.empty()) return std::nullopt;
    const bool hasAlpha = decoded.channels() == 4;
    // Four bytes B, G, R, A per pixel is Qt's 32-bit layout on little-endian
    // machines; an opaque picture paints fastest as RGB32.
    cv::Mat canvas;
    if (hasAlpha) canvas = decoded.clone();
    else cv::cvtColor(decoded, canvas, cv::COLOR_BGR2BGRA);
    // The image borrows canvas's pixels, so canvas must outlive it and keep its buffer.
    QImage image(canvas.data, canvas.cols, canvas.rows, static_cast<qsizetype>(canvas.step),
                 hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (hasAlpha) image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        // The scope ends the painter before the pixels are read back below.
        QPainter painter(&image);
        const QSizeF size(image.width(), image.height());
        for (const WatermarkElement& w : visible)
            WatermarkDrawHelper::drawElement(painter, size, w, false);
    }
    cv::Mat out;
    if (hasAlpha) {
        const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
        // The matrix merely wraps the pixels of straight, which dies with this branch, so out
        // needs its own copy.
        out = cv::Mat(straight.height(), straight.width(), CV_8UC4,
                      const_cast<uchar*>(straight.constBits()),
                      static_cast<size_t>(straight.bytesPerLine()))
                  .clone();
    } else {
        // The painter drew into canvas's own pixels.
        cv::cvtColor(canvas, out, cv::COLOR_BGRA2BGR);
    }
    QByteArray png = encodePng(out);
    // An empty encoding is answered as nothing, like a failed decode.
    if (png.isEmpty()) return std::nullopt;
    return png;
}

}  // namespace vorela
