/*
 * Runs the detector directly on a photo, without the model installation or the box enlargement
 * around it. The checks cover the layout of a result row, the filtering by score, unusual input
 * sizes and the error for a model file that does not exist.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <opencv2/imgcodecs.hpp>

#include "media/image_codec.h"
#include "support/fixture_files.h"
#include "vision/yunet_face_detector.h"

namespace vorela {
namespace {

// Decodes from memory: the bytes are read with QFile and wrapped, not copied, in a one-row matrix,
// so b must live until decoding ends. An unreadable file gives an empty image.
cv::Mat readColour(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    return imageDecode(cv::Mat(1, int(b.size()), CV_8U, const_cast<char*>(b.constData())), cv::IMREAD_COLOR);
}

TEST(YunetFaceDetectorTest, FindsTheAstronautWithLandmarks) {
    const QString model = test::yunetModelPath();
    const QString face = test::fixturePath(QStringLiteral("photos/face_astronaut.png"));
    const cv::Mat image = readColour(face);
    ASSERT_FALSE(image.empty());
    auto detector = YunetFaceDetector::create(model.toStdString(), "", image.size(), 0.55f, 0.3f, 5000);
    cv::Mat faces;
    EXPECT_EQ(detector->detect(image, faces), 1);
    ASSERT_EQ(faces.rows, 1);
    ASSERT_EQ(faces.cols, 15);
    // A row holds x, y, width and height, then five landmark points as x, y pairs, and the score
    // last: 4 + 10 + 1 = 15 values.
    const float* f = faces.ptr<float>(0);
    EXPECT_NEAR(f[0], 178, 4);
    EXPECT_NEAR(f[1], 63, 4);
    EXPECT_NEAR(f[2], 90, 4);
    EXPECT_NEAR(f[3], 113, 4);
    EXPECT_NEAR(f[14], 0.93, 0.03);
    // The eyes lie inside the box, the right eye (first) left of the other.
    EXPECT_GT(f[4], f[0]);
    EXPECT_LT(f[4], f[6]);
    EXPECT_LT(f[6], f[0] + f[2]);
    EXPECT_GT(f[5], f[1]);
}

TEST(YunetFaceDetectorTest, OddSizesAndThresholds) {
    const QString model = test::yunetModelPath();
    const QString face = test::fixturePath(QStringLiteral("photos/face_astronaut.png"));
    const cv::Mat image = readColour(face)(cv::Rect(0, 0, 301, 257)).clone();
    // Created for 1 × 1, so the detection depends on setInputSize below taking effect.
    auto detector = YunetFaceDetector::create(model.toStdString(), "", cv::Size(1, 1), 0.55f, 0.3f, 5000);
    detector->setInputSize(image.size());
    EXPECT_EQ(detector->getInputSize(), image.size());
    cv::Mat faces;
    detector->detect(image, faces);
    EXPECT_EQ(faces.rows, 1);
    // The face scores about 0.93 in the full picture, so 0.99 drops it.
    detector->setScoreThreshold(0.99f);
    detector->detect(image, faces);
    EXPECT_EQ(faces.rows, 0);
    const cv::Mat tiny(1, 1, CV_8UC3, cv::Scalar::all(0));
    detector->setInputSize(tiny.size());
    detector->detect(tiny, faces);
    EXPECT_EQ(faces.rows, 0);
}

TEST(YunetFaceDetectorTest, ABrokenModelThrows) {
    EXPECT_THROW(YunetFaceDetector::create("/nonexistent/model.onnx", "", cv::Size(10, 10)), cv::Exception);
}

}  // namespace
}  // namespace vorela
