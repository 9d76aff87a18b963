#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/core.hpp>

#include "modules/video_editor/services/face_censor_pixels.h"
#include "modules/video_editor/services/face_tracking.h"

namespace vorela {
namespace {

TEST(SmoothTrackedBoxes, ContinuedFacesMoveMostOfTheWayOthersStartWhereFound) {
    const TrackedFaceBox before{100, 100, 200, 200};
    struct Case {
        const char* what;
        QList<TrackedFaceBox> previous, detected, expected;
    };
    const Case cases[] = {
        {"overlapping: 58 % of the way", {before}, {{150, 100, 250, 200}}, {{129, 100, 229, 200}}},
        {"no earlier boxes", {}, {{1, 2, 3, 4}}, {{1, 2, 3, 4}}},
        {"nothing found", {before}, {}, {}},
        // Apart but within its own size: still the same face.
        {"near", {before}, {{230, 100, 330, 200}}, {{175.4, 100, 275.4, 200}}},
        // Far away: another face, not dragged from the old box.
        {"far", {before}, {{500, 300, 600, 400}}, {{500, 300, 600, 400}}},
        // The second detection overlaps the first box: it continues it, and
        // the first detection is a new face rather than the far second box.
        {"by overlap first",
         {{0, 0, 100, 100}, {400, 0, 500, 100}},
         {{120, 0, 220, 100}, {10, 0, 110, 100}},
         {{120, 0, 220, 100}, {5.8, 0, 105.8, 100}}},
    };
    for (const Case& c : cases) {
        const QList<TrackedFaceBox> result = smoothTrackedBoxes(c.previous, c.detected);
        ASSERT_EQ(result.size(), c.expected.size()) << c.what;
        for (qsizetype i = 0; i < result.size(); ++i) {
            EXPECT_NEAR(result[i].left(), c.expected[i].left(), 1e-9) << c.what;
            EXPECT_NEAR(result[i].top(), c.expected[i].top(), 1e-9) << c.what;
            EXPECT_NEAR(result[i].right(), c.expected[i].right(), 1e-9) << c.what;
            EXPECT_NEAR(result[i].bottom(), c.expected[i].bottom(), 1e-9) << c.what;
        }
    }
}

// A synthetic detector: the face is wherever `where(frame)` says (none when
// empty); frames carry their index in the first pixel's blue.
struct Scene {
    std::function<std::optional<TrackedFaceBox>(int)> where;
    QList<int> detectedOn;

