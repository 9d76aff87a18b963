/*
 * Follows faces through a video and decides which boxes to hide on each frame. A frame gets its
 * number and time span, then its boxes from the detector or from the tracks carried over, and
 * waits in a short queue. While it waits, later detections can still widen its boxes; when it
 * leaves the queue its boxes are fixed and it can be drawn. Frames must be given in playing order,
 * and the queue has to be emptied at the end to get the last ones. push and finish do all of this
 * with drawing, plan and planRest without it.
 */
#include "modules/video_editor/services/face_tracking.h"

#include <algorithm>
#include <cmath>

#include "modules/video_editor/services/face_censor_pixels.h"

namespace vorela {
namespace {

constexpr double kFollow = 0.58;      // share of the way to a new detection
constexpr int kForceDetectAge = 6;    // unseen this long: detect on every frame
constexpr int kHoldFrames = 12;       // unseen longer: the box is dropped

// Shared area divided by joint area. Two 10x10 boxes shifted by 5 share 50 of 150, giving 0.33.
// Boxes that merely touch give 0 and so count as not overlapping.
double overlap(const TrackedFaceBox& a, const TrackedFaceBox& b) {
    const double w = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const double h = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    if (w <= 0 || h <= 0) return 0;
    const double shared = w * h;
    return shared / (a.width() * a.height() + b.width() * b.height() - shared);
}

double centreDistance(const TrackedFaceBox& a, const TrackedFaceBox& b) {
    return std::hypot((a.left() + a.right() - b.left() - b.right()) / 2,
                      (a.top() + a.bottom() - b.top() - b.bottom()) / 2);
}

TrackedFaceBox between(const TrackedFaceBox& a, const TrackedFaceBox& b, double f) {
    return {a.left() + (b.left() - a.left()) * f, a.top() + (b.top() - a.top()) * f,
            a.right() + (b.right() - a.right()) * f, a.bottom() + (b.bottom() - a.bottom()) * f};
}

}  // namespace

// Gives for each detection the index of its earlier box, or -1 for a new face. An earlier box is
// used at most once, and detections choose in list order, so an earlier one can take a box that a
// later one would fit better.
QList<int> matchTrackedBoxes(const QList<TrackedFaceBox>& previous, const QList<TrackedFaceBox>& detected,
                             const QList<double>& reach) {
    QList<int> match(detected.size(), -1);
    QList<bool> used(previous.size(), false);
    // First every detection that overlaps an earlier box, then the others by
    // distance: a detection never takes a far box that another one overlaps.
    for (qsizetype d = 0; d < detected.size(); ++d) {
        int best = -1;
        double bestOverlap = 0;
        for (qsizetype p = 0; p < previous.size(); ++p) {
            // A used box scores 0, which cannot beat the starting value of bestOverlap.
            const double o = used[p] ? 0 : overlap(previous[p], detected[d]);
            if (o > bestOverlap) bestOverlap = o, best = int(p);
        }
        if (best >= 0) used[best] = true, match[d] = best;
    }
    for (qsizetype d = 0; d < detected.size(); ++d) {
        if (match[d] >= 0) continue;
        int best = -1;
        double nearest = 0;
        for (qsizetype p = 0; p < previous.size(); ++p) {
            if (used[p]) continue;
            // Without a reach entry the limit is the box's width plus height, 90 pixels for a
            // 40x50 box.
            const double within = p < reach.size() ? reach[p] : previous[p].width() + previous[p].height();
            const double distance = centreDistance(previous[p], detected[d]);
            // The best < 0 test lets the first candidate in, as nearest starts at 0.
            if (distance <= within && (best < 0 || distance < nearest)) nearest = distance, best = int(p);
        }
        if (best >= 0) used[best] = true, match[d] = best;
    }
    return match;
}

QList<TrackedFaceBox> smoothTrackedBoxes(const QList<TrackedFaceBox>& previous, const QList<TrackedFaceBox>& detected) {
    // With no detections the result is empty: this function does not hold earlier boxes, unlike
    // FaceCensorFrames.
    if (previous.isEmpty() || detected.isEmpty()) return detected;
    const QList<int> match = matchTrackedBoxes(previous, detected);
    QList<TrackedFaceBox> result;
    for (qsizetype d = 0; d < detected.size(); ++d)
        result << (match[d] < 0 ? detected[d] : between(previous[match[d]], detected[d], kFollow));
    return result;
}

TrackedFaceBox unitedBox(const TrackedFaceBox& a, const TrackedFaceBox& b) {
    return {std::min(a.left(), b.left()), std::min(a.top(), b.top()), std::max(a.right(), b.right()),
            std::max(a.bottom(), b.bottom())};
}

FaceCensorFrames::FaceCensorFrames(Detect detect, QList<FaceCensorSpan> spans, double framesPerSecond, Output output)
    : detect_(std::move(detect)), spans_(std::move(spans)), fps_(framesPerSecond), output_(output) {}

// The start belongs to a span and the end does not: at 25 frames per second, 1 to 2 seconds covers
// frames 25 to 49. Where spans overlap the first in the list wins. fps_ must be above 0.
int FaceCensorFrames::spanAt(int frameIndex) const {
    const double t = frameIndex / fps_;
    for (qsizetype i = 0; i < spans_.size(); ++i)
        if (spans_[i].startSeconds <= t && t < spans_[i].endSeconds) return int(i);
    return -1;
}

void FaceCensorFrames::follow(Pending& frame) {
    // Tracks end with their span, so a face from one span is not carried into the next.
    if (frame.span != trackSpan_) {
        tracks_.clear();
        trackSpan_ = frame.span;
    }
    if (frame.span < 0) return;
    // The lower limit also keeps the modulo below from dividing by zero.
    const int every = std::clamp(spans_[frame.span].detectEvery, 1, 8);
    const int k = frame.index;
    // With detectEvery 8, a face found on frame 0 reaches age 6 on frame 6, so frame 7 already
    // runs the detector. If the face stays unseen, its box is still used up to frame 12 and is
    // dropped on frame 13.
    const bool stale = std::any_of(tracks_.begin(), tracks_.end(),
                                   [](const Track& t) { return t.age >= kForceDetectAge; });
    QList<bool> seen(tracks_.size(), false);
    // With no tracks the detector runs on every frame of the span, so a new face is not left
    // waiting. The interval counts from the start of the video, not of the span.
    if (tracks_.isEmpty() || stale || k % every == 0) {
        ++detectorRuns_;
        const QList<TrackedFaceBox> found = detect_(frame.frame);
        QList<TrackedFaceBox> previous;
        QList<double> reach;
        for (const Track& t : tracks_) {
            previous << t.box;
            // The search distance grows with the time since the last detection: a 40x50 box allows
            // 90 pixels up to 2 frames later and 270 after 6.
            reach << (t.box.width() + t.box.height()) * std::max(1.0, (k - t.detectedAt) / 2.0);
        }
        const QList<int> match = matchTrackedBoxes(previous, found, reach);
        for (qsizetype d = 0; d < found.size(); ++d) {
            if (match[d] < 0) {
                // Appending does not move the indexes held in match, but seen must grow along with
                // tracks_, because the loop at the end reads both by the same index.
                tracks_.append(Track{nextTrackId_++, found[d], found[d], k, 0});
                seen.append(true);
                continue;
            }
            Track& t = tracks_[match[d]];
            seen[match[d]] = true;
            // Frames since the last detection also cover the way between.
            for (Pending& p : pending_) {
                // Takes only frames still waiting in the queue, strictly between the two
                // detections, that already carry this track.
                if (p.index <= t.detectedAt || p.index >= k || !p.boxes.contains(t.id)) continue;
                // With detections on frames 10 and 13, frame 11 gets the box a third of the way
                // along and frame 12 two thirds. Uniting it with the box already there means the
                // hidden area can only grow.
                const TrackedFaceBox path = between(t.detection, found[d], double(p.index - t.detectedAt) / (k - t.detectedAt));
                p.boxes[t.id] = unitedBox(p.boxes[t.id], path);
            }
            // Moves 58 % of the way to damp jitter: an edge at 100 with a detection at 200 goes to
            // 158. The raw detection is kept beside it for the path and for covering the face.
            t.box = between(t.box, found[d], kFollow);
            t.detection = found[d];
            t.detectedAt = k;
            t.age = 0;
        }
    }
    QList<Track> kept;
    for (qsizetype i = 0; i < tracks_.size(); ++i) {
        Track t = tracks_[i];
        if (!seen[i]) {
            if (t.age >= kHoldFrames) continue;
            ++t.age;
        }
        // The followed box may trail a moving face: its detection is covered too.
        frame.boxes.insert(t.id, unitedBox(t.box, t.detection));
        kept << t;
    }
    tracks_ = kept;
}

FaceCensorFrames::Planned FaceCensorFrames::decide(Pending& frame, const Pending* before, const Pending* after) {
    // Works on a copy, because release keeps this frame as the neighbour of the next one. Boxes
    // borrowed here would otherwise spread on from frame to frame.
    QMap<int, TrackedFaceBox> boxes = frame.boxes;
    if (output_ == Output::overlay && frame.span >= 0) {
        for (const Pending* n : {before, after}) {
            if (!n || n->span != frame.span) continue;
            for (auto it = n->boxes.begin(); it != n->boxes.end(); ++it)
                boxes.insert(it.key(), boxes.contains(it.key()) ? unitedBox(boxes[it.key()], it.value()) : it.value());
        }
    }
    const QList<TrackedFaceBox> list = boxes.values();
    // One entry per decided frame, in order, with an empty list where nothing is hidden.
    hidden_.append(list);
    const FaceCensorSpan settings = frame.span >= 0 ? spans_[frame.span] : FaceCensorSpan{};
    return Planned{std::move(frame.frame), list, settings.pixelLevel, settings.boxScale};
}

// Decides the oldest held frames until at most keep are left.
QList<FaceCensorFrames::Planned> FaceCensorFrames::release(std::size_t keep) {
    QList<Planned> done;
    while (pending_.size() > keep) {
        Pending front = std::move(pending_.front());
        pending_.pop_front();
        // The front was popped first, so the queue's new front is the following frame. The first
        // frame has no neighbour before it, and the last one released by planRest has none after
        // it.
        done << decide(front, lastDone_ ? &*lastDone_ : nullptr, pending_.empty() ? nullptr : &pending_.front());
        lastDone_ = std::move(front);  // its picture went with the plan
    }
    return done;
}

QList<FaceCensorFrames::Planned> FaceCensorFrames::plan(cv::Mat frame) {
    Pending p{next_, std::move(frame), spanAt(next_), {}};
    ++next_;
    follow(p);
    pending_.push_back(std::move(p));
    // Early calls return nothing until more than kDelayFrames frames are waiting.
    return release(std::size_t(kDelayFrames));
}

QList<FaceCensorFrames::Planned> FaceCensorFrames::planRest() { return release(0); }

cv::Mat FaceCensorFrames::render(const Planned& frame, Output output) {
    if (output == Output::overlay) return pixelatedFaceOverlay(frame.frame, frame.boxes, frame.pixelLevel, frame.boxScale);
    // With no boxes the returned picture shares its pixels with the plan, since copying a cv::Mat
    // does not copy the data; with boxes it is a separate copy.
    return frame.boxes.isEmpty() ? frame.frame
                                 : pixelateFaceBoxes(frame.frame, frame.boxes, frame.pixelLevel, frame.boxScale);
}

QList<cv::Mat> FaceCensorFrames::rendered(QList<Planned> frames) const {
    QList<cv::Mat> done;
    for (const Planned& p : frames) done << render(p, output_);
    return done;
}

QList<cv::Mat> FaceCensorFrames::push(cv::Mat frame) { return rendered(plan(std::move(frame))); }

// Call after the last push, or the frames still waiting in the queue are missing from the result.
QList<cv::Mat> FaceCensorFrames::finish() { return rendered(planRest()); }

}  // namespace vorela
