/*
 * Builds clips, tracks and two ready-made timelines for the tests, and reduces results to plain
 * lists that are easy to compare. Clips come out normalised, and the track builders take them in
 * the order given. The two timelines let EditorTimelineState derive its own tracks or audio from
 * what they set up. Everything is returned by value, so tests share no state through these
 * helpers.
 */
#pragma once

// Small builders shared by the timeline tests.

#include "modules/video_editor/models/canonical_timeline.h"
#include "modules/video_editor/models/editor_timeline_state.h"
#include "modules/video_editor/models/timeline_ids.h"

namespace vorela::test {

inline TimelineClip clipOf(const QString& id, TimelineClipType type, double start, double duration,
                           TimelineClipPatch extra = {}) {
    // The order matters: `extra` overrides the defaults, and normalising comes last so that
    // patched values are covered too. Id "o1" gives the name "o1" and the source "/media/o1.mp4".
    return TimelineClip({.id = id,
                         .type = type,
                         .name = id,
                         .sourceFile = QStringLiteral("/media/") + id + QStringLiteral(".mp4"),
                         .startSeconds = start,
                         .durationSeconds = duration})
        .copyWith(extra)
        .normalized();
}

inline TimelineClip videoClip(const QString& id, double start, double duration, TimelineClipPatch extra = {}) {
    return clipOf(id, TimelineClipType::video, start, duration, std::move(extra));
}

inline TimelineClip musicClip(const QString& id, double start, double duration) {
    return clipOf(id, TimelineClipType::music, start, duration);
}

inline TimelineClip lockedClip(const QString& id, double start, double duration) {
    // Does not go through clipOf(), so type and source file keep TimelineClip's own defaults.
    return TimelineClip({.id = id, .name = id, .startSeconds = start, .durationSeconds = duration, .locked = true})
        .normalized();
}

inline TimelineTrack videoTrack(const QString& id, const QString& label, QList<TimelineClip> clips) {
    return TimelineTrack(id, TimelineTrackType::video, label, std::move(clips));
}

inline TimelineTrack audioTrack(const QString& id, const QString& label, QList<TimelineClip> clips) {
    return TimelineTrack(id, TimelineTrackType::audio, label, std::move(clips));
}

// A timeline loaded from a 10 s video with music, as the editor builds it.
inline EditorTimelineState loadedTimeline() {
    EditorTimelineState t;
    LegacyTimelineInputs in;
    in.sourceVideo = QStringLiteral("C:\\Videos\\viaje.mp4");
    in.videoTrimRange = {0.0, 10.0};
    in.videoDurationSeconds = 10.0;
    in.musicFile = QStringLiteral("C:\\Music\\tema.mp3");
    // The inputs must be complete before this call, which derives the tracks from them.
    t.syncLegacyTracks(in);
    return t;
}

// A main track of back-to-back clips m0, m1, ... of `length` seconds each,
// with its mirrored original audio.
inline EditorTimelineState backToBackMain(int count, double length = 2.0) {
    QList<TimelineClip> clips;
    // Each start is computed from the index, so no gaps arise: with length 2, m0, m1 and m2 start
    // at 0, 2 and 4.
    for (int i = 0; i < count; ++i) clips.append(videoClip(QStringLiteral("m%1").arg(i), i * length, length));
    EditorTimelineState t;
    t.tracks = {videoTrack(timeline_ids::kMainVideoTrack, timeline_ids::kMainVideoLabel, clips),
                audioTrack(timeline_ids::kOriginalAudioTrack, timeline_ids::kOriginalAudioLabel, {})};
    // The audio track goes in empty and is filled here from the main track, so both tracks must
    // already be in place.
    t.resyncOriginalAudio();
    return t;
}

inline QList<double> startsOf(const TimelineTrack& track) {
    QList<double> starts;
    // Keeps the track's stored order without sorting, so a test can notice clips that are out of
    // order.
    for (const TimelineClip& c : track.clips()) starts.append(c.startSeconds());
    return starts;
}

inline QStringList idsOf(const QList<TimelineClip>& clips) {
    QStringList ids;
    for (const TimelineClip& c : clips) ids.append(c.id());
    return ids;
}

inline QStringList labelsOf(const EditorTimelineState& t) {
    QStringList labels;
    for (const TimelineTrack& track : t.tracks) labels.append(track.label());
    return labels;
}

}  // namespace vorela::test
