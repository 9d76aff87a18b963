// Thousands of random timeline operations with a fixed seed; after each one
// the timeline must still be sound, and undo followed by redo must give back
// exactly the same state.

#include <gtest/gtest.h>

#include <QSet>
#include <random>
#include <vector>

#include "modules/video_editor/models/timeline_history.h"
#include "support/fakes/fake_services.h"
#include "timeline_test_support.h"

namespace vorela {
namespace {

using namespace vorela::test;
using namespace vorela::timeline_ids;

// Drives one EditorProject through random edits. Each random choice is drawn from rng_, and step()
// sends most changes through edit(), so history_ gets a snapshot before the project moves. The
// caller checks the state between steps with problemsOf() and undoRedoIsExact().
class RandomTimeline {
public:
    explicit RandomTimeline(unsigned seed) : rng_(seed) {
        inputs_.sourceVideo = QStringLiteral("C:\\Videos\\viaje.mp4");
        inputs_.videoDurationSeconds = 30;
        inputs_.videoTrimRange = {0, 30};
        inputs_.musicFile = QStringLiteral("C:\\Music\\tema.mp3");
        // The sync has to run before the insert below: it builds the first tracks from the inputs,
        // and inserting at index 1 needs at least one track already in the list.
        project_.timeline.syncLegacyTracks(inputs_);
        // A user track with a locked and a disabled clip beside normal ones.
        project_.timeline.tracks.insert(
            1, videoTrack("video-overlay-fixed", "CAPA 1",
                          {videoClip("o1", 0, 3), lockedClip("locked", 4, 2),
                           TimelineClip({.id = "off", .startSeconds = 7, .durationSeconds = 2, .enabled = false}).normalized(),
                           videoClip("o2", 10, 5, {.groupId = "g"}), videoClip("o3", 16, 2, {.groupId = "g"})}));
    }

    EditorProject& project() { return project_; }
    int changed = 0;  // edits that changed the timeline

