#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "modules/video_editor/models/id_set.h"
#include "modules/video_editor/models/time_range.h"
#include "modules/video_editor/models/timeline_clip.h"
#include "modules/video_editor/models/timeline_track.h"

namespace vorela {

// The editor's loaded media and audio settings the canonical tracks are built
// from (see syncLegacyTracks).
struct LegacyTimelineInputs {
    std::optional<QString> musicFile{};
    TimeRange musicTrimRange{0.0, 30.0};
    std::optional<QString> sourceVideo{};
    TimeRange videoTrimRange{0.0, 1.0};
    double musicOffsetSeconds = 0.0;
    double musicDurationSeconds = 180.0;
    double musicVolume = 0.85;
    double videoDurationSeconds = 0.0;
    double videoVolume = 1.0;
};

// Tracks, selection and clipboard of the video editor's timeline. A mutable
// holder owned by the editor state; the track list is changed only through
// the operations below, which replace `tracks` with a new list (the tracks
// and clips inside are immutable and shared with history snapshots).
//
// Editing operations answer true when they changed the timeline and false
// when a precondition failed (then nothing changed). They report no
// messages; the caller raises the project revision (EditorProject::touch).
// Ids made from the clock take their stamp from the registered clock
// (services().clock), never repeating a stamp within one timeline.
struct EditorTimelineState {
    TimeRange trimRange{0.0, 1.0};  // in/out range of the loaded main video
    QList<TimelineTrack> tracks{};    // top-to-bottom order
    std::optional<QString> selectedTrackId{};
    std::optional<QString> selectedClipId{};  // primary selection
    IdSet selectedClipIds{};                  // always clips of the selected track
    std::optional<QString> syncedVideoPath{};  // video the canonical tracks were built from
    std::optional<QString> syncedMusicPath{};  // music the music track was last synced from
    IdSet editedTrackIds{};                    // tracks owned by editing; never overwritten by the sync
    QList<TimelineClip> clipboardClips{};

    // Same fields; the id stamps are not compared.
    bool sameContent(const EditorTimelineState& other) const;

    // --- Lookups -----------------------------------------------------------
    std::optional<TimelineTrack> trackById(const std::optional<QString>& id) const;
    qsizetype indexOfTrack(const QString& id) const;  // -1 when absent
    std::optional<TimelineTrack> selectedTrack() const;
    std::optional<TimelineClip> selectedClip() const;
    QList<TimelineClip> selectedClips() const;  // track order; empty without a track
    bool hasClipboardClip() const { return !clipboardClips.isEmpty(); }
    bool hasGroupedSelection() const;
    // "audio-original" exists, was edited and has no clips.
    bool originalAudioRemoved() const;
    // The clip ids copy, duplicate, ungroup and remove act on for clip C of
    // track T: the multiple selection, else C's group, else C alone.
    IdSet effectiveClipSet(const QString& clipId, const QString& trackId) const;

    // --- Selection ---------------------------------------------------------
    void selectClip(const QString& clipId, const QString& trackId);
    void toggleClipSelection(const QString& clipId, const QString& trackId);
    void selectTrack(const QString& trackId);
    void clearSelection();
    // Drops what no longer exists: a missing selected track clears the
    // selection; ids not on the track leave the set.
    void restoreValidSelection();

    // --- Editing -----------------------------------------------------------
    bool updateClip(const TimelineClip& clip, const QString& trackId);
    // Drag of clip C to start x; moves the whole multiple selection when C
    // is part of it. The caller sets the music offset for "audio-music".
    bool moveClipByDrag(const QString& clipId, const QString& trackId, double x);
    bool splitClip(const QString& clipId, const QString& trackId, double x);
    bool copyClip(const QString& clipId, const QString& trackId);
    bool pasteClip(const QString& trackId, double x);
    bool duplicateClip(const QString& clipId, const QString& trackId);
    bool groupSelectedClips(const QString& clipId, const QString& trackId);
    bool ungroupSelectedClips(const QString& clipId, const QString& trackId);
    bool removeSelectedClips(const QString& clipId, const QString& trackId);
    bool moveClipToTrack(const QString& clipId, const QString& sourceTrackId, const QString& targetTrackId);
    bool moveClipToNewTrack(const QString& clipId, const QString& sourceTrackId);
    // Imports an overlay video; answers the new clip id.
    QString addSecondaryVideo(bool forceNewTrack, const QString& file, const std::optional<QString>& targetTrackId,
                              double durationSeconds, double startSeconds);
    // Puts a detached sound on a new audio track; answers the track id.
    QString addIndependentAudioTrack(const TimelineClip& clip);
    bool removeOriginalAudioCompletely();
    // Rebuilds or refreshes the canonical tracks from the editor's fields.
    const QList<TimelineTrack>& syncLegacyTracks(const LegacyTimelineInputs& inputs);

    // Rebuilds "audio-original" clip by clip from "video-main" (unless the
    // original audio was removed); muted main clips get no mirror.
    void resyncOriginalAudio();

    // Clock stamps for new ids, strictly increasing within this timeline.
    qint64 takeMicrosStamp();
    qint64 takeMillisStamp();
    // Keeps the later stamps of this timeline and other (after a restore).
    void adoptStampsOf(const EditorTimelineState& other);

private:
    void replaceTrack(qsizetype index, const TimelineTrack& track);
    void markEdited(const QString& trackId) { editedTrackIds.insert(trackId); }
    void selectOnly(const QString& clipId, const QString& trackId);
    void selectMany(const QStringList& clipIds, const QString& trackId);
    qsizetype firstAudioTrackIndex() const;
    // Smallest n ≥ 1 not ending a label of a user track of that kind.
    int smallestFreeLabelNumber(TimelineTrackType kind) const;
    QList<TimelineClip> copiesOf(const QList<TimelineClip>& originals, const QString& idTag,
                                 const QString& groupTag, double shift, double firstStart);
    // Adds copies to the track at index, marks it edited and selects them.
    void addCopiesAndSelect(qsizetype index, const QString& trackId, const QList<TimelineClip>& copies);

    qint64 lastMicrosStamp_ = 0;
    qint64 lastMillisStamp_ = 0;
};

}  // namespace vorela
