/*
 * Builds synthetic pictures and moves them to and from disk. Encoding and decoding happen in
 * memory while QFile does the reading and writing, so paths are handled by Qt in both directions.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "media/image_codec.h"

namespace vorela::test {

// A smooth colourful picture (compresses like a photo).
inline cv::Mat gradientImage(int w, int h) {
    cv::Mat m(h, w, CV_8UC3);
    for (int y = 0; y < h; ++y) {
        cv::Vec3b* row = m.ptr<cv::Vec3b>(y);
        // Blue runs from 0 to 255 across the width and green down the height; std::max avoids
        // dividing by zero when a side is one pixel.
        for (int x = 0; x < w; ++x)
            row[x] = cv::Vec3b(uchar(x * 255 / std::max(1, w - 1)), uchar(y * 255 / std::max(1, h - 1)),
                               uchar((x + y) % 256));
    }
    return m;
}

inline cv::Mat noiseImage(int w, int h, int seed = 1) {
    cv::Mat m(h, w, CV_8UC3);
    cv::RNG(seed).fill(m, cv::RNG::UNIFORM, 0, 256);
    return m;
}

inline bool writeImage(const QString& path, const cv::Mat& image, std::vector<int> params = {}) {
    std::vector<uchar> buf;
    // Any ending other than .png, upper case included, is written as JPEG.
    const std::string ext = path.endsWith(QStringLiteral(".png")) ? ".png" : ".jpg";
    if (!imageEncode(ext, image, buf, params)) return false;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) &&
           f.write(reinterpret_cast<const char*>(buf.data()), qint64(buf.size())) == qint64(buf.size());
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline cv::Mat readImage(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    // The Mat wraps b without copying, so b must live through the decode. IMREAD_UNCHANGED keeps
    // an alpha channel.
    return imageDecode(cv::Mat(1, int(b.size()), CV_8U, const_cast<char*>(b.constData())),
                        cv::IMREAD_UNCHANGED);
}

}  // namespace vorela::test
