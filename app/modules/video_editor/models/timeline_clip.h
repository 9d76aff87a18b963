#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "modules/video_editor/models/manual_censor_area.h"
#include "modules/video_editor/models/timeline_enums.h"
#include "modules/video_editor/models/video_watermark_element.h"

namespace vorela {

// Every field of a timeline clip with its default at creation. Build a clip
// from it:
//   TimelineClip clip({.id = "c1", .type = TimelineClipType::video,
//                      .name = "a.mp4", .sourceFile = "/v/a.mp4",
//                      .durationSeconds = 4});
// Times are seconds; positions and sizes are fractions of the canvas.
struct TimelineClipFields {
    QString id{};
    TimelineClipType type = TimelineClipType::video;
    QString name{};
    std::optional<QString> sourceFile{};  // none: preview and export skip the clip
    double startSeconds = 0.0;
    double durationSeconds = 0.0;
    std::optional<double> sourceDurationSeconds{};  // none: same as durationSeconds
    double trimStartSeconds = 0.0;
    std::optional<double> trimEndSeconds{};  // none: the source duration
    double volume = 1.0;
    bool muted = false;
    bool enabled = true;  // a disabled clip is ignored by editing, rendering and selection
    bool locked = false;  // a locked clip cannot be moved, split, grouped, duplicated or trimmed
    double fadeInSeconds = 0.0;
    double fadeOutSeconds = 0.0;
    std::optional<QString> groupId{};
    double positionX = 0.78;  // overlay centre
    double positionY = 0.72;
    double scale = 0.38;  // overlay width / canvas width
    double rotation = 0.0;  // radians
    bool flipHorizontal = false;
    bool flipVertical = false;
    double opacity = 1.0;
    QStringList audioEffects{};  // effect ids in application order
    double audioEchoStrength = 0.35;
    QList<ManualCensorArea> censorAreas{};
    bool autoFaceCensorEnabled = false;
    int censorPixelLevel = 8;
    int censorDetectEvery = 3;
    double censorBoxScale = 1.34;
    QList<VideoWatermarkElement> watermarks{};

    bool operator==(const TimelineClipFields&) const = default;
};

// Changes for TimelineClip::copyWith. An empty member keeps the old value,
// so a nullable field (trim end, source duration) cannot be cleared this
// way; the group is the exception: clearGroupId removes it whatever groupId
// says. sourceFile, enabled and locked are always carried over.
// Written with designated initialisers, in field order:
//   clip.copyWith({.startSeconds = 2, .fadeOutSeconds = 0.5})
//   clip.copyWith({.clearGroupId = true})
struct TimelineClipPatch {
    std::optional<QString> id{};
    std::optional<TimelineClipType> type{};
    std::optional<QString> name{};
    std::optional<double> startSeconds{};
    std::optional<double> durationSeconds{};
    std::optional<double> sourceDurationSeconds{};
    std::optional<double> trimStartSeconds{};
    std::optional<double> trimEndSeconds{};
    std::optional<double> volume{};
    std::optional<bool> muted{};
    std::optional<double> fadeInSeconds{};
    std::optional<double> fadeOutSeconds{};
    std::optional<QString> groupId{};
    std::optional<double> positionX{};
    std::optional<double> positionY{};
    std::optional<double> scale{};
    std::optional<double> rotation{};
    std::optional<bool> flipHorizontal{};
    std::optional<bool> flipVertical{};
    std::optional<double> opacity{};
    std::optional<QStringList> audioEffects{};
    std::optional<double> audioEchoStrength{};
    std::optional<QList<ManualCensorArea>> censorAreas{};
    std::optional<bool> autoFaceCensorEnabled{};
    std::optional<int> censorPixelLevel{};
    std::optional<int> censorDetectEvery{};
    std::optional<double> censorBoxScale{};
    std::optional<QList<VideoWatermarkElement>> watermarks{};
    bool clearGroupId = false;
};

// One clip on one track. Immutable value: the fields live in one shared,
// constant block, so copies (history snapshots, track lists) cost a
// reference count, and every change makes a new clip (copyWith).
class TimelineClip {
public:
    TimelineClip();
    explicit TimelineClip(TimelineClipFields fields);

