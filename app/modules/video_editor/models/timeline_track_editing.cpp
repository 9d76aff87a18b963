// Track-level timeline operations: moving clips between tracks, new overlay,
// audio and detached-audio tracks, and removing the original audio.

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "modules/video_editor/models/editor_timeline_state.h"
#include "modules/video_editor/models/timeline_ids.h"

namespace vorela {
namespace {

// The number at the end of a label ("CAPA 3" → 3), or 0 when there is none.
int trailingNumber(const QString& label) {
    // Static, so the pattern is built once and reused for every label.
    static const QRegularExpression digits(QStringLiteral("(\\d+)$"));
    const QRegularExpressionMatch match = digits.match(label);
    if (!match.hasMatch()) return 0;
    bool ok = false;
    // Keeping the last nine digits caps the value at 999999999, which fits an int; "CAPA
    // 12345678901" gives 345678901.
    const int n = match.captured(1).right(9).toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

// Collects the numbers in use among tracks of this kind and returns the first gap: with "CAPA 1"
// and "CAPA 3" present the answer is 2. Labels without a number add 0, which has no effect because
// the search starts at 1.
int EditorTimelineState::smallestFreeLabelNumber(TimelineTrackType kind) const {
    QSet<int> used;
    for (const TimelineTrack& track : tracks) {
        if (track.type() != kind) continue;
        if (track.id() == timeline_ids::kMainVideoTrack || track.id() == timeline_ids::kOriginalAudioTrack) continue;
        used.insert(trailingNumber(track.label()));
    }
    int n = 1;
    while (used.contains(n)) ++n;
    return n;
}

// All checks run before anything is changed, so a false result leaves tracks and selection as they
// were.
bool EditorTimelineState::moveClipToTrack(const QString& clipId, const QString& sourceTrackId,
                                          const QString& targetTrackId) {
    if (sourceTrackId == targetTrackId) return false;
    const qsizetype from = indexOfTrack(sourceTrackId);
    const qsizetype to = indexOfTrack(targetTrackId);
    if (from < 0 || to < 0) return false;
    const TimelineTrack source = tracks.at(from);
    const TimelineTrack target = tracks.at(to);
    const auto clip = source.clipById(clipId);
    if (!clip || !clip->isEditable()) return false;
    if (!trackAcceptsClip(target.type(), clip->type())) return false;
    // addClip would ignore a duplicate id without notice, and the removal from the source would
    // then lose the clip.
    if (target.hasClip(clipId)) return false;

    TimelineClip moved = *clip;
    // On the main track the clip drops its old start and goes after the last end, disabled clips
    // included: ends of 4 and 9 give a start of 9. On other tracks it keeps its start.
    if (targetTrackId == timeline_ids::kMainVideoTrack) {
        double end = 0.0;
        for (const TimelineClip& c : target.clips()) end = std::max(end, c.endSeconds());
        moved = moved.copyWith({.startSeconds = end});
    }
    // Neither step adds or removes a track, so both indices stay valid, and tracks receives the
    // two changes in one assignment.
    QList<TimelineTrack> next = tracks;
    next[to] = target.addClip(moved);
    next[from] = source.removeClip(clipId);
    tracks = std::move(next);
    markEdited(sourceTrackId);
    markEdited(targetTrackId);
    selectOnly(clipId, targetTrackId);
    return true;
}

bool EditorTimelineState::moveClipToNewTrack(const QString& clipId, const QString& sourceTrackId) {
    const qsizetype from = indexOfTrack(sourceTrackId);
    if (from < 0 || sourceTrackId == timeline_ids::kOriginalAudioTrack) return false;
    const TimelineTrack source = tracks.at(from);
    const auto clip = source.clipById(clipId);
    if (!clip || !clip->isEditable()) return false;
    // The canonical main clip cannot leave the main track; other editable clips there can.
    if (sourceTrackId == timeline_ids::kMainVideoTrack && clipId == timeline_ids::kMainVideoClip) return false;

    const bool video = clip->type() == TimelineClipType::video;
    const TimelineTrackType kind = video ? TimelineTrackType::video : TimelineTrackType::audio;
    // The source track is still in the list here, so its number counts as used even if the track
    // is removed below.
    const int n = smallestFreeLabelNumber(kind);
    const QString id = (video ? timeline_ids::kOverlayPrefix : timeline_ids::kAudioTrackPrefix) +
                       QString::number(takeMicrosStamp());
    const QString label = (video ? timeline_ids::kOverlayLabel : timeline_ids::kAudioLabel) + QString::number(n);
    const TimelineTrack created(id, kind, label, {*clip});

    QList<TimelineTrack> next = tracks;
    const TimelineTrack remaining = source.removeClip(clipId);
    // A user-made track disappears with its last clip, while a canonical track stays as an empty
    // row.
    if (remaining.clips().isEmpty() && !timeline_ids::isCanonicalTrack(sourceTrackId)) {
        next.removeAt(from);
    } else {
        next[from] = remaining;
    }
    tracks = std::move(next);
    // Looked up after the removal above, which may have shifted the indices. Inserting at this
    // position puts a new video track ahead of the first audio track.
    const qsizetype firstAudio = firstAudioTrackIndex();
    if (video && firstAudio >= 0) {
        tracks.insert(firstAudio, created);
    } else {
        tracks.append(created);
    }
    markEdited(sourceTrackId);
    markEdited(id);
    selectOnly(clipId, id);
    return true;
}

// Appends to an existing overlay track when one is usable, otherwise creates a new one, and
// returns the new clip's id. Durations below 0.5 seconds are raised to 0.5.
QString EditorTimelineState::addSecondaryVideo(bool forceNewTrack, const QString& file,
                                               const std::optional<QString>& targetTrackId, double durationSeconds,
                                               double startSeconds) {
    const double duration = std::max(0.5, durationSeconds);
    qsizetype target = -1;
    // The main track, an audio track or an unknown id leaves target at -1, which leads to a new
    // track, not a failure.
    if (!forceNewTrack && targetTrackId && *targetTrackId != timeline_ids::kMainVideoTrack) {
        const qsizetype i = indexOfTrack(*targetTrackId);
        if (i >= 0 && tracks.at(i).isVideo()) target = i;
    }
    // On an existing track startSeconds is ignored: if the track ends at 12, the clip starts at 12
    // even when 3 was asked for. On a new track 3 is used, and -1 becomes 0.
    const double start = target >= 0 ? tracks.at(target).endSeconds() : std::max(0.0, startSeconds);
    const QString clipId = timeline_ids::kOverlayPrefix + QString::number(takeMicrosStamp());
    const TimelineClip clip = TimelineClip({.id = clipId,
                                            .type = TimelineClipType::video,
                                            .name = clipNameForFile(file),
                                            .sourceFile = file,
                                            .startSeconds = start,
                                            .durationSeconds = duration,
                                            .sourceDurationSeconds = duration,
                                            .trimStartSeconds = 0.0,
                                            .trimEndSeconds = duration})
                                  .normalized();
    QString trackId;
    if (target >= 0) {
        const TimelineTrack track = tracks.at(target);
        QList<TimelineClip> clips = track.clips();
        clips.append(clip);
        // endSeconds skips disabled clips, so the new clip may start before one of them; sorting
        // puts the list in time order, with ties kept in their existing order.
        std::stable_sort(clips.begin(), clips.end(), [](const TimelineClip& a, const TimelineClip& b) {
            return a.startSeconds() < b.startSeconds();
        });
        trackId = track.id();
        replaceTrack(target, track.copyWith({.clips = std::move(clips)}));
    } else {
        const int n = smallestFreeLabelNumber(TimelineTrackType::video);
        // Clip and track ids share this prefix, so the track takes its own stamp; reusing the
        // clip's would give both the same id.
        trackId = timeline_ids::kOverlayPrefix + QString::number(takeMicrosStamp());
        const TimelineTrack created(trackId, TimelineTrackType::video, timeline_ids::kOverlayLabel + QString::number(n),
                                    {clip});
        const qsizetype firstAudio = firstAudioTrackIndex();
        if (firstAudio >= 0) {
            tracks.insert(firstAudio, created);
        } else {
            tracks.append(created);
        }
    }
    markEdited(trackId);
    selectClip(clipId, trackId);
    return clipId;
}

QString EditorTimelineState::addIndependentAudioTrack(const TimelineClip& clip) {
    // Audio tracks hold only sound; a picture clip has no place here.
    if (clip.type() == TimelineClipType::video) return {};
    // Numbers by count, not by first gap, and the music track counts too: with that track alone, n
    // is 2 and the label ends in " 2". The bare label is used when no such track exists.
    int count = 0;
    for (const TimelineTrack& track : tracks) {
        if (track.isAudio() && track.id() != timeline_ids::kOriginalAudioTrack) ++count;
    }
    const int n = count + 1;
    const QString id = timeline_ids::kDetachedAudioPrefix + QString::number(takeMicrosStamp());
    const QString label =
        n == 1 ? timeline_ids::kDetachedAudioLabel : timeline_ids::kDetachedAudioLabel + QLatin1Char(' ') + QString::number(n);
    // Goes through addClip, not the constructor's clip list, because only addClip normalises the
    // clip.
    tracks.append(TimelineTrack(id, TimelineTrackType::audio, label).addClip(clip));
    markEdited(id);
    selectOnly(clip.id(), id);
    return id;
}

// The track itself stays, emptied and muted, so the result is false only when it is absent.
bool EditorTimelineState::removeOriginalAudioCompletely() {
    const qsizetype index = indexOfTrack(timeline_ids::kOriginalAudioTrack);
    if (index < 0) return false;
    replaceTrack(index, tracks.at(index).copyWith({.clips = QList<TimelineClip>{}, .muted = true}));
    markEdited(timeline_ids::kOriginalAudioTrack);
    // A selection on this track would point at a removed clip, so it moves to the first main clip
    // in list order, to the main track if that is empty, or is cleared if there is no main track.
    // Other selections are left alone.
    if (selectedTrackId == timeline_ids::kOriginalAudioTrack) {
        const auto main = trackById(timeline_ids::kMainVideoTrack);
        if (!main) {
            clearSelection();
        } else if (main->clips().isEmpty()) {
            selectTrack(main->id());
        } else {
            selectOnly(main->clips().first().id(), main->id());
        }
    }
    return true;
}

}  // namespace vorela
