/*
 * Checks the face censor on bitmaps built in memory, then through the worker that reads and writes
 * files. The bitmap tests run PhotoProcessor::censorFacesRaw and compare its output with the
 * source, so expected places follow from arithmetic: a box is padded to a region, and the bar or
 * the pixel blocks are laid out from that region's corner. The worker test sets up its services
 * scope first, because the input folder and the expected output folder come from it.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "modules/photo_editor/face_censor_worker.h"
#include "media/photo_error.h"
#include "modules/photo_editor/photo_processor.h"
#include "modules/photo_editor/photo_test_images.h"
#include "modules/photo_editor/photo_test_services.h"

namespace vorela {
namespace {

// The bounding box of the pixels that differ between two images.
cv::Rect changedArea(const cv::Mat& a, const cv::Mat& b) {
    // The difference is reduced to grey before the test against 0, so a change of a few levels in
    // one channel can round away and go unseen. Identical images give an empty rectangle.
    cv::Mat diff;
    cv::absdiff(a, b, diff);
    cv::Mat grey;
    cv::cvtColor(diff, grey, diff.channels() == 4 ? cv::COLOR_BGRA2GRAY : cv::COLOR_BGR2GRAY);
    std::vector<cv::Point> points;
    cv::findNonZero(grey > 0, points);
    return points.empty() ? cv::Rect() : cv::boundingRect(points);
}

// A box whose padded region is exactly w × h at (x, y).
FaceBox boxForRegion(int x, int y, int innerW, int innerH) {
    // The numbers describe the box before padding, so a caller adds the padding to x and y itself:
    // for a region that starts at (97, 45) the bar test passes (100, 50).
    return {double(x), double(y), double(x + innerW), double(y + innerH)};
}

TEST(CensorFacesRawTest, BlackBarOverA200x240Region) {
    const cv::Mat white(400, 400, CV_8UC3, cv::Scalar::all(255));
    // Inner 194 × 230 pads by 3 and 5 px to a 200 × 240 region at (97, 45).
    const cv::Mat out = PhotoProcessor::censorFacesRaw(white, {boxForRegion(100, 50, 194, 230)},
                                                       FaceCensorStyle::blackBar);
    // The bar starts at 13 % and 35 % of the region, 0.13 × 200 = 26 and 0.35 × 240 = 84, and
    // measures 0.74 × 200 = 148 by 0.18 × 240 = 43.2, rounded to 43.
    EXPECT_EQ(changedArea(white, out), cv::Rect(97 + 26, 45 + 84, 148, 43));
    EXPECT_EQ(out.at<cv::Vec3b>(45 + 84, 97 + 26), cv::Vec3b(0, 0, 0));
}

TEST(CensorFacesRawTest, PixelBlocksFollowTheRegionSize) {
    struct Case {
        int regionW, regionH, innerW, innerH, block;
    } cases[] = {{220, 260, 214, 250, 20}, {50, 60, 48, 58, 6}};
    for (const Case& c : cases) {
        const cv::Mat src = test::noiseImage(400, 400);
        // The padding formula is repeated here so that the asserts catch a table row that doesn't
        // add up: 0.015 × 214 = 3.21 gives 3 px a side, and 214 + 6 = 220.
        const int padX = std::max(1, int(std::lround(0.015 * c.innerW)));
        const int padY = std::max(1, int(std::lround(0.02 * c.innerH)));
        ASSERT_EQ(c.innerW + 2 * padX, c.regionW);
        ASSERT_EQ(c.innerH + 2 * padY, c.regionH);
        const int left = 100, top = 80;
        const cv::Mat out = PhotoProcessor::censorFacesRaw(
            src, {boxForRegion(left + padX, top + padY, c.innerW, c.innerH)}, FaceCensorStyle::pixel);
        // The block holding the centre is uniform and equals the rounded mean of its pixels.
        const int bx = left + (c.regionW / 2) / c.block * c.block;
        const int by = top + (c.regionH / 2) / c.block * c.block;
        const cv::Rect block(bx, by, c.block, c.block);
        const cv::Scalar mean = cv::mean(src(block));
        const cv::Vec3b expected(uchar(std::lround(mean[0])), uchar(std::lround(mean[1])), uchar(std::lround(mean[2])));
        for (int y = block.y; y < block.br().y; ++y)
            for (int x = block.x; x < block.br().x; ++x)
                ASSERT_EQ(out.at<cv::Vec3b>(y, x), expected) << c.block;
        // The neighbouring block holds another value; outside the region nothing moved.
        EXPECT_NE(out.at<cv::Vec3b>(by, bx + c.block), expected);
        const cv::Rect changed = changedArea(src, out);
        // The intersection equals the changed area just when that area lies wholly inside the
        // region.
        EXPECT_TRUE((cv::Rect(left, top, c.regionW, c.regionH) & changed) == changed);
        // The corners lie outside the ellipse.
        EXPECT_EQ(out.at<cv::Vec3b>(top, left), src.at<cv::Vec3b>(top, left));
    }
}

TEST(CensorFacesRawTest, BoxesAtTheBorderAndBadBoxesAreSafe) {
    cv::Mat src(60, 80, CV_8UC4);
    cv::RNG(5).fill(src, cv::RNG::UNIFORM, 0, 256);
    // The first two boxes hang over the edges of the 80 × 60 image. The others have three
    // coordinates, a NaN, a place outside the image and no area.
    const QList<FaceBox> boxes = {{-40, -30, 30, 25},   {70, 50, 200, 300}, {1, 2, 3},
                                  {std::nan(""), 0, 10, 10}, {500, 500, 600, 600}, {10, 10, 10, 10}};
    for (FaceCensorStyle style : {FaceCensorStyle::pixel, FaceCensorStyle::blackBar}) {
        const cv::Mat out = PhotoProcessor::censorFacesRaw(src, boxes, style);
        ASSERT_EQ(out.size(), src.size());
        std::vector<cv::Mat> a, b;
        cv::split(src, a);
        cv::split(out, b);
        EXPECT_EQ(cv::norm(a[3], b[3], cv::NORM_INF), 0);  // alpha kept
        // The overlapping boxes must still be censored although unusable ones share the list.
        EXPECT_GT(cv::norm(src, out, cv::NORM_L1), 0);
    }
}

TEST(ManualCensorTest, PortraitMarkerGivesASquareBoxPaddedByTheCensor) {
    // The side is 0.24 of the longer side, 0.24 × 2000 = 480, centred at (500, 840), hence 260 to
    // 740 and 600 to 1080.
    const FaceBox box = manualCensorBox(0.5, 0.42, 0.24, 1000, 2000);
    EXPECT_EQ(box, (FaceBox{260, 600, 740, 1080}));
    const cv::Mat white(2000, 1000, CV_8UC3, cv::Scalar::all(255));
    // Region 494 × 500 at (253, 590): the bar sits at 13 % / 35 % of it.
    const cv::Mat out = PhotoProcessor::censorFacesRaw(white, {box}, FaceCensorStyle::blackBar);
    EXPECT_EQ(changedArea(white, out), cv::Rect(253 + 64, 590 + 175, 366, 90));
    // The comparison relies on noiseImage returning the same picture for the same size at each
    // call.
    const cv::Mat pixelated = PhotoProcessor::censorFacesRaw(test::noiseImage(1000, 2000),
                                                             {box}, FaceCensorStyle::pixel);
    EXPECT_EQ(changedArea(test::noiseImage(1000, 2000), pixelated) & cv::Rect(253, 590, 494, 500),
              changedArea(test::noiseImage(1000, 2000), pixelated));
}

TEST(FaceCensorWorkerTest, WritesAPngAndReportsUnreadableSources) {
    test::PhotoServicesScope scope;
    const QString dir = scope.folders->sub(QStringLiteral("in"));
    const QString src = QDir(dir).filePath(QStringLiteral("cara.jpg"));
    ASSERT_TRUE(test::writeImage(src, test::gradientImage(300, 200)));
    const QString out = automaticCensorOutputPath();
    EXPECT_TRUE(out.startsWith(scope.folders->documentsDir() + QStringLiteral("/glimora_photo_editor/GL_censura_")));
    EXPECT_TRUE(manualCensorOutputPath().contains(QStringLiteral("/GL_censura_manual_")));
    test::wait(FaceCensorWorker::runAsync({{50, 50, 150, 150}}, out, src, 7));
    const cv::Mat written = test::readImage(out);
    ASSERT_FALSE(written.empty());
    // The 100 px box pads by 2 to a region at (48, 48), whose bar covers rows 84 to 102, so row 85
    // is inside it.
    EXPECT_EQ(written.at<cv::Vec3b>(50 + 35, 100)[0], 0);  // index 7 means the bar

    const QString text = QDir(dir).filePath(QStringLiteral("nota.png"));
    ASSERT_TRUE(test::writeBytes(text, "hola"));
    try {
        // The face list is empty, yet the unreadable source must still be reported, through the
        // awaited task.
        test::wait(FaceCensorWorker::runAsync({}, out, text, 0));
        FAIL() << "expected an error";
    } catch (const PhotoError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("No se pudo leer la imagen"));
    }
}

}  // namespace
}  // namespace vorela
