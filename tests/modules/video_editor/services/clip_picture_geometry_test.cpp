/*
 * Checks the transform that carries a picture's unit square onto the canvas, and the way back from
 * a canvas rectangle to fractions of the picture. The first test maps two opposite corners for
 * fitted, filled, flipped, turned and layered clips. The second sends a censor area out through a
 * transform and back, then tries rectangles that have no answer.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "modules/video_editor/services/clip_picture_geometry.h"

namespace vorela {
namespace {

// The patch overrides just the fields a case is about.
TimelineClip clip(TimelineClipPatch patch = {}) {
    return TimelineClip({.id = QStringLiteral("c"), .type = TimelineClipType::video, .durationSeconds = 2}).copyWith(patch);
}

// The picture's corners (0,0) and (1,1) land where the picture graph puts
// them; worked by hand on a 1280×720 canvas.
TEST(ClipPictureGeometry, PicturePlacementMatchesTheExport) {
    constexpr double pi = std::numbers::pi;
    struct Case {
        const char* name;
        TimelineClip clip;
        // In order: canvas, the picture's width over height if known, true for a clip fitted to
        // the canvas or false for a layer, and true to fill instead of letterbox.
        ClipPlacement placement;
        QPointF topLeft;
        QPointF bottomRight;
    };
    const QSizeF canvas(1280, 720);
    // A 4:3 picture 720 high is 960 wide, leaving (1280 − 960) / 2 = 160 at each side; filled to
    // 1280 wide it is 960 high and overhangs by 120. The tiny layer's scale of 0.01 is raised to
    // 0.12: 153.6 wide, so 76.8 either side of 640 gives 563.2 and 716.8.
    const Case cases[] = {
        {"same shape", clip(), {canvas, 16.0 / 9, true, false}, {0, 0}, {1280, 720}},
        {"4:3 letterboxed", clip(), {canvas, 4.0 / 3, true, false}, {160, 0}, {1120, 720}},
        {"4:3 filled", clip(), {canvas, 4.0 / 3, true, true}, {0, -120}, {1280, 840}},
        {"unknown picture", clip(), {canvas, std::nullopt, true, true}, {0, 0}, {1280, 720}},
        {"mirrored", clip({.flipHorizontal = true}), {canvas, 16.0 / 9, true, false}, {1280, 0}, {0, 720}},
        {"upside down", clip({.flipVertical = true}), {canvas, 16.0 / 9, true, false}, {0, 720}, {1280, 0}},
        {"half turn", clip({.rotation = pi}), {canvas, 16.0 / 9, true, false}, {1280, 720}, {0, 0}},
        // A quarter turn clockwise: the turned picture (9:16) letterboxed,
        // 405 × 720 in the middle; filled, 1280 × 2275.6 around the middle.
        {"quarter turn", clip({.rotation = pi / 2}), {canvas, 16.0 / 9, true, false}, {842.5, 0}, {437.5, 720}},
        {"quarter turn filled", clip({.rotation = pi / 2}), {canvas, 16.0 / 9, true, true},
         {1280, 360 - 1280 * 16.0 / 9 / 2}, {0, 360 + 1280 * 16.0 / 9 / 2}},
        // A layer 0.5 of the canvas wide centred on (0.25, 0.5).
        {"layer", clip({.positionX = 0.25, .positionY = 0.5, .scale = 0.5}), {canvas, 16.0 / 9, false, false},
         {0, 180}, {640, 540}},
        {"tiny layer", clip({.positionX = 0.5, .positionY = 0.5, .scale = 0.01}), {canvas, 1.0, false, true},
         {563.2, 283.2}, {716.8, 436.8}},
    };
    for (const Case& c : cases) {
        const QTransform t = clipPictureToCanvas(c.clip, c.placement);
        const QPointF a = t.map(QPointF(0, 0));
        const QPointF b = t.map(QPointF(1, 1));
        EXPECT_NEAR(a.x(), c.topLeft.x(), 1e-6) << c.name;
        EXPECT_NEAR(a.y(), c.topLeft.y(), 1e-6) << c.name;
        EXPECT_NEAR(b.x(), c.bottomRight.x(), 1e-6) << c.name;
        EXPECT_NEAR(b.y(), c.bottomRight.y(), 1e-6) << c.name;
    }
}

TEST(ClipPictureGeometry, DrawnRectanglesBecomeTheCoveredPartOfThePicture) {
    const QTransform turned =
        clipPictureToCanvas(clip({.rotation = std::numbers::pi / 4}), {{1000, 1000}, 1.0, true, false});
    // Round trip: an area of the picture covers itself.
    const ManualCensorArea area({0.2, 0.3, 0.4, 0.6});
    const auto back = canvasRectToPicture(censorAreaOnCanvas(area, turned).boundingRect(), turned);
    ASSERT_TRUE(back.has_value());
    // The turned area's bounding box covers at least the area itself.
    EXPECT_LE(back->left, 0.2 + 1e-9);
    EXPECT_LE(back->top, 0.3 + 1e-9);
    EXPECT_GE(back->right, 0.4 - 1e-9);
    EXPECT_GE(back->bottom, 0.6 - 1e-9);

    // A 16:9 picture in a 360 square is 202.5 high, so its top bar is 78.75 deep and a rectangle
    // ending at y = 50 misses the picture.
    const QTransform letterboxed = clipPictureToCanvas(clip(), {{360, 360}, 16.0 / 9, true, false});
    EXPECT_FALSE(canvasRectToPicture(QRectF(0, 0, 100, 50), letterboxed).has_value()) << "only the bar";
    // A matrix of zeros has no inverse, so nothing leads back to picture fractions.
    EXPECT_FALSE(canvasRectToPicture(QRectF(0, 0, 100, 50), QTransform(0, 0, 0, 0, 0, 0)).has_value())
        << "a picture of no size";
}

}  // namespace
}  // namespace vorela
