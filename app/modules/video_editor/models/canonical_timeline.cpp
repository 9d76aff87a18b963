/*
 * Turns the editor's flat media and audio fields into the three canonical tracks and keeps those
 * tracks in step with later changes of the fields. The clip builders cut a file down to its trim
 * window, and the original audio is derived from the finished main clip so that picture and sound
 * cannot drift apart. The sync has two paths: a different video rebuilds everything, while the
 * same video refreshes track by track and leaves the user's edits alone. Both paths end by
 * repairing the selection, since clips it names may be gone.
 */
#include "modules/video_editor/models/canonical_timeline.h"

#include <algorithm>
#include <limits>

#include "modules/video_editor/models/timeline_ids.h"

namespace vorela {
namespace {

// Levels up to 0.001 count as muted, so a volume that is nearly but not exactly zero still sets
// the flag; 0.002 is audible.
bool silent(double volume) { return volume <= 0.001; }

// Clamps like the trim tools do: a NaN bound falls back to the low end.
double clampTo(double v, double lo, double hi) {
    // Negated on purpose: each comparison with NaN is false, so `v < lo` would let a NaN value
    // through.
    if (!(v >= lo)) return lo;
    return v > hi ? hi : v;
}

// Fits the requested range into the file before the clip is built. A 10 s source with range 4 to
// 25 gives a trim of 4 to 10 and a duration of 6; range 12 to 15 collapses to 10 to 10, duration
// 0.
TimelineClip windowClip(QString id, TimelineClipType type, QString name, const QString& file, double start,
                        double sourceLength, const TimeRange& range, double volume) {
    // An unknown length of 0, a negative one or NaN becomes 0, which forces the whole window to 0
    // as well.
    const double source = clampTo(sourceLength, 0.0, std::numeric_limits<double>::max());
    const double trimStart = clampTo(range.start, 0.0, source);
    // Uses the clamped start as its lower bound, so the end cannot precede it and the duration
    // stays at 0 or above.
    const double trimEnd = clampTo(range.end, trimStart, source);
    return TimelineClip({.id = std::move(id),
                         .type = type,
                         .name = std::move(name),
                         .sourceFile = file,
                         .startSeconds = start,
                         .durationSeconds = trimEnd - trimStart,
                         .sourceDurationSeconds = source,
                         .trimStartSeconds = trimStart,
                         .trimEndSeconds = trimEnd,
                         .volume = volume})
        .normalized();
}

}  // namespace

std::optional<TimelineClip> buildMainVideoClip(const LegacyTimelineInputs& in) {
    if (!in.sourceVideo) return std::nullopt;
    return windowClip(timeline_ids::kMainVideoClip, TimelineClipType::video, clipNameForFile(*in.sourceVideo),
                      *in.sourceVideo, 0.0, in.videoDurationSeconds, in.videoTrimRange, 1.0);
}

std::optional<TimelineClip> buildOriginalAudioClip(const LegacyTimelineInputs& in) {
    const auto main = buildMainVideoClip(in);
    if (!main) return std::nullopt;
    // Starts from the main clip to share its file, start and trim window; the identity, volume and
    // mute flag are what differ.
    return main
        ->copyWith({.id = timeline_ids::kOriginalAudioClip,
                    .type = TimelineClipType::originalAudio,
                    .name = timeline_ids::kOriginalAudioClipName,
                    .volume = in.videoVolume,
                    .muted = silent(in.videoVolume)})
        .normalized();
}

std::optional<TimelineClip> buildMusicClip(const LegacyTimelineInputs& in) {
    if (!in.musicFile) return std::nullopt;
    // A negative offset starts the music at 0. With the default inputs, range 0 to 30 of 180 s,
    // the clip lasts 30 s.
    return windowClip(timeline_ids::kMusicClip, TimelineClipType::music, clipNameForFile(*in.musicFile),
                      *in.musicFile, clampTo(in.musicOffsetSeconds, 0.0, std::numeric_limits<double>::max()),
                      in.musicDurationSeconds, in.musicTrimRange, in.musicVolume);
}

namespace {

QList<TimelineClip> listOf(const std::optional<TimelineClip>& clip) {
    return clip ? QList<TimelineClip>{*clip} : QList<TimelineClip>{};
}

}  // namespace

QList<TimelineTrack> buildCanonicalTracks(const LegacyTimelineInputs& in) {
    using namespace timeline_ids;
    // The tracks exist even without media, with an empty clip list, so a later sync can find them
    // by id and fill them.
    return {
        TimelineTrack(kMainVideoTrack, TimelineTrackType::video, kMainVideoLabel, listOf(buildMainVideoClip(in))),
        TimelineTrack(kOriginalAudioTrack, TimelineTrackType::audio, kOriginalAudioLabel,
                      listOf(buildOriginalAudioClip(in)), silent(in.videoVolume)),
        TimelineTrack(kMusicTrack, TimelineTrackType::audio, kMusicLabel, listOf(buildMusicClip(in))),
    };
}

const QList<TimelineTrack>& EditorTimelineState::syncLegacyTracks(const LegacyTimelineInputs& in) {
    using namespace timeline_ids;
    // The legacyTimelineInputs function passes the active video here, so switching to or from a
    // processed copy also takes this path and drops edits and clipboard.
    if (tracks.isEmpty() || in.sourceVideo != syncedVideoPath) {
        tracks = buildCanonicalTracks(in);
        syncedVideoPath = in.sourceVideo;
        syncedMusicPath = in.musicFile;
        // The fresh tracks carry no edits; a mark left over would shut them out of later syncs.
        editedTrackIds.clear();
        clipboardClips.clear();
    } else {
        // Another music file replaces the whole music track, even after its
        // clip was split, pasted or moved.
        const bool musicChanged = in.musicFile != syncedMusicPath;
        if (musicChanged) {
            syncedMusicPath = in.musicFile;
            // Without lifting the mark, the edited check in the loop below would skip the music
            // track and keep the old file.
            editedTrackIds.remove(kMusicTrack);
        }
        struct Canonical {
            const QString& trackId;
            const QString& clipId;
            std::optional<TimelineClip> clip;
            // Empty for the tracks whose mute flag does not depend on an editor volume.
            std::optional<bool> muted;
        };
        const Canonical canonical[] = {
            {kMainVideoTrack, kMainVideoClip, buildMainVideoClip(in), std::nullopt},
            {kOriginalAudioTrack, kOriginalAudioClip, buildOriginalAudioClip(in), silent(in.videoVolume)},
            {kMusicTrack, kMusicClip, buildMusicClip(in), std::nullopt},
        };
        for (const Canonical& c : canonical) {
            const qsizetype index = indexOfTrack(c.trackId);
            // A canonical track the user removed is not brought back, and an edited one keeps its
            // clips.
            if (index < 0 || editedTrackIds.contains(c.trackId)) continue;
            const TimelineTrack& track = tracks.at(index);
            const QList<TimelineClip>& clips = track.clips();
            // Still in canonical form: no clips, or a lone clip with the canonical id. Two clips,
            // or one under another id, are left as they are unless new music replaces them.
            const bool followsEditor = clips.isEmpty() || (clips.size() == 1 && clips.first().id() == c.clipId) ||
                                       (musicChanged && c.trackId == kMusicTrack);
            if (!followsEditor) continue;
            const TimelineTrack refreshed = track.copyWith({.clips = listOf(c.clip), .muted = c.muted});
            // An unchanged track keeps the present list. After replaceTrack the reference `track`
            // must not be used, since it points into the list just replaced.
            if (!(refreshed == track)) replaceTrack(index, refreshed);
        }
    }
    restoreValidSelection();
    return tracks;
}

}  // namespace vorela