    // Runs one random step; returns a short description for failure reports.
    QString step() {
        EditorTimelineState& t = project_.timeline;
        // Both ids are copies, so they stay usable while the operation rearranges the tracks.
        // Either may name something that does not exist, which the operations must refuse without
        // harm.
        const auto [trackId, clipId] = pickClip();
        // One number serves as time, duration, trim, volume and fade. The range deliberately
        // leaves the 30 s video on both sides, so negative and far too late positions come up.
        const double x = std::uniform_real_distribution<double>(-2.0, 45.0)(rng_);
        // Weights favour selections and grouping so that multi-clip edits happen often.
        static const std::vector<double> weights = {4, 6, 1, 2, 3, 2, 2, 3, 3, 2, 2, 1, 3, 2, 0.5, 0.3, 1, 1, 2, 1, 1, 1};
        // The position of a weight is its case number, so a new case needs a weight at the same
        // index. The 22 weights give 0 to 21, and 21 lands in default. They add up to 43.8, so op
        // 1 comes up in about 14% of steps.
        const int op = std::discrete_distribution<int>(weights.begin(), weights.end())(rng_);
        // Built before the operation runs, so a failure report shows the ids and time that went
        // in, not what the edit left behind.
        const QString what = QStringLiteral("op %1 on %2/%3 at %4").arg(op).arg(clipId, trackId).arg(x);
        switch (op) {
            case 0: t.selectClip(clipId, trackId); break;
            case 1: t.toggleClipSelection(clipId, trackId); break;
            case 2: t.selectTrack(trackId); break;
            case 3: t.copyClip(clipId, trackId); break;
            case 4: edit([&] { return t.splitClip(clipId, trackId, x); }); break;
            case 5: edit([&] { return t.pasteClip(trackId, x); }); break;
            case 6: edit([&] { return t.duplicateClip(clipId, trackId); }); break;
            case 7: edit([&] { return t.groupSelectedClips(clipId, trackId); }); break;
            case 8: edit([&] { return t.ungroupSelectedClips(clipId, trackId); }); break;
            case 9: edit([&] { return t.removeSelectedClips(clipId, trackId); }); break;
            case 10: edit([&] { return t.moveClipToTrack(clipId, trackId, pickTrack()); }); break;
            case 11: edit([&] { return t.moveClipToNewTrack(clipId, trackId); }); break;
            case 12: edit([&] { return t.moveClipByDrag(clipId, trackId, x); }); break;
            case 13: {
                const auto clip = t.trackById(trackId) ? t.trackById(trackId)->clipById(clipId) : std::nullopt;
                if (clip) {
                    edit([&] {
                        // Out-of-range values go in on purpose: x = -2 asks for volume -0.1 and a
                        // negative duration, x = 45 for volume 2.25 and a trim of 15 s.
                        // problemsOf() then demands that the stored clip is normalised.
                        return t.updateClip(clip->copyWith({.durationSeconds = x, .trimStartSeconds = x / 3,
                                                            .volume = x / 20, .fadeInSeconds = x}),
                                            trackId);
                    });
                }
                break;
            }
            case 14:
                edit([&] {
                    t.addSecondaryVideo(coin(), QStringLiteral("C:\\v\\capa.mp4"), trackId, x, x);
                    // Reported as a change whatever happened, so the snapshot stays on the undo
                    // stack.
                    return true;
                });
                break;
            case 15:
                edit([&] {
                    return !t.addIndependentAudioTrack(musicClip(QStringLiteral("audio-detached-%1").arg(t.takeMillisStamp()), x, 4))
                                .isEmpty();
                });
                break;
            case 16:
                // A second draw makes this rarer than its weight says: 1/43.8 times 1/10 is about
                // three times in 1500 steps.
                if (std::uniform_int_distribution<int>(0, 9)(rng_) == 0) {
                    edit([&] { return t.removeOriginalAudioCompletely(); });
                }
                break;
            case 17:
                // The editor's fields change (volume, music) and the layout syncs.
                history_.rememberTimelineEdit(project_);
                // The snapshot above must come before these assignments. This path skips edit(),
                // so the snapshot is kept even when both coins repeat the current values, and
                // `changed` does not count it.
                project_.audio.videoVolume = coin() ? 0.0 : 0.8;
                project_.audio.musicFile = coin() ? QStringLiteral("C:\\Music\\tema.mp3") : QStringLiteral("C:\\Music\\otro.mp3");
                syncLayout();
                break;
            // The result is ignored, since having nothing to undo is an ordinary step. The sync
            // follows because the project's audio fields may now differ from those in inputs_.
            case 18: history_.undoTimelineEdit(project_, true); syncLayout(); break;
            case 19: history_.redoTimelineEdit(project_, true); syncLayout(); break;
            case 20: t.clearSelection(); break;
            default: syncLayout(); break;
        }
        return what;
    }

    // Undo then redo of the latest edit must land on the very same state.
    bool undoRedoIsExact() {
        // An empty history counts as a pass, as there is nothing to compare.
        if (!history_.canUndo()) return true;
        const TimelineHistorySnapshot before = captureTimelineHistorySnapshot(project_);
        // No syncLayout() between or after the two calls, unlike in step(): it could alter the
        // timeline, and the comparison must see only what the history restored. On success the
        // project is back where it was and the run carries on from there.
        if (!history_.undoTimelineEdit(project_, true)) return false;
        if (!history_.redoTimelineEdit(project_, true)) return false;
        return captureTimelineHistorySnapshot(project_) == before;
    }

private:
    // Runs a change that returns whether it did anything. The snapshot is taken first because the
    // change works on the project in place. A false result is taken to mean an untouched project,
    // so its snapshot is dropped again; otherwise an undo step would do nothing.
    template <typename Edit>
    void edit(Edit run) {
        history_.rememberTimelineEdit(project_);
        if (run()) {
            ++changed;
            project_.touch();
        } else {
            history_.undoStack.removeLast();  // the screen records only what changed
        }
    }

    // Refreshes only the two inputs that step() varies; source, duration and trim range keep the
    // constructor's values.
    void syncLayout() {
        inputs_.videoVolume = project_.audio.videoVolume;
        inputs_.musicFile = project_.audio.musicFile;
        project_.timeline.syncLegacyTracks(inputs_);
    }

    bool coin() { return std::uniform_int_distribution<int>(0, 1)(rng_) == 1; }

    QString pickTrack() {
        const auto& tracks = project_.timeline.tracks;
        // Half the time the selected track wins, so that operations often meet the selection.
        if (project_.timeline.selectedTrackId && coin()) return *project_.timeline.selectedTrackId;
        // The upper bound is one past the last index on purpose. With 4 tracks, i runs from 0 to 4
        // and 4 means the missing track; an empty list always gives it.
        const int i = std::uniform_int_distribution<int>(0, int(tracks.size()))(rng_);
        return i == tracks.size() ? QStringLiteral("missing-track") : tracks.at(i).id();
    }

