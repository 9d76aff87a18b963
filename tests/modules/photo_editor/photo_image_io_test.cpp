#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>  // the encoder flags only; the codecs live in a plug-in

#include "media/image_codec.h"
#include "media/photo_image_io.h"
#include "modules/photo_editor/photo_test_images.h"

namespace vorela {
namespace {

QByteArray jpegOf(const cv::Mat& image, std::vector<int> params = {}) {
    std::vector<uchar> buffer;
    imageEncode(".jpg", image, buffer, params);
    return QByteArray(reinterpret_cast<const char*>(buffer.data()), qsizetype(buffer.size()));
}

// A JPEG cut anywhere before its end marker is refused rather than decoded
// half grey; a whole one decodes, also with bytes after the end marker, in
// progressive form and with stuffed 0xFF bytes in its noisy scan data.
TEST(PhotoImageIo, TruncatedJpegIsRefused) {
    const QByteArray gradient = jpegOf(test::gradientImage(300, 200));
    const QByteArray noise = jpegOf(test::noiseImage(120, 80));
    const QByteArray progressive = jpegOf(test::noiseImage(120, 80), {cv::IMWRITE_JPEG_PROGRESSIVE, 1});
    ASSERT_TRUE(noise.contains(QByteArray("\xFF\x00", 2)));
    struct Case {
        const char* what;
        QByteArray bytes;
        bool decodes;
    } cases[] = {
        {"whole", gradient, true},
        {"whole noise", noise, true},
        {"whole progressive", progressive, true},
        {"bytes after the end", gradient + QByteArray(64, 'x'), true},
        {"headers only", gradient.left(300), false},
        {"half the scan", gradient.left(gradient.size() / 2), false},
        {"all but the end marker", gradient.left(gradient.size() - 2), false},
        {"progressive cut after its first scan", progressive.left(progressive.size() * 2 / 3), false},
        {"noise cut", noise.left(noise.size() - 40), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const cv::Mat decoded = decodePhoto(c.bytes);
        EXPECT_EQ(!decoded.empty(), c.decodes);
        if (c.decodes) {
            EXPECT_EQ(decoded.channels(), 3);
        }
    }
}

}  // namespace
}  // namespace vorela