    const QString& id() const { return d_->id; }
    TimelineClipType type() const { return d_->type; }
    const QString& name() const { return d_->name; }
    const std::optional<QString>& sourceFile() const { return d_->sourceFile; }
    double startSeconds() const { return d_->startSeconds; }
    double durationSeconds() const { return d_->durationSeconds; }
    const std::optional<double>& sourceDurationSeconds() const { return d_->sourceDurationSeconds; }
    double trimStartSeconds() const { return d_->trimStartSeconds; }
    const std::optional<double>& trimEndSeconds() const { return d_->trimEndSeconds; }
    double volume() const { return d_->volume; }
    bool muted() const { return d_->muted; }
    bool enabled() const { return d_->enabled; }
    bool locked() const { return d_->locked; }
    double fadeInSeconds() const { return d_->fadeInSeconds; }
    double fadeOutSeconds() const { return d_->fadeOutSeconds; }
    const std::optional<QString>& groupId() const { return d_->groupId; }
    double positionX() const { return d_->positionX; }
    double positionY() const { return d_->positionY; }
    double scale() const { return d_->scale; }
    double rotation() const { return d_->rotation; }
    bool flipHorizontal() const { return d_->flipHorizontal; }
    bool flipVertical() const { return d_->flipVertical; }
    double opacity() const { return d_->opacity; }
    const QStringList& audioEffects() const { return d_->audioEffects; }
    double audioEchoStrength() const { return d_->audioEchoStrength; }
    const QList<ManualCensorArea>& censorAreas() const { return d_->censorAreas; }
    bool autoFaceCensorEnabled() const { return d_->autoFaceCensorEnabled; }
    int censorPixelLevel() const { return d_->censorPixelLevel; }
    int censorDetectEvery() const { return d_->censorDetectEvery; }
    double censorBoxScale() const { return d_->censorBoxScale; }
    const QList<VideoWatermarkElement>& watermarks() const { return d_->watermarks; }
    const TimelineClipFields& fields() const { return *d_; }

    // Derived values.
    double endSeconds() const { return d_->startSeconds + d_->durationSeconds; }
    // The source length: sourceDurationSeconds, else durationSeconds.
    double effectiveSourceDuration() const;
    // The out-point: trimEndSeconds, else the source length.
    double effectiveTrimEnd() const;
    // Editing may act on the clip: enabled and not locked.
    bool isEditable() const { return d_->enabled && !d_->locked; }

    TimelineClip copyWith(const TimelineClipPatch& patch) const;

    // A copy with the invariants enforced: start ≥ 0, trim window inside the
    // source, duration inside the trim window, fades inside the duration,
    // every level in its range, source length and trim end stored.
    TimelineClip normalized() const;
    // Whether normalized() would give the same fields.
    bool isNormalized() const;

    // A disabled or locked clip comes back unchanged; otherwise a copy
    // starting at max(0, seconds).
    TimelineClip movedTo(double seconds) const;

    // Same block of fields (no copy was made); for sharing checks.
    bool sharesDataWith(const TimelineClip& other) const { return d_ == other.d_; }
    const void* dataIdentity() const { return d_.get(); }

    bool operator==(const TimelineClip& other) const { return d_ == other.d_ || *d_ == *other.d_; }

private:
    std::shared_ptr<const TimelineClipFields> d_{};
};

// Enforces the clip invariants on a field block in place (what normalized()
// does, without making a clip).
void normalizeClipFields(TimelineClipFields& fields);

// The file name shown for a media path: the last segment of the path split
// at "\" and "/".
QString clipNameForFile(const QString& path);

}  // namespace vorela
