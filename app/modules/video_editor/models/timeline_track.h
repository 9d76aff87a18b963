#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "modules/video_editor/models/timeline_clip.h"
#include "modules/video_editor/models/timeline_enums.h"

namespace vorela {

struct TimelineTrackFields {
    QString id{};
    TimelineTrackType type = TimelineTrackType::video;
    QString label{};
    QList<TimelineClip> clips{};  // insertion order; orderedClips() for time order
    bool muted = false;         // a muted audio track is neither previewed nor exported

    bool operator==(const TimelineTrackFields&) const = default;
};

// Changes for TimelineTrack::copyWith; id, type and label stay.
//   track.copyWith({.clips = newClips})
struct TimelineTrackPatch {
    std::optional<QList<TimelineClip>> clips{};
    std::optional<bool> muted{};
};

// One row of the timeline. Immutable value sharing its fields (and the clips
// inside) between copies; every change makes a new track.
class TimelineTrack {
public:
    // Clips given here are taken as they are; addClip and updateClip normalise.
    TimelineTrack();
    explicit TimelineTrack(TimelineTrackFields fields);
    TimelineTrack(QString id, TimelineTrackType type, QString label, QList<TimelineClip> clips = {},
                  bool muted = false);

    const QString& id() const { return d_->id; }
    TimelineTrackType type() const { return d_->type; }
    const QString& label() const { return d_->label; }
    const QList<TimelineClip>& clips() const { return d_->clips; }
    bool muted() const { return d_->muted; }
    const TimelineTrackFields& fields() const { return *d_; }
    bool isVideo() const { return d_->type == TimelineTrackType::video; }
    bool isAudio() const { return d_->type == TimelineTrackType::audio; }

    // The clip with that id, or none (also for a none id).
    std::optional<TimelineClip> clipById(const std::optional<QString>& id) const;
    bool hasClip(const QString& id) const;
    qsizetype indexOfClip(const QString& id) const;  // -1 when absent
    // The first clip of that type in list order, or none.
    std::optional<TimelineClip> clipByType(TimelineClipType type) const;
    // The clips sorted by start, earliest first (stable for equal starts).
    QList<TimelineClip> orderedClips() const;
    // The largest end over enabled clips; 0 when there is none.
    double endSeconds() const;

    // Unchanged when the id is already there; else the normalised clip appended.
    TimelineTrack addClip(const TimelineClip& clip) const;
    // Unchanged when the id is absent; else that clip replaced in place by the
    // normalised clip.
    TimelineTrack updateClip(const TimelineClip& clip) const;
    // Unchanged when the id is absent; else a copy without it.
    TimelineTrack removeClip(const QString& id) const;
    TimelineTrack copyWith(const TimelineTrackPatch& patch) const;

    bool sharesDataWith(const TimelineTrack& other) const { return d_ == other.d_; }
    bool operator==(const TimelineTrack& other) const { return d_ == other.d_ || *d_ == *other.d_; }

private:
    std::shared_ptr<const TimelineTrackFields> d_{};
};

}  // namespace vorela