    FaceCensorFrames::Detect detector() {
        return [this](const cv::Mat& frame) {
            const int k = frame.at<cv::Vec3b>(0, 0)[0];
            detectedOn << k;
            const auto face = where(k);
            return face ? QList<TrackedFaceBox>{*face} : QList<TrackedFaceBox>{};
        };
    }
};

// Runs n frames through the censor; answers the boxes hidden per frame.
QList<QList<TrackedFaceBox>> run(FaceCensorFrames& censor, int n) {
    int out = 0;
    for (int k = 0; k < n; ++k) {
        cv::Mat frame(48, 64, CV_8UC3, cv::Scalar(k, 0, 0));
        out += int(censor.push(frame).size());
    }
    out += int(censor.finish().size());
    EXPECT_EQ(out, n);
    return censor.hiddenBoxes();
}

bool contains(const TrackedFaceBox& outer, const TrackedFaceBox& inner) {
    return outer.left() <= inner.left() && outer.top() <= inner.top() && outer.right() >= inner.right() &&
           outer.bottom() >= inner.bottom();
}

TEST(FaceCensorFrames, DetectsEveryNthFrameWhileFollowingAndHoldsALostFace12Frames) {
    Scene scene;
    scene.where = [](int k) { return k < 10 ? std::optional<TrackedFaceBox>({10, 10, 30, 30}) : std::nullopt; };
    FaceCensorFrames censor(scene.detector(), {{0, 100, 3, 8, 1.34}}, 12, FaceCensorFrames::Output::censoredFrame);
    const auto hidden = run(censor, 30);
    // Found on 0: again on 3, 6, 9; lost on 12; unseen for 6 frames (9 + 6)
    // the detector runs on every frame until the box is dropped after 21.
    EXPECT_EQ(scene.detectedOn, (QList<int>{0, 3, 6, 9, 12, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
    for (int k = 0; k < 30; ++k) EXPECT_EQ(hidden[k].size(), k <= 21 ? 1 : 0) << "frame " << k;
}

TEST(FaceCensorFrames, AMovingFaceNeverLeavesItsBox) {
    // 20 px a frame to the right, found on every detection.
    Scene scene;
    const auto face = [](int k) { return TrackedFaceBox(20.0 * k, 50, 20.0 * k + 80, 150); };
    scene.where = face;
    for (const FaceCensorFrames::Output output : {FaceCensorFrames::Output::censoredFrame, FaceCensorFrames::Output::overlay}) {
        for (const int every : {1, 3, 8}) {
            scene.detectedOn.clear();
            FaceCensorFrames censor(scene.detector(), {{0, 100, every, 8, 1.0}}, 12, output);
            const auto hidden = run(censor, 40);
            for (int k = 0; k < 40; ++k) {
                ASSERT_EQ(hidden[k].size(), 1) << "frame " << k;
                EXPECT_TRUE(contains(hidden[k][0], face(k))) << "every " << every << ", frame " << k;
                // An overlay shown until the next frame covers that one too.
                if (output == FaceCensorFrames::Output::overlay && k + 1 < 40) {
                    EXPECT_TRUE(contains(hidden[k][0], face(k + 1))) << "every " << every << ", frame " << k;
                }
            }
        }
    }
}

TEST(FaceCensorFrames, AFaceLostWhileAnotherIsFoundKeepsItsBox) {
    Scene scene;
    const TrackedFaceBox a{10, 10, 40, 40}, b{200, 10, 230, 40};
    QList<QList<TrackedFaceBox>> faces;
    FaceCensorFrames::Detect detect = [&](const cv::Mat& frame) {
        const int k = frame.at<cv::Vec3b>(0, 0)[0];
        return k < 4 ? QList<TrackedFaceBox>{a, b} : QList<TrackedFaceBox>{a};
    };
    FaceCensorFrames censor(detect, {{0, 100, 1, 8, 1.34}}, 12, FaceCensorFrames::Output::censoredFrame);
    const auto hidden = run(censor, 24);
    // b was last found on frame 3: its box stays through frame 15.
    for (int k = 0; k < 24; ++k) {
        const bool bShown = std::any_of(hidden[k].begin(), hidden[k].end(),
                                        [&](const TrackedFaceBox& box) { return contains(box, b); });
        EXPECT_EQ(bShown, k <= 15) << "frame " << k;
        EXPECT_TRUE(std::any_of(hidden[k].begin(), hidden[k].end(),
                                [&](const TrackedFaceBox& box) { return contains(box, a); }))
            << "frame " << k;
    }
}

TEST(FaceCensorFrames, SpansAreCensoredAloneAndTheRestIsUntouched) {
    // Frames at 12 fps: 0..11 in the first clip, 12..23 outside every clip,
    // 24..35 in the second clip, where the face sits elsewhere.
    Scene scene;
    scene.where = [](int k) {
        return k < 24 ? TrackedFaceBox(10, 10, 30, 30) : TrackedFaceBox(300, 10, 320, 30);
    };
    FaceCensorFrames censor(scene.detector(), {{0, 1, 3, 8, 1.34}, {2, 3, 3, 2, 1.34}}, 12,
                            FaceCensorFrames::Output::overlay);
    QList<cv::Mat> out;
    for (int k = 0; k < 36; ++k) {
        const cv::Mat frame(48, 400, CV_8UC3, cv::Scalar(k, 0, 0));
        out += censor.push(frame);
    }
    out += censor.finish();
    ASSERT_EQ(out.size(), 36);
    const auto& hidden = censor.hiddenBoxes();
    for (int k = 0; k < 36; ++k) {
        SCOPED_TRACE(k);
        if (k >= 12 && k < 24) {
            EXPECT_TRUE(hidden[k].isEmpty());
            EXPECT_EQ(cv::countNonZero(out[k].reshape(1)), 0);  // fully transparent
            continue;
        }
        ASSERT_EQ(hidden[k].size(), 1);
        // The second clip starts afresh: nothing of the first clip's box.
        EXPECT_EQ(hidden[k][0].left() >= 300, k >= 24);
    }
    // The detector ran on the first frame of each clip.
    EXPECT_TRUE(scene.detectedOn.contains(0));
    EXPECT_TRUE(scene.detectedOn.contains(24));
    EXPECT_FALSE(std::any_of(scene.detectedOn.begin(), scene.detectedOn.end(), [](int k) { return k >= 12 && k < 24; }));
}

}  // namespace
}  // namespace vorela
