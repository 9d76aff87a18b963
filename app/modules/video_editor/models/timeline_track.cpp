/*
 * A track is a handle on shared constant fields, so lookups read them directly and edits build a
 * new track. Each clip edit finds the clip by id, changes a copy of the list and passes it through
 * copyWith, which wraps the result in fresh shared fields. An edit that does not apply returns the
 * same track, still sharing its data.
 */
#include "modules/video_editor/models/timeline_track.h"

#include <algorithm>

namespace vorela {
namespace {

// One empty instance serves every default-constructed track, so these cost no allocation and d_ is
// never null.
const std::shared_ptr<const TimelineTrackFields>& emptyTrackFields() {
    static const auto empty = std::make_shared<const TimelineTrackFields>();
    return empty;
}

}  // namespace

TimelineTrack::TimelineTrack() : d_(emptyTrackFields()) {}

TimelineTrack::TimelineTrack(TimelineTrackFields fields)
    : d_(std::make_shared<const TimelineTrackFields>(std::move(fields))) {}

TimelineTrack::TimelineTrack(QString id, TimelineTrackType type, QString label, QList<TimelineClip> clips,
                             bool muted)
    : TimelineTrack(TimelineTrackFields{std::move(id), type, std::move(label), std::move(clips), muted}) {}

std::optional<TimelineClip> TimelineTrack::clipById(const std::optional<QString>& id) const {
    if (!id) return std::nullopt;
    const qsizetype i = indexOfClip(*id);
    if (i < 0) return std::nullopt;
    return d_->clips.at(i);
}

bool TimelineTrack::hasClip(const QString& id) const { return indexOfClip(id) >= 0; }

qsizetype TimelineTrack::indexOfClip(const QString& id) const {
    const auto& clips = d_->clips;
    for (qsizetype i = 0; i < clips.size(); ++i) {
        if (clips.at(i).id() == id) return i;
    }
    return -1;
}

std::optional<TimelineClip> TimelineTrack::clipByType(TimelineClipType type) const {
    for (const TimelineClip& clip : d_->clips) {
        if (clip.type() == type) return clip;
    }
    return std::nullopt;
}

QList<TimelineClip> TimelineTrack::orderedClips() const {
    QList<TimelineClip> ordered = d_->clips;
    // Sorting works on the local copy, so the track keeps its insertion order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const TimelineClip& a, const TimelineClip& b) {
        return a.startSeconds() < b.startSeconds();
    });
    return ordered;
}

double TimelineTrack::endSeconds() const {
    double end = 0.0;
    for (const TimelineClip& clip : d_->clips) {
        // Disabled clips are skipped: with an enabled clip ending at 5 and a disabled one ending
        // at 9, the answer is 5.
        if (clip.enabled()) end = std::max(end, clip.endSeconds());
    }
    return end;
}

TimelineTrack TimelineTrack::addClip(const TimelineClip& clip) const {
    // Keeps ids unique within the track, which indexOfClip depends on because it stops at the
    // first match.
    if (hasClip(clip.id())) return *this;
    QList<TimelineClip> clips = d_->clips;
    clips.append(clip.normalized());
    return copyWith({.clips = std::move(clips)});
}

TimelineTrack TimelineTrack::updateClip(const TimelineClip& clip) const {
    const qsizetype i = indexOfClip(clip.id());
    if (i < 0) return *this;
    QList<TimelineClip> clips = d_->clips;
    clips[i] = clip.normalized();
    return copyWith({.clips = std::move(clips)});
}

TimelineTrack TimelineTrack::removeClip(const QString& id) const {
    const qsizetype i = indexOfClip(id);
    if (i < 0) return *this;
    QList<TimelineClip> clips = d_->clips;
    clips.removeAt(i);
    return copyWith({.clips = std::move(clips)});
}

TimelineTrack TimelineTrack::copyWith(const TimelineTrackPatch& patch) const {
    TimelineTrackFields f = *d_;
    // Tests presence, not content, so an empty list in the patch does clear the clips.
    if (patch.clips) f.clips = *patch.clips;
    if (patch.muted) f.muted = *patch.muted;
    return TimelineTrack(std::move(f));
}

}  // namespace vorela
