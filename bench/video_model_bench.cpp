// Timeline operations and edit history on a 2,000-clip track, and the memory
// 80 history snapshots of such a project take.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QSet>
#include <deque>

#include "modules/video_editor/models/timeline_history.h"
#include "modules/video_editor/models/timeline_ids.h"

namespace vorela {
namespace {

constexpr int kClips = 2000;

TimelineClip benchClip(int i, double start) {
    return TimelineClip({.id = QStringLiteral("clip-%1").arg(i),
                         .type = TimelineClipType::video,
                         .name = QStringLiteral("toma %1.mp4").arg(i),
                         .sourceFile = QStringLiteral("C:\\Videos\\toma %1.mp4").arg(i),
                         .startSeconds = start,
                         .durationSeconds = 2.0,
                         .sourceDurationSeconds = 30.0,
                         .trimStartSeconds = 1.0,
                         .audioEffects = {QStringLiteral("echo")}})
        .normalized();
}

// A project whose track `trackId` holds 2,000 back-to-back clips; the main
// track also has its mirrored original audio.
EditorProject bigProject(const QString& trackId) {
    QList<TimelineClip> clips;
    for (int i = 0; i < kClips; ++i) clips.append(benchClip(i, i * 2.0));
    EditorProject p;
    const bool main = trackId == timeline_ids::kMainVideoTrack;
    p.timeline.tracks = {
        TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, timeline_ids::kMainVideoLabel,
                      main ? clips : QList<TimelineClip>{}),
        TimelineTrack(QStringLiteral("video-overlay-1"), TimelineTrackType::video, QStringLiteral("CAPA 1"),
                      main ? QList<TimelineClip>{} : clips),
        TimelineTrack(timeline_ids::kOriginalAudioTrack, TimelineTrackType::audio, timeline_ids::kOriginalAudioLabel),
    };
    p.timeline.resyncOriginalAudio();
    return p;
}

const QString kMiddle = QStringLiteral("clip-1000");

QString trackArg(const benchmark::State& state) {
    return state.range(0) == 0 ? QStringLiteral("video-overlay-1") : timeline_ids::kMainVideoTrack;
}

// Each iteration works on a fresh copy of the timeline (a cheap shared copy)
// so that every run edits the same 2,000 clips. As in the editor, where the
// undo history keeps the last 80 states alive, the last 80 results are kept,
// so freed clips return to the heap the way they do in the application.
template <typename Edit>
void runEdit(benchmark::State& state, Edit edit) {
    const EditorProject base = bigProject(trackArg(state));
    std::deque<EditorTimelineState> kept;
    for (auto _ : state) {
        EditorTimelineState t = base.timeline;
        const bool changed = edit(t, trackArg(state));
        benchmark::DoNotOptimize(changed);
        if (!changed) state.SkipWithError("the edit did not apply");
        kept.push_back(std::move(t));
        if (kept.size() > std::size_t(TimelineHistory::kLimit)) kept.pop_front();
    }
    state.SetLabel(state.range(0) == 0 ? "overlay track" : "main track + original audio");
}

void BM_Split(benchmark::State& state) {
    runEdit(state, [](EditorTimelineState& t, const QString& track) { return t.splitClip(kMiddle, track, 2001.0); });
}

void BM_Paste(benchmark::State& state) {
    runEdit(state, [](EditorTimelineState& t, const QString& track) {
        t.clipboardClips = {t.trackById(track)->clips().at(10), t.trackById(track)->clips().at(11)};
        return t.pasteClip(track, 1234.0);
    });
}

void BM_Duplicate(benchmark::State& state) {
    runEdit(state, [](EditorTimelineState& t, const QString& track) { return t.duplicateClip(kMiddle, track); });
}

void BM_Remove(benchmark::State& state) {
    runEdit(state, [](EditorTimelineState& t, const QString& track) { return t.removeSelectedClips(kMiddle, track); });
}

void BM_Move(benchmark::State& state) {
    runEdit(state, [](EditorTimelineState& t, const QString& track) { return t.moveClipByDrag(kMiddle, track, 5000.0); });
}

void BM_HistorySnapshot(benchmark::State& state) {
    const EditorProject project = bigProject(trackArg(state));
    TimelineHistory history;
    for (auto _ : state) {
        history.rememberTimelineEdit(project);
        if (history.undoStack.size() >= TimelineHistory::kLimit) history.undoStack.clear();
    }
    state.SetLabel(state.range(0) == 0 ? "overlay track" : "main track + original audio");
}

void BM_UndoRedo(benchmark::State& state) {
    EditorProject project = bigProject(trackArg(state));
    TimelineHistory history;
    history.rememberTimelineEdit(project);
    project.timeline.moveClipByDrag(kMiddle, trackArg(state), 5000.0);
    for (auto _ : state) {
        history.undoTimelineEdit(project, true);
        history.redoTimelineEdit(project, true);
    }
}

// 80 remembered edits, each moving one clip of the 2,000-clip main track
// (and so its mirrored sound). Reports how many distinct clip blocks the
// snapshots hold against 80 full copies, and the heap they take.
void BM_EightySnapshotsMemory(benchmark::State& state) {
    for (auto _ : state) {
        EditorProject project = bigProject(timeline_ids::kMainVideoTrack);
        TimelineHistory history;
        const std::size_t before = mallinfo2().uordblks;
        for (int i = 0; i < TimelineHistory::kLimit; ++i) {
            history.rememberTimelineEdit(project);
            project.timeline.moveClipByDrag(QStringLiteral("clip-%1").arg(i * 20), timeline_ids::kMainVideoTrack,
                                            100000.0 + i);
        }
        const std::size_t after = mallinfo2().uordblks;

        QSet<const void*> blocks;
        qsizetype clipsHeld = 0;
        for (const TimelineHistorySnapshot& s : history.undoStack) {
            for (const TimelineTrack& track : s.project().timeline.tracks) {
                for (const TimelineClip& clip : track.clips()) {
                    blocks.insert(clip.dataIdentity());
                    ++clipsHeld;
                }
            }
        }
        // One full copy of the project's clips, for comparison.
        const std::size_t beforeCopy = mallinfo2().uordblks;
        QList<TimelineClip> deep;
        for (const TimelineTrack& track : project.timeline.tracks) {
            for (const TimelineClip& clip : track.clips()) deep.append(TimelineClip(clip.fields()));
        }
        const std::size_t oneCopy = mallinfo2().uordblks - beforeCopy;

        state.counters["snapshots"] = double(history.undoStack.size());
        state.counters["clips_held"] = double(clipsHeld);
        state.counters["distinct_clip_blocks"] = double(blocks.size());
        state.counters["heap_80_snapshots_KiB"] = double(after - before) / 1024.0;
        state.counters["heap_one_full_copy_KiB"] = double(oneCopy) / 1024.0;
        state.counters["heap_80_full_copies_KiB"] = 80.0 * double(oneCopy) / 1024.0;
        benchmark::DoNotOptimize(deep);
    }
}

BENCHMARK(BM_Split)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paste)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Duplicate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Remove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Move)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HistorySnapshot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoRedo)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EightySnapshotsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorela
