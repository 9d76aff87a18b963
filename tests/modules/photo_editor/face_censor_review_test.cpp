#include <gtest/gtest.h>

#include "modules/photo_editor/face_censor_review.h"

using namespace vorela;

namespace {

TEST(FaceCensorReview, UntickedFacesAreLeftOutAndMarkedAreasAdded) {
    const QList<FaceBox> found = {{10, 10, 50, 60}, {100, 20, 140, 70}};
    FaceCensorReview r = FaceCensorReview::forFaces(found, FaceCensorStyle::pixel, 1000, 500);
    EXPECT_EQ(r.boxesToCensor(), found);
    EXPECT_FALSE(r.hasSelection());

    r = face_review::toggleFace(r, 0);  // the user's own face stays visible
    EXPECT_EQ(r.boxesToCensor(), QList<FaceBox>{found[1]});
    EXPECT_EQ(r.includedFaceCount(), 1);

    r = face_review::addArea(r);
    ASSERT_TRUE(r.hasSelection());
    const QList<FaceBox> boxes = r.boxesToCensor();
    ASSERT_EQ(boxes.size(), 2);
    // A circle of 0.24 × the longer side, centred at (0.5, 0.42).
    EXPECT_EQ(boxes[1], (FaceBox{500 - 120, 210 - 120, 500 + 120, 210 + 120}));

    r = face_review::toggleFace(r, 1);
    EXPECT_EQ(r.includedFaceCount(), 0);
    EXPECT_TRUE(r.canApply());  // the marked area alone
    r = face_review::removeSelectedArea(r);
    EXPECT_FALSE(r.canApply());
}

TEST(FaceCensorReview, ManualScreenStartsWithOneCircleAndTakesSeveral) {
    FaceCensorReview r = FaceCensorReview::forManual(FaceCensorStyle::blackBar, 1000, 2000);
    ASSERT_EQ(r.areas.size(), 1);
    // The portrait example: a 480 px square centred on the marker.
    EXPECT_EQ(r.boxesToCensor().first(), (FaceBox{500 - 240, 840 - 240, 500 + 240, 840 + 240}));
    r = face_review::addArea(r);
    r = face_review::setAreaSize(r, 0.9);
    EXPECT_DOUBLE_EQ(r.areas[1].areaSize, kManualAreaMax);
    EXPECT_DOUBLE_EQ(r.areas[0].areaSize, 0.24);
    EXPECT_EQ(r.boxesToCensor().size(), 2);
}

TEST(FaceCensorReview, PointerMovesTheSelectedCircleWithinTheGrownImage) {
    FaceCensorReview r = FaceCensorReview::forManual(FaceCensorStyle::pixel, 400, 200);
    const QRectF rect(100, 50, 400, 200);
    const struct {
        QPointF point;
        double x;
        double y;
    } cases[] = {
        {{300, 150}, 0.5, 0.5},       // centre
        {{100, 50}, 0.02, 0.02},      // corner: clamped to the margin
        {{560, 270}, 0.98, 0.98},     // outside the image but within 80 px
        {{700, 150}, 0.98, 0.98},     // too far: ignored (stays where it was)
    };
    for (const auto& c : cases) {
        r = face_review::pointerAt(r, c.point, rect, false);
        EXPECT_DOUBLE_EQ(r.areas[0].centerX, c.x) << c.point.x();
        EXPECT_DOUBLE_EQ(r.areas[0].centerY, c.y) << c.point.x();
    }
}

TEST(FaceCensorReview, PressOnAnotherCircleSelectsIt) {
    FaceCensorReview r = FaceCensorReview::forManual(FaceCensorStyle::pixel, 400, 400);
    r = face_review::addArea(r);
    ASSERT_EQ(r.selectedArea, 1);
    const QRectF rect(0, 0, 400, 400);
    const QPointF first(0.5 * 400, 0.42 * 400);
    // Inside the first circle only (the second sits 32 px lower).
    r = face_review::pointerAt(r, first - QPointF(0, 30), rect, true);
    EXPECT_EQ(r.selectedArea, 0);
}

TEST(FaceCensorReview, DisplayedRectangleFitsTheArea) {
    EXPECT_EQ(face_review::displayedImageRect({800, 400}, 1.0), QRectF(200, 0, 400, 400));
    EXPECT_EQ(face_review::displayedImageRect({400, 800}, 2.0), QRectF(0, 300, 400, 200));
}

}  // namespace
