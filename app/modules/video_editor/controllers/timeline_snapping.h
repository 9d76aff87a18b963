#pragma once

#include <QList>
#include <optional>

#include "modules/video_editor/models/timeline_clip.h"

namespace vorela {

// Where a moved clip lands and the guide it snapped to (none: no snap).
struct SnapResult {
    double startSeconds = 0;
    std::optional<double> guideSeconds{};
};

// Snaps a proposed start of a clip `durationSeconds` long at a scale of
// pixelsPerSecond: the threshold is 10 pixels in seconds, kept within
// [0.03, 0.35] s. Candidates, in this order: the timeline's start, the
// playhead, the clip's end on the playhead, then for every other enabled
// clip of the track its start, its end, and the clip's end on each of them.
// The nearest candidate within the threshold wins; on equal distance the
// earlier one. A proposed start below 0 counts as 0, and so does every
// candidate start.
SnapResult snapClipMove(double proposedStart, double durationSeconds, double playheadSeconds,
                        double pixelsPerSecond, const QList<TimelineClip>& trackClips, const QString& movedClipId);

// A horizontal move of a clip by dragging, fed with pointer deltas (pixels)
// and scrolled distances while the view auto-scrolls.
class ClipMoveGesture {
public:
    ClipMoveGesture(QString trackId, QString clipId, double originSeconds, double durationSeconds);

    const QString& trackId() const { return trackId_; }
    const QString& clipId() const { return clipId_; }
    // Adds dx pixels of pointer travel and answers the snapped start, rounded
    // to 0.01 s.
    SnapResult update(double dx, double pixelsPerSecond, double playheadSeconds, const QList<TimelineClip>& trackClips);
    // The start and guide of the last update.
    const SnapResult& current() const { return current_; }
    double durationSeconds() const { return durationSeconds_; }

private:
    QString trackId_;
    QString clipId_;
    double originSeconds_;
    double durationSeconds_;
    double accumulatedPixels_ = 0;
    SnapResult current_;
};

}  // namespace vorela
