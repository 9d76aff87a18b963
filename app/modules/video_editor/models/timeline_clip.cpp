/*
 * Builds, changes and normalises immutable clips whose fields sit in one shared constant block. A
 * change copies that block, overwrites the given fields in the copy and wraps it in a new clip, so
 * holders of the old clip keep what they had. Normalising first computes the limited numbers, then
 * compares them with the stored ones, and writes only when something differs. Neither the
 * constructor nor copyWith limits anything, so a caller that changes durations or trim points
 * calls normalized() on the result.
 */
#include "modules/video_editor/models/timeline_clip.h"

#include <algorithm>
#include <limits>

namespace vorela {
namespace {

// Gives default clips one block to share, made on first use. The accessors dereference d_ without
// a null check, so a default clip needs a real block too.
const std::shared_ptr<const TimelineClipFields>& emptyClipFields() {
    static const auto empty = std::make_shared<const TimelineClipFields>();
    return empty;
}

template <typename T>
void apply(T& field, const std::optional<T>& change) {
    if (change) field = *change;
}

}  // namespace

TimelineClip::TimelineClip() : d_(emptyClipFields()) {}

TimelineClip::TimelineClip(TimelineClipFields fields)
    : d_(std::make_shared<const TimelineClipFields>(std::move(fields))) {}

double TimelineClip::effectiveSourceDuration() const {
    return d_->sourceDurationSeconds.value_or(d_->durationSeconds);
}

double TimelineClip::effectiveTrimEnd() const {
    return d_->trimEndSeconds.value_or(effectiveSourceDuration());
}

// Starts from a full copy of the old block, so a field without a line below is carried over. The
// strings and lists are implicitly shared by Qt, which keeps that copy cheap.
TimelineClip TimelineClip::copyWith(const TimelineClipPatch& p) const {
    TimelineClipFields f = *d_;
    apply(f.id, p.id);
    apply(f.type, p.type);
    apply(f.name, p.name);
    apply(f.startSeconds, p.startSeconds);
    apply(f.durationSeconds, p.durationSeconds);
    // Assigned by hand because apply() takes a plain field and an optional change of the same T,
    // which does not fit a field that is optional itself.
    if (p.sourceDurationSeconds) f.sourceDurationSeconds = p.sourceDurationSeconds;
    apply(f.trimStartSeconds, p.trimStartSeconds);
    if (p.trimEndSeconds) f.trimEndSeconds = p.trimEndSeconds;
    apply(f.volume, p.volume);
    apply(f.muted, p.muted);
    apply(f.fadeInSeconds, p.fadeInSeconds);
    apply(f.fadeOutSeconds, p.fadeOutSeconds);
    if (p.clearGroupId) {
        f.groupId.reset();
    } else if (p.groupId) {
        f.groupId = p.groupId;
    }
    apply(f.positionX, p.positionX);
    apply(f.positionY, p.positionY);
    apply(f.scale, p.scale);
    apply(f.rotation, p.rotation);
    apply(f.flipHorizontal, p.flipHorizontal);
    apply(f.flipVertical, p.flipVertical);
    apply(f.opacity, p.opacity);
    apply(f.audioEffects, p.audioEffects);
    apply(f.audioEchoStrength, p.audioEchoStrength);
    apply(f.censorAreas, p.censorAreas);
    apply(f.autoFaceCensorEnabled, p.autoFaceCensorEnabled);
    apply(f.censorPixelLevel, p.censorPixelLevel);
    apply(f.censorDetectEvery, p.censorDetectEvery);
    apply(f.censorBoxScale, p.censorBoxScale);
    apply(f.watermarks, p.watermarks);
    return TimelineClip(std::move(f));
}

namespace {

// Clamps that also pull a non-number back into the range, so that a NaN
// never travels further than the clip it entered.
double clampNumber(double v, double lo, double hi) {
    // Every comparison with NaN is false, so the negated test catches it; v < lo would let it
    // through.
    if (!(v >= lo)) return lo;  // also NaN
    return v > hi ? hi : v;
}

// The numbers normalisation decides; the lists, texts and flags are never
// touched, so comparing these tells whether a clip is already normal.
struct NormalNumbers {
    double startSeconds, durationSeconds, sourceDurationSeconds, trimStartSeconds, trimEndSeconds, volume,
        fadeInSeconds, fadeOutSeconds, positionX, positionY, scale, opacity, audioEchoStrength, censorBoxScale;
    int censorPixelLevel, censorDetectEvery;
};

NormalNumbers normalNumbers(const TimelineClipFields& in) {
    constexpr double kMax = std::numeric_limits<double>::max();
    NormalNumbers n{};
    // The order matters: each limit below uses a value already limited above it. With duration 10,
    // no source length, trim start 4, no trim end and fade-out 8, the source becomes 10, the trim
    // end 10, the duration min(10, 6) = 6 and the fade-out 6.
    const double source = clampNumber(in.sourceDurationSeconds.value_or(in.durationSeconds), 0.0, kMax);
    n.sourceDurationSeconds = source;
    n.startSeconds = clampNumber(in.startSeconds, 0.0, kMax);
    n.trimStartSeconds = clampNumber(in.trimStartSeconds, 0.0, source);
    // The limited trim start is the lower bound, so a reversed window collapses instead of going
    // negative: start 5 and end 3 give end 5 and duration 0.
    n.trimEndSeconds = clampNumber(in.trimEndSeconds.value_or(in.sourceDurationSeconds.value_or(in.durationSeconds)),
                                   n.trimStartSeconds, source);
    n.durationSeconds =
        std::max(0.0, std::min(clampNumber(in.durationSeconds, 0.0, source), n.trimEndSeconds - n.trimStartSeconds));
    n.volume = clampNumber(in.volume, 0.0, 1.0);
    // Each fade is limited on its own, so together they may exceed the duration: two fades of 2 s
    // on a 2 s clip both stay.
    n.fadeInSeconds = clampNumber(in.fadeInSeconds, 0.0, n.durationSeconds);
    n.fadeOutSeconds = clampNumber(in.fadeOutSeconds, 0.0, n.durationSeconds);
    n.positionX = clampNumber(in.positionX, 0.0, 1.0);
    n.positionY = clampNumber(in.positionY, 0.0, 1.0);
    n.scale = clampNumber(in.scale, 0.12, 1.0);
    n.opacity = clampNumber(in.opacity, 0.0, 1.0);
    n.audioEchoStrength = clampNumber(in.audioEchoStrength, 0.0, 1.0);
    n.censorPixelLevel = std::clamp(in.censorPixelLevel, 2, 30);
    n.censorDetectEvery = std::clamp(in.censorDetectEvery, 1, 8);
    n.censorBoxScale = clampNumber(in.censorBoxScale, 0.7, 2.2);
    return n;
}

// An empty optional never equals a number, so a clip without a stored source length or trim end
// does not match, even when its other values are in range.
bool matches(const TimelineClipFields& f, const NormalNumbers& n) {
    return f.startSeconds == n.startSeconds && f.durationSeconds == n.durationSeconds &&
           f.sourceDurationSeconds == n.sourceDurationSeconds && f.trimStartSeconds == n.trimStartSeconds &&
           f.trimEndSeconds == n.trimEndSeconds && f.volume == n.volume && f.fadeInSeconds == n.fadeInSeconds &&
           f.fadeOutSeconds == n.fadeOutSeconds && f.positionX == n.positionX && f.positionY == n.positionY &&
           f.scale == n.scale && f.opacity == n.opacity && f.audioEchoStrength == n.audioEchoStrength &&
           f.censorPixelLevel == n.censorPixelLevel && f.censorDetectEvery == n.censorDetectEvery &&
           f.censorBoxScale == n.censorBoxScale;
}

void apply(TimelineClipFields& f, const NormalNumbers& n) {
    f.startSeconds = n.startSeconds;
    f.durationSeconds = n.durationSeconds;
    f.sourceDurationSeconds = n.sourceDurationSeconds;
    f.trimStartSeconds = n.trimStartSeconds;
    f.trimEndSeconds = n.trimEndSeconds;
    f.volume = n.volume;
    f.fadeInSeconds = n.fadeInSeconds;
    f.fadeOutSeconds = n.fadeOutSeconds;
    f.positionX = n.positionX;
    f.positionY = n.positionY;
    f.scale = n.scale;
    f.opacity = n.opacity;
    f.audioEchoStrength = n.audioEchoStrength;
    f.censorPixelLevel = n.censorPixelLevel;
    f.censorDetectEvery = n.censorDetectEvery;
    f.censorBoxScale = n.censorBoxScale;
}

}  // namespace

void normalizeClipFields(TimelineClipFields& fields) {
    const NormalNumbers n = normalNumbers(fields);
    if (!matches(fields, n)) apply(fields, n);
}

TimelineClip TimelineClip::normalized() const {
    const NormalNumbers n = normalNumbers(*d_);
    if (matches(*d_, n)) return *this;  // already normal: keep sharing the same block
    TimelineClipFields f = *d_;
    apply(f, n);
    return TimelineClip(std::move(f));
}

bool TimelineClip::isNormalized() const { return matches(*d_, normalNumbers(*d_)); }

// A negative or NaN position gives 0.
TimelineClip TimelineClip::movedTo(double seconds) const {
    if (!isEditable()) return *this;
    return copyWith({.startSeconds = clampNumber(seconds, 0.0, std::numeric_limits<double>::max())});
}

// Turning "/" into "\" first leaves one separator to split at, so "a/b\c.mp4" gives "c.mp4". A
// path without separators comes back whole, and one ending in a separator gives an empty name.
QString clipNameForFile(const QString& path) {
    QString normal = path;
    normal.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return normal.section(QLatin1Char('\\'), -1);
}

}  // namespace vorela
