// A face meant to be hidden is hidden completely: large faces, faces cut by
// the picture's edge, and nothing but the face changes.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "vision/face_detection.h"
#include "vision/face_search.h"
#include "media/photo_image_io.h"
#include "modules/photo_editor/photo_processor.h"
#include "support/fixture_files.h"

using namespace vorela;

namespace {

cv::Mat astronaut() {
    cv::Mat image = decodePhotoFile(test::fixturePath(QStringLiteral("photos/face_astronaut.png")));
    if (image.channels() == 4) cv::cvtColor(image, image, cv::COLOR_BGRA2BGR);
    return image;
}

// The astronaut's eyes and mouth corners, found once on the whole picture.
std::vector<cv::Point2f> featurePoints(const cv::Mat& image) {
    const QList<DetectedFace> faces = detectFacesAtAllSizes(image, test::yunetModelPath());
    std::vector<cv::Point2f> points;
    if (faces.size() != 1) return points;
    const auto& l = faces.first().landmarks;
    for (int k : {0, 1, 3, 4})  // eyes, mouth corners
        points.emplace_back(l[2 * k], l[2 * k + 1]);
    return points;
}

bool insideEllipse(const cv::Point2f& p, const cv::Rect& region) {
    const double dx = (p.x - (region.x + region.width / 2.0)) / (region.width / 2.0);
    const double dy = (p.y - (region.y + region.height / 2.0)) / (region.height / 2.0);
    return dx * dx + dy * dy <= 1.0;
}

bool hiddenByPixels(const cv::Point2f& p, const QList<FaceBox>& boxes) {
    for (const FaceBox& box : boxes)
        if (insideEllipse(p, PhotoProcessor::censorRegion(box))) return true;
    return false;
}

// The eye bar of a box, as the censor draws it (before clipping).
cv::Rect barOf(const FaceBox& box) {
    const cv::Rect r = PhotoProcessor::censorRegion(box);
    return {int(std::lround(r.x + 0.13 * r.width)), int(std::lround(r.y + 0.35 * r.height)),
            int(std::lround(0.74 * r.width)), int(std::lround(0.18 * r.height))};
}

TEST(FaceCensorCoverage, TheAstronautChangesOnlyAroundTheFace) {
    const cv::Mat image = astronaut();
    ASSERT_FALSE(image.empty());
    const QList<FaceBox> boxes = detectFaceBoxesInImage(image, test::yunetModelPath());
    ASSERT_EQ(boxes.size(), 1);
    for (const FaceCensorStyle style : {FaceCensorStyle::pixel, FaceCensorStyle::blackBar}) {
        const cv::Mat out = PhotoProcessor::censorFacesRaw(image, boxes, style);
        cv::Mat diff;
        cv::absdiff(image, out, diff);
        cv::cvtColor(diff, diff, cv::COLOR_BGR2GRAY);
        const cv::Rect changed = cv::boundingRect(diff);
        ASSERT_FALSE(changed.empty());
        const cv::Rect region = PhotoProcessor::censorRegion(boxes.first());
        EXPECT_EQ(changed & region, changed) << int(style);
        // The face is about 100 × 130 px; the change stays that size.
        EXPECT_LT(changed.area(), 160 * 180) << int(style);
    }
    for (const cv::Point2f& p : featurePoints(image)) EXPECT_TRUE(hiddenByPixels(p, boxes)) << p;
}

// At 8× the face is about 800 px wide: the network alone finds only part
// of it at full size.
TEST(FaceCensorCoverage, ALargeFaceIsHiddenWhole) {
    const cv::Mat small = astronaut();
    const std::vector<cv::Point2f> features = featurePoints(small);
    ASSERT_EQ(features.size(), 4u);
    cv::Mat large;
    cv::resize(small, large, small.size() * 8, 0, 0, cv::INTER_CUBIC);
    const QList<FaceBox> boxes = detectFaceBoxesInImage(large, test::yunetModelPath());
    ASSERT_FALSE(boxes.isEmpty());
    for (const cv::Point2f& p : features) {
        const cv::Point2f at(p.x * 8, p.y * 8);
        EXPECT_TRUE(hiddenByPixels(at, boxes)) << at;
    }
    // With the bar, both eyes lie under it.
    for (int eye = 0; eye < 2; ++eye) {
        const cv::Point at(int(features[eye].x * 8), int(features[eye].y * 8));
        bool covered = false;
        for (const FaceBox& box : boxes) covered = covered || barOf(box).contains(at);
        EXPECT_TRUE(covered) << "eye " << eye;
    }
}

// A face cut through its middle by each edge in turn: what remains of its
// eyes and mouth is inside the censored ellipse.
TEST(FaceCensorCoverage, AFaceCutByAnEdgeIsHiddenUpToTheEdge) {
    const cv::Mat image = astronaut();
    const std::vector<cv::Point2f> features = featurePoints(image);
    ASSERT_EQ(features.size(), 4u);
    const QList<DetectedFace> faces = detectFacesAtAllSizes(image, test::yunetModelPath());
    const DetectedFace& face = faces.first();
    const int cx = int(face.x + face.w * 0.45), cy = int(face.y + face.h * 0.45);
    const struct {
        const char* edge;
        cv::Rect crop;
    } cases[] = {
        {"left", cv::Rect(cx, 0, image.cols - cx, image.rows)},
        {"right", cv::Rect(0, 0, int(face.x + face.w * 0.55), image.rows)},
        {"top", cv::Rect(0, cy, image.cols, image.rows - cy)},
        {"corner", cv::Rect(cx, cy, image.cols - cx, image.rows - cy)},
    };
    for (const auto& c : cases) {
        const cv::Mat cut = image(c.crop).clone();
        const QList<FaceBox> boxes = detectFaceBoxesInImage(cut, test::yunetModelPath());
        if (boxes.isEmpty()) {
            ADD_FAILURE() << c.edge << ": no face found";
            continue;
        }
        for (const cv::Point2f& p : features) {
            const cv::Point2f at(p.x - c.crop.x, p.y - c.crop.y);
            if (at.x < 0 || at.y < 0 || at.x >= cut.cols || at.y >= cut.rows) continue;
            EXPECT_TRUE(hiddenByPixels(at, boxes)) << c.edge << " " << at;
        }
        // The writes stay inside the picture.
        const cv::Mat out = PhotoProcessor::censorFacesRaw(cut, boxes, FaceCensorStyle::pixel);
        EXPECT_EQ(out.size(), cut.size());
    }
}

TEST(FaceCensorCoverage, AnEllipseCutByTheEdgeKeepsItsCentre) {
    // A face box reaching 60 px past the left edge: the pixels at the edge,
    // level with the face's middle, are inside its ellipse and change.
    const cv::Mat noise = [] {
        cv::Mat m(300, 300, CV_8UC3);
        cv::RNG(3).fill(m, cv::RNG::UNIFORM, 0, 256);
        return m;
    }();
    const FaceBox box{-60, 50, 140, 250};
    const cv::Mat out = PhotoProcessor::censorFacesRaw(noise, {box}, FaceCensorStyle::pixel);
    int changedAtEdge = 0;
    for (int y = 130; y < 170; ++y) changedAtEdge += out.at<cv::Vec3b>(y, 0) != noise.at<cv::Vec3b>(y, 0);
    EXPECT_GT(changedAtEdge, 30);
    // Nothing right of the box moved.
    EXPECT_EQ(cv::norm(out.colRange(145, 300), noise.colRange(145, 300), cv::NORM_INF), 0);
}

TEST(FaceSearch, TilesCoverTheWholePictureWithOverlap) {
    for (const cv::Size size : {cv::Size(6000, 4000), cv::Size(1024, 700), cv::Size(300, 2000), cv::Size(1, 1)}) {
        const QList<cv::Rect> tiles = detectionTiles(size);
        cv::Mat covered(size, CV_8U, cv::Scalar(0));
        for (const cv::Rect& t : tiles) {
            EXPECT_LE(t.width, kDetectionTile);
            EXPECT_LE(t.height, kDetectionTile);
            EXPECT_EQ(t & cv::Rect(cv::Point(0, 0), size), t);
            covered(t).setTo(1);
        }
        EXPECT_EQ(cv::countNonZero(covered), size.area()) << size;
    }
}

TEST(FaceSearch, DetectionsOfOneFaceMergeIntoTheBoxCoveringThem) {
    DetectedFace partial{100, 160, 80, 60, 0.6f, {}};  // the lower part only
    DetectedFace whole{90, 100, 110, 130, 0.9f, {}};
    DetectedFace other{400, 100, 100, 120, 0.8f, {}};
    const QList<DetectedFace> merged = mergeDetections({partial, whole, other});
    ASSERT_EQ(merged.size(), 2);
    EXPECT_DOUBLE_EQ(merged[0].x, 90);
    EXPECT_DOUBLE_EQ(merged[0].y, 100);
    EXPECT_DOUBLE_EQ(merged[0].x + merged[0].w, 200);
    EXPECT_DOUBLE_EQ(merged[0].y + merged[0].h, 230);
    EXPECT_DOUBLE_EQ(merged[1].x, 400);
}

}  // namespace
