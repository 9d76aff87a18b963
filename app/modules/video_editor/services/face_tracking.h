#pragma once

#include <QList>
#include <QMap>
#include <deque>
#include <functional>
#include <optional>
#include <opencv2/core.hpp>

#include "modules/video_editor/models/tracked_face_box.h"

namespace vorela {

// Following faces from one analysed frame to the next.
//
// A detection continues the earlier box it overlaps most; a detection
// overlapping none continues the nearest box left within its reach (the box's
// width plus height); anything else is a new face. A continued box moves 58 % of the way to its new detection. A face
// not found again keeps its last box for 12 more frames, even when other
// faces are found meanwhile.

// For each detected box, the index of the previous box it continues, or -1.
// Each previous box is taken at most once. reach, when given, replaces each
// previous box's reach (a face unseen for a while may have gone further).
QList<int> matchTrackedBoxes(const QList<TrackedFaceBox>& previous, const QList<TrackedFaceBox>& detected,
                             const QList<double>& reach = {});

// The detected boxes, each continued one moved 58 % of the way from its
// previous box to the detection; with either list empty, the detections.
QList<TrackedFaceBox> smoothTrackedBoxes(const QList<TrackedFaceBox>& previous, const QList<TrackedFaceBox>& detected);

// The smallest box holding both.
TrackedFaceBox unitedBox(const TrackedFaceBox& a, const TrackedFaceBox& b);

// One stretch of the analysed video censored with one clip's settings:
// frames at start ≤ t < end.
struct FaceCensorSpan {
    double startSeconds = 0;
    double endSeconds = 0;
    int detectEvery = 3;   // the detector's interval while faces are followed, 1..8
    int pixelLevel = 8;    // 2..30
    double boxScale = 1.34;
};

// The censor of a stream of analysed frames (8-bit BGR, in order, at
// framesPerSecond). For each frame it decides whether the detector runs
// (every frame until a face is found, then every detectEvery-th frame, and
// every frame again once a face has gone unseen for 6 frames), follows the
// faces and hides them.
//
// So that no shown frame leaves a face uncovered:
// - between two detections of the same face its box is also laid where the
//   face passes (the straight path between the two detections), not only
//   held where it was last seen; frames are therefore handed back with a
//   delay of a few frames;
// - an overlay frame (laid over a video of a higher frame rate until the next
//   one) also covers the faces of its neighbouring frames of the same span;
// - tracking starts afresh at every span boundary, and frames outside every
//   span are untouched.
class FaceCensorFrames {
public:
    using Detect = std::function<QList<TrackedFaceBox>(const cv::Mat& bgr)>;
    enum class Output {
        overlay,         // BGRA, transparent but for the pixelated faces
        censoredFrame,   // the BGR frame with its faces pixelated
    };

    // A frame whose faces are decided, and how to hide them.
    struct Planned {
        cv::Mat frame;
        QList<TrackedFaceBox> boxes;
        int pixelLevel = 8;
        double boxScale = 1.34;
    };

    FaceCensorFrames(Detect detect, QList<FaceCensorSpan> spans, double framesPerSecond, Output output);

    // Hands in the next frame; answers the frames whose faces are decided,
    // in order. planRest: the frames still held back.
    QList<Planned> plan(cv::Mat frame);
    QList<Planned> planRest();
    // The picture handed on for a planned frame. Reads nothing else of the
    // censor, so another thread may render while this one plans.
    static cv::Mat render(const Planned& frame, Output output);
    Output output() const { return output_; }

    // plan or planRest, each frame rendered.
    QList<cv::Mat> push(cv::Mat frame);
    QList<cv::Mat> finish();

    int framesIn() const { return next_; }
    int detectorRuns() const { return detectorRuns_; }
    // The boxes hidden in each frame handed back so far, by frame index.
    const QList<QList<TrackedFaceBox>>& hiddenBoxes() const { return hidden_; }

    // How many frames are held back at most.
    static constexpr int kDelayFrames = 14;

private:
    struct Track {
        int id = 0;
        TrackedFaceBox box;        // the followed box
        TrackedFaceBox detection;  // where it was last detected
        int detectedAt = 0;        // frame of that detection
        int age = 0;               // frames since that detection
    };
    struct Pending {
        int index = 0;
        cv::Mat frame;
        int span = -1;
        QMap<int, TrackedFaceBox> boxes;  // by track
    };

    int spanAt(int frameIndex) const;
    void follow(Pending& frame);
    Planned decide(Pending& frame, const Pending* before, const Pending* after);
    QList<Planned> release(std::size_t keep);
    QList<cv::Mat> rendered(QList<Planned> frames) const;

    Detect detect_;
    QList<FaceCensorSpan> spans_;
    double fps_;
    Output output_;
    int next_ = 0;
    int detectorRuns_ = 0;
    int trackSpan_ = -2;
    int nextTrackId_ = 1;
    QList<Track> tracks_;
    std::deque<Pending> pending_;
    std::optional<Pending> lastDone_;  // without its picture
    QList<QList<TrackedFaceBox>> hidden_;
};

}  // namespace vorela