    // Returns track id first, then clip id.
    std::pair<QString, QString> pickClip() {
        const QString trackId = pickTrack();
        const auto track = project_.timeline.trackById(trackId);
        // Mostly a clip of that track, sometimes a selected one, sometimes a stranger.
        const int mode = std::uniform_int_distribution<int>(0, 9)(rng_);
        if (mode == 0) return {trackId, QStringLiteral("missing-clip")};
        // Modes 1 and 2, a fifth of the draws. The selected track replaces the picked one so that
        // the pair belongs together; without a selection this falls through to the picked track's
        // own clips.
        if (mode <= 2 && !project_.timeline.selectedClipIds.isEmpty() && project_.timeline.selectedTrackId) {
            const QStringList& ids = project_.timeline.selectedClipIds.values();
            return {*project_.timeline.selectedTrackId,
                    ids.at(std::uniform_int_distribution<int>(0, int(ids.size()) - 1)(rng_))};
        }
        if (!track || track->clips().isEmpty()) return {trackId, QStringLiteral("missing-clip")};
        const auto& clips = track->clips();
        // The bound size - 1 is valid only because empty tracks have returned above.
        return {trackId, clips.at(std::uniform_int_distribution<int>(0, int(clips.size()) - 1)(rng_)).id()};
    }

    std::mt19937 rng_;
    EditorProject project_;
    TimelineHistory history_;
    LegacyTimelineInputs inputs_;
};

// Empty when the timeline is sound, else what is wrong.
QString problemsOf(const EditorTimelineState& t) {
    QSet<QString> trackIds;
    for (const TimelineTrack& track : t.tracks) {
        if (trackIds.contains(track.id())) return "two tracks " + track.id();
        trackIds.insert(track.id());
        // Starts afresh for each track: clip ids must be unique within a track, while the same id
        // on two tracks passes.
        QSet<QString> clipIds;
        for (const TimelineClip& clip : track.clips()) {
            if (clipIds.contains(clip.id())) return "two clips " + clip.id() + " on " + track.id();
            clipIds.insert(clip.id());
            if (!clip.isNormalized()) return "clip not normalised " + clip.id();
            if (!trackAcceptsClip(track.type(), clip.type())) return "wrong kind " + clip.id() + " on " + track.id();
        }
    }
    const auto selected = t.selectedTrack();
    // This check also protects the loop below, which dereferences `selected` whenever any clip id
    // is selected.
    if (!selected && !t.selectedClipIds.isEmpty()) return QStringLiteral("selected clips without a track");
    if (t.selectedTrackId && !selected) return "selected track missing " + *t.selectedTrackId;
    for (const QString& id : t.selectedClipIds) {
        if (!selected->hasClip(id)) return "selected clip " + id + " not on " + selected->id();
    }
    // Having selected clips but no primary clip is allowed.
    if (t.selectedClipId && !t.selectedClipIds.contains(*t.selectedClipId)) {
        return "primary clip " + *t.selectedClipId + " outside the selection";
    }
    return {};
}

TEST(TimelineRandomOperations, StaySoundAndUndoRedoIsExact) {
    ScopedFakeServices fakes;
    for (unsigned seed : {20240517u, 7u, 99u}) {
        RandomTimeline timeline(seed);
        for (int i = 0; i < 1500; ++i) {
            const QString what = timeline.step();
            const QString problem = problemsOf(timeline.project().timeline);
            // ASSERT ends the test at the first unsound state, because later steps would only
            // build on the damage.
            ASSERT_TRUE(problem.isEmpty()) << "seed " << seed << " step " << i << " (" << qPrintable(what)
                                           << "): " << qPrintable(problem);
            // Steps 0, 5, 10 and so on: 300 round trips per seed.
            if (i % 5 == 0) {
                ASSERT_TRUE(timeline.undoRedoIsExact()) << "seed " << seed << " step " << i;
            }
        }
        // Guards against a run that passes because nearly all operations were refused.
        EXPECT_GT(timeline.changed, 250) << "too few edits took effect to mean anything";
    }
}

}  // namespace
}  // namespace vorela
