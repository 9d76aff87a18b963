/*
 * Places a dragged clip on the time axis and pulls it to nearby guides. The gesture sums pixel
 * travel and turns the total into a proposed start, which the snapping function compares with its
 * candidates. Measuring from the original start, not the last snapped one, lets slow dragging
 * leave a guide.
 */
#include "modules/video_editor/controllers/timeline_snapping.h"

#include <algorithm>
#include <cmath>

namespace vorela {

SnapResult snapClipMove(double proposedStart, double durationSeconds, double playheadSeconds,
                        double pixelsPerSecond, const QList<TimelineClip>& trackClips, const QString& movedClipId) {
    const double proposed = std::max(0.0, std::isfinite(proposedStart) ? proposedStart : 0.0);
    SnapResult result{proposed, std::nullopt};
    if (!(pixelsPerSecond > 0)) return result;
    // At 42 pixels per second this is about 0.238 s.
    const double threshold = std::clamp(10.0 / pixelsPerSecond, 0.03, 0.35);
    // The small margin lets a candidate exactly at the threshold pass the strict comparison below,
    // which in turn makes the earlier one win a tie.
    double best = threshold + 0.0001;
    const auto consider = [&](double guide, double start) {
        // A start raised to 0 ties with the timeline's start, tried first, so that guide is kept.
        const double candidate = std::max(0.0, start);
        const double distance = std::fabs(candidate - proposed);
        if (distance <= threshold && distance < best) {
            best = distance;
            result = {candidate, guide};
        }
    };
    consider(0.0, 0.0);
    consider(playheadSeconds, playheadSeconds);
    consider(playheadSeconds, playheadSeconds - durationSeconds);
    for (const TimelineClip& clip : trackClips) {
        if (clip.id() == movedClipId || !clip.enabled()) continue;
        const double s = clip.startSeconds();
        const double e = clip.endSeconds();
        consider(s, s);
        consider(e, e);
        consider(s, s - durationSeconds);
        consider(e, e - durationSeconds);
    }
    return result;
}

ClipMoveGesture::ClipMoveGesture(QString trackId, QString clipId, double originSeconds, double durationSeconds)
    : trackId_(std::move(trackId)),
      clipId_(std::move(clipId)),
      originSeconds_(originSeconds),
      durationSeconds_(durationSeconds),
      current_{originSeconds, std::nullopt} {}

SnapResult ClipMoveGesture::update(double dx, double pixelsPerSecond, double playheadSeconds,
                                   const QList<TimelineClip>& trackClips) {
    if (!(pixelsPerSecond > 0) || !std::isfinite(dx)) return current_;
    accumulatedPixels_ += dx;
    const double proposed = std::max(0.0, originSeconds_ + accumulatedPixels_ / pixelsPerSecond);
    SnapResult snapped = snapClipMove(proposed, durationSeconds_, playheadSeconds, pixelsPerSecond, trackClips, clipId_);
    // Rounding follows snapping, so the start may differ slightly from its guide: 3.336 becomes
    // 3.34 while the guide stays 3.336.
    snapped.startSeconds = std::round(snapped.startSeconds * 100.0) / 100.0;
    current_ = snapped;
    return current_;
}

}  // namespace vorela
