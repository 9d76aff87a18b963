// Clip-level timeline operations: update, drag, split, copy and paste,
// duplicate, grouping, removal, and the original-audio mirror.

#include <QHash>
#include <QSet>
#include <algorithm>

#include "modules/video_editor/models/editor_timeline_state.h"
#include "modules/video_editor/models/timeline_ids.h"

namespace vorela {
namespace {

// The sort is stable, so clips with equal starts keep their incoming order. The list is taken by
// value, which leaves the caller's list as it was.
QList<TimelineClip> sortedByStart(QList<TimelineClip> clips) {
    std::stable_sort(clips.begin(), clips.end(), [](const TimelineClip& a, const TimelineClip& b) {
        return a.startSeconds() < b.startSeconds();
    });
    return clips;
}

// Walks the track rather than the set, so the result is in track order and ids that are not on the
// track drop out.
QList<TimelineClip> clipsIn(const TimelineTrack& track, const IdSet& ids) {
    QList<TimelineClip> result;
    for (const TimelineClip& clip : track.clips()) {
        if (ids.contains(clip.id())) result.append(clip);
    }
    return result;
}

}  // namespace

// Replaces the clip with the same id on the given track; an unknown track or clip returns false
// before anything changes. The mirror is rebuilt after replaceTrack because it reads the main
// track from the state.
bool EditorTimelineState::updateClip(const TimelineClip& clip, const QString& trackId) {
    const qsizetype index = indexOfTrack(trackId);
    if (index < 0 || !tracks.at(index).hasClip(clip.id())) return false;
    replaceTrack(index, tracks.at(index).updateClip(clip));
    markEdited(trackId);
    if (trackId == timeline_ids::kMainVideoTrack) resyncOriginalAudio();
    return true;
}

// x is the wanted start of the grabbed clip. If that clip belongs to a multiple selection on this
// track, the editable selected clips move by one common distance; otherwise it moves alone.
bool EditorTimelineState::moveClipByDrag(const QString& clipId, const QString& trackId, double x) {
    const auto track = trackById(trackId);
    const auto clip = track ? track->clipById(clipId) : std::nullopt;
    if (!clip || !clip->isEditable()) return false;
    if (selectedTrackId == trackId && selectedClipIds.contains(clipId) && selectedClipIds.size() > 1) {
        const QList<TimelineClip> selected = selectedClips();
        double earliest = clip->startSeconds();
        for (const TimelineClip& c : selected) earliest = std::min(earliest, c.startSeconds());
        // Limits the distance for the whole selection at once, so the clips keep their spacing at
        // the left edge. With the grabbed clip at 5, another at 2 and x = 1, the wanted -4 becomes
        // -2 and the clips land on 3 and 0.
        const double delta = std::max(x - clip->startSeconds(), -earliest);
        bool changed = false;
        for (const TimelineClip& c : selected) {
            const TimelineClip moved =
                c.isEditable() ? c.copyWith({.startSeconds = std::max(0.0, c.startSeconds() + delta)}) : c;
            // updateClip stands before the || so that it runs for each clip; the other way round,
            // the first success would skip the rest.
            changed = updateClip(moved, trackId) || changed;
        }
        return changed;
    }
    return updateClip(clip->movedTo(x), trackId);
}

// Cuts the clip at timeline position x into two clips with new ids that take its place in the
// list.
bool EditorTimelineState::splitClip(const QString& clipId, const QString& trackId, double x) {
    const qsizetype index = indexOfTrack(trackId);
    if (index < 0) return false;
    const TimelineTrack track = tracks.at(index);
    const qsizetype at = track.indexOfClip(clipId);
    if (at < 0) return false;
    const TimelineClip c = track.clips().at(at);
    if (!c.isEditable()) return false;
    const double left = x - c.startSeconds();
    const double right = c.durationSeconds() - left;
    // Both parts must last at least 0.25 s. The negated comparisons also refuse a NaN position,
    // which would pass a plain "less than" test.
    if (!(left >= 0.25) || !(right >= 0.25)) return false;

    const QString stamp = QString::number(takeMicrosStamp());
    // The cut falls on the same source moment in both parts. For a clip at 10 with duration 4,
    // trim start 2 and source length 10, x = 11.5 gives a first part of 1.5 s with source window 2
    // to 3.5, and a second part of 2.5 s starting at 11.5 with trim start 3.5.
    const TimelineClip a = c.copyWith({.id = clipId + QStringLiteral("-a-") + stamp,
                                       .durationSeconds = left,
                                       .trimEndSeconds = c.trimStartSeconds() + left,
                                       .fadeOutSeconds = std::min(c.fadeOutSeconds(), left)})
                               .normalized();
    const TimelineClip b = c.copyWith({.id = clipId + QStringLiteral("-b-") + stamp,
                                       .startSeconds = x,
                                       .durationSeconds = right,
                                       .trimStartSeconds = c.trimStartSeconds() + left,
                                       .fadeInSeconds = std::min(c.fadeInSeconds(), right)})
                               .normalized();
    QList<TimelineClip> clips = track.clips();
    clips[at] = a;
    clips.insert(at + 1, b);
    replaceTrack(index, track.copyWith({.clips = std::move(clips)}));
    markEdited(trackId);
    if (trackId == timeline_ids::kMainVideoTrack) resyncOriginalAudio();
    // The original id has left the track, so a selection that still named it would point at no
    // clip.
    selectOnly(b.id(), trackId);
    return true;
}

// Replaces the clipboard only when there is something to copy, so a failed copy keeps the earlier
// content. Locked and disabled clips are not filtered here. Clips are immutable, so later edits on
// the track do not reach the clipboard.
bool EditorTimelineState::copyClip(const QString& clipId, const QString& trackId) {
    const auto track = trackById(trackId);
    if (!track || !track->hasClip(clipId)) return false;
    const QList<TimelineClip> copied = clipsIn(*track, effectiveClipSet(clipId, trackId));
    if (copied.isEmpty()) return false;
    clipboardClips = copied;
    return true;
}

// Makes renamed copies that keep their distances: firstStart maps to shift. Originals at 3 and 5
// with firstStart 3 and shift 10 give copies at 10 and 12. The index i keeps the ids of one batch
// apart, so idTag has to differ between batches.
QList<TimelineClip> EditorTimelineState::copiesOf(const QList<TimelineClip>& originals, const QString& idTag,
                                                  const QString& groupTag, double shift, double firstStart) {
    QList<TimelineClip> copies;
    QHash<QString, QString> newGroups;
    for (qsizetype i = 0; i < originals.size(); ++i) {
        const TimelineClip& clip = originals.at(i);
        TimelineClipPatch patch{.id = clip.id() + idTag + QString::number(i),
                                .name = clip.name() + timeline_ids::kCopyNameSuffix,
                                .startSeconds = std::max(0.0, clip.startSeconds() - firstStart + shift)};
        // Each old group gets one new group, so copies that belonged together still do, but apart
        // from their originals. With the old group id kept, ungrouping the copies would also
        // release the originals on the same track.
        if (clip.groupId()) {
            auto group = newGroups.find(*clip.groupId());
            if (group == newGroups.end()) {
                group = newGroups.insert(*clip.groupId(), groupTag + QString::number(newGroups.size()));
            }
            patch.groupId = *group;
        }
        copies.append(clip.copyWith(patch).normalized());
    }
    return copies;
}

// Collects the copies in a local track and replaces the stored one once. The index must be the
// valid position of trackId; both callers check it first.
void EditorTimelineState::addCopiesAndSelect(qsizetype index, const QString& trackId,
                                             const QList<TimelineClip>& copies) {
    TimelineTrack track = tracks.at(index);
    QStringList ids;
    for (const TimelineClip& clip : copies) {
        track = track.addClip(clip);
        ids.append(clip.id());
    }
    replaceTrack(index, track);
    markEdited(trackId);
    selectMany(ids, trackId);
}

bool EditorTimelineState::pasteClip(const QString& trackId, double x) {
    const qsizetype index = indexOfTrack(trackId);
    if (clipboardClips.isEmpty() || index < 0) return false;
    const TimelineTrack track = tracks.at(index);
    // Checks every clip before adding one, so a paste is all or nothing.
    for (const TimelineClip& clip : clipboardClips) {
        if (!trackAcceptsClip(track.type(), clip.type())) return false;
    }
    // Sorted so that the first clip is the earliest: that one lands on x and the others follow at
    // their old distances. The clipboard stays filled, and a stamp is taken for each paste to
    // build the new ids.
    const QList<TimelineClip> originals = sortedByStart(clipboardClips);
    const double first = originals.first().startSeconds();
    const QString stamp = QString::number(takeMicrosStamp());
    const QList<TimelineClip> pasted =
        copiesOf(originals, QStringLiteral("-paste-") + stamp + QLatin1Char('-'),
                 QStringLiteral("group-paste-") + stamp + QLatin1Char('-'), x, first);
    addCopiesAndSelect(index, trackId, pasted);
    return true;
}

// Works on the effective set of the given clip, leaving out locked and disabled clips, and fails
// when none is left.
bool EditorTimelineState::duplicateClip(const QString& clipId, const QString& trackId) {
    const qsizetype index = indexOfTrack(trackId);
    if (index < 0 || !tracks.at(index).hasClip(clipId)) return false;
    const TimelineTrack track = tracks.at(index);
    QList<TimelineClip> originals;
    for (const TimelineClip& clip : clipsIn(track, effectiveClipSet(clipId, trackId))) {
        if (clip.isEditable()) originals.append(clip);
    }
    if (originals.isEmpty()) return false;
    originals = sortedByStart(originals);
    const double first = originals.first().startSeconds();
    double end = 0.0;
    // Takes the latest end, not the end of the last clip, because an earlier clip may run longer.
    // Originals at 2 to 5 and 4 to 9 give copies starting at 9 and 11.
    for (const TimelineClip& clip : originals) end = std::max(end, clip.endSeconds());
    const QString stamp = QString::number(takeMicrosStamp());
    const QList<TimelineClip> copies = copiesOf(originals, QStringLiteral("-copy-") + stamp + QLatin1Char('-'),
                                                QStringLiteral("group-copy-") + stamp + QLatin1Char('-'), end, first);
    addCopiesAndSelect(index, trackId, copies);
    return true;
}

bool EditorTimelineState::groupSelectedClips(const QString& clipId, const QString& trackId) {
    const qsizetype index = indexOfTrack(trackId);
    if (index < 0) return false;
    const TimelineTrack track = tracks.at(index);
    IdSet candidates;
    // A clip outside the current selection stands alone here, which then fails the test for two
    // candidates; grouping needs the given clip to be part of the selection.
    const IdSet wanted =
        (selectedTrackId == trackId && selectedClipIds.contains(clipId)) ? selectedClipIds : IdSet{clipId};
    for (const QString& id : wanted) {
        if (track.hasClip(id)) candidates.insert(id);
    }
    if (candidates.size() < 2) return false;
    QList<TimelineClip> clips = track.clips();
    // Counted before anything changes, so with fewer than two editable clips the track stays
    // untouched. Locked or disabled candidates get no group id but stay selected.
    int grouped = 0;
    for (const TimelineClip& clip : clips) {
        if (candidates.contains(clip.id()) && clip.isEditable()) ++grouped;
    }
    if (grouped < 2) return false;
    const QString group = QStringLiteral("group-") + QString::number(takeMicrosStamp());
    // A clip that was already in a group leaves it, since the new id overwrites the old one.
    for (TimelineClip& clip : clips) {
        if (candidates.contains(clip.id()) && clip.isEditable()) clip = clip.copyWith({.groupId = group});
    }
    replaceTrack(index, track.copyWith({.clips = std::move(clips)}));
    markEdited(trackId);
    selectedTrackId = trackId;
    selectedClipIds = candidates;
    if (!selectedClipId || !candidates.contains(*selectedClipId)) selectedClipId = candidates.last();
    return true;
}

// Collects the group ids found in the effective set, then clears them on the whole track, so
// members outside the set are released too. Locked clips are included.
bool EditorTimelineState::ungroupSelectedClips(const QString& clipId, const QString& trackId) {
    const qsizetype index = indexOfTrack(trackId);
    if (index < 0) return false;
    const TimelineTrack track = tracks.at(index);
    const IdSet effective = effectiveClipSet(clipId, trackId);
    QSet<QString> groups;
    for (const TimelineClip& clip : clipsIn(track, effective)) {
        if (clip.groupId()) groups.insert(*clip.groupId());
    }
    // Past this test the effective set holds at least one clip, which the last() call further down
    // relies on.
    if (groups.isEmpty()) return false;
    QList<TimelineClip> clips = track.clips();
    for (TimelineClip& clip : clips) {
        if (clip.groupId() && groups.contains(*clip.groupId())) clip = clip.copyWith({.clearGroupId = true});
    }
    replaceTrack(index, track.copyWith({.clips = std::move(clips)}));
    markEdited(trackId);
    selectedTrackId = trackId;
    selectedClipIds = effective;
    // The primary clip must be one of the selected clips of this track, also
    // when it used to be a clip of another track.
    if (!selectedClipId || !effective.contains(*selectedClipId)) selectedClipId = effective.last();
    return true;
}

// Removes the effective set of the given clip. Only the main video track closes the gaps; on other
// tracks the remaining clips keep their starts.
bool EditorTimelineState::removeSelectedClips(const QString& clipId, const QString& trackId) {
    const qsizetype index = indexOfTrack(trackId);
    if (index < 0) return false;
    const TimelineTrack track = tracks.at(index);
    const IdSet removedIds = effectiveClipSet(clipId, trackId);
    const QList<TimelineClip> removed = clipsIn(track, removedIds);
    if (removed.isEmpty()) return false;
    QList<TimelineClip> kept;
    for (const TimelineClip& clip : track.clips()) {
        if (!removedIds.contains(clip.id())) kept.append(clip);
    }
    if (trackId == timeline_ids::kMainVideoTrack) {
        // Close the gaps: each remaining clip moves left by the length of
        // every removed clip that ended at or before its start.
        for (TimelineClip& clip : kept) {
            // The clip still has its old start while the shift is summed, so the removed clips are
            // compared on the old timeline. With clips at 0 to 3, 3 to 5 and 5 to 9, removing the
            // middle one moves the last to 3; removing the first two moves it to 0. The small
            // tolerance accepts rounding differences where clips touch.
            double shift = 0.0;
            for (const TimelineClip& r : removed) {
                if (r.endSeconds() <= clip.startSeconds() + 0.0001) shift += r.durationSeconds();
            }
            if (shift > 0.0) {
                clip = clip.copyWith({.startSeconds = std::max(0.0, clip.startSeconds() - shift)}).normalized();
            }
        }
        // Overlapping clips can change order: removing 0 to 4 leaves a clip at 1 in place but
        // moves one from 4 to 0.
        kept = sortedByStart(kept);
    }
    replaceTrack(index, track.copyWith({.clips = std::move(kept)}));
    markEdited(trackId);
    if (trackId == timeline_ids::kMainVideoTrack) resyncOriginalAudio();
    // Comes after the mirror rebuild, which may select a mirror when the original-audio track is
    // the selected one.
    clearSelection();
    return true;
}

// Rebuilds the original-audio track from the unmuted video clips of the main track. It does not
// call markEdited: an edited, empty audio track makes it return early, so marking it here would
// keep the mirrors from coming back after the main track had been empty.
void EditorTimelineState::resyncOriginalAudio() {
    const auto main = trackById(timeline_ids::kMainVideoTrack);
    const qsizetype audioIndex = indexOfTrack(timeline_ids::kOriginalAudioTrack);
    if (!main || audioIndex < 0) return;
    const TimelineTrack audio = tracks.at(audioIndex);
    if (editedTrackIds.contains(audio.id()) && audio.clips().isEmpty()) return;  // removed by the user

    // One existing clip supplies the volume and mute state for all mirrors. Without a clip, the
    // volume is 1.0 and the track's own mute flag is used.
    std::optional<TimelineClip> templ = audio.clipByType(TimelineClipType::originalAudio);
    if (!templ && !audio.clips().isEmpty()) templ = audio.clips().first();
    const double volume = templ ? templ->volume() : 1.0;
    const bool muted = templ ? templ->muted() : audio.muted();

    // Unchanged mirrors keep their shared data (and their id text), so an
    // edit of one main clip makes one new mirror and history snapshots share
    // the rest. Mirrors keep the time order of the main clips, so the old
    // mirror of a clip is looked for a few places after the last one found.
    const QList<TimelineClip>& previous = audio.clips();
    const QString& prefix = timeline_ids::kOriginalAudioClipPrefix;
    // Tests for prefix + clipId without building that string. The length test makes the two parts
    // cover the whole id; without it, a mirror of "xc1" would also match "c1".
    const auto isMirrorId = [&prefix](const QString& mirrorId, const QString& clipId) {
        return mirrorId.size() == prefix.size() + clipId.size() && mirrorId.startsWith(prefix) &&
               mirrorId.endsWith(clipId);
    };
    constexpr qsizetype kLookAhead = 8;
    qsizetype cursor = 0;
    QList<TimelineClip> mirrored;
    mirrored.reserve(main->clips().size());
    for (const TimelineClip& clip : main->orderedClips()) {
        if (clip.type() != TimelineClipType::video) continue;
        // A main clip whose own sound was switched off (detached or deleted
        // from this track) has no mirror: the track shows what is heard.
        if (clip.muted()) continue;
        qsizetype found = -1;
        // With old mirrors of c1, c2 and c3 and c2 now muted, c1 is found at 0, the search for c3
        // starts at 1 and finds it at 2. A mirror beyond the window is simply built anew with the
        // prefixed id; only the sharing is lost.
        for (qsizetype i = cursor; i < std::min(previous.size(), cursor + kLookAhead); ++i) {
            if (isMirrorId(previous.at(i).id(), clip.id())) {
                found = i;
                break;
            }
        }
        // Starts from all fields of the main clip, so source file, position and trim follow it;
        // the lines below replace what the mirror holds on its own.
        TimelineClipFields f = clip.fields();
        f.id = found >= 0 ? previous.at(found).id() : prefix + clip.id();
        f.type = TimelineClipType::originalAudio;
        f.name = timeline_ids::kOriginalAudioClipName;
        f.volume = volume;
        f.muted = muted;
        f.fadeInSeconds = 0.0;
        f.fadeOutSeconds = 0.0;
        f.groupId.reset();
        // Has to come before the comparison: mirrors built here are stored in normalised form, so
        // a block with an unset trim end, for example, would never equal its old mirror.
        normalizeClipFields(f);
        if (found >= 0) {
            cursor = found + 1;
            if (previous.at(found).fields() == f) {
                mirrored.append(previous.at(found));
                continue;
            }
        }
        mirrored.append(TimelineClip(std::move(f)));
    }
    // The track's mute flag is stored with the mirrors, so the next rebuild can read it even if no
    // clip is left to supply it.
    replaceTrack(audioIndex, audio.copyWith({.clips = mirrored, .muted = muted}));
    // The selected mirror may be gone after the rebuild, so a selection on this track goes to the
    // first mirror, or is emptied when there is none.
    if (selectedTrackId == audio.id()) {
        if (mirrored.isEmpty()) {
            selectedClipId.reset();
            selectedClipIds.clear();
        } else {
            selectOnly(mirrored.first().id(), audio.id());
        }
    }
}

}  // namespace vorela
