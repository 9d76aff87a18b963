// Time from "Exportar" to FFmpeg's start for projects of many clips: the
// inputs probed, the plan read, the graph and the command built
// (prepareExportJob), on real files with the real FFmpeg.
//
//   vorela_bench --benchmark_filter=ExportGraph
//
// Arguments: clips, files they are cut from (0: every clip its own file),
// and whether the probe cache already knows the files (an export after an
// earlier one, or after the editor learned them). Target: 200 clips under
// 1 s.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <qcoro/qcorotask.h>

#include "media/media_probe_batch.h"
#include "media/video_editor_ffmpeg_service.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/services/export_job.h"
#include "modules/video_editor/services/media_fixtures.h"
#include "process_cpu.h"

namespace vorela {
namespace {

constexpr double kPieceSeconds = 0.5;

EditorProject manyClipProject(const QStringList& files, int clips) {
    QList<TimelineClip> pieces;
    for (int i = 0; i < clips; ++i) {
        pieces << TimelineClip({.id = QStringLiteral("m%1").arg(i),
                                .type = TimelineClipType::video,
                                .name = QStringLiteral("pieza %1").arg(i),
                                .sourceFile = files[i % files.size()],
                                .startSeconds = i * kPieceSeconds,
                                .durationSeconds = kPieceSeconds,
                                .sourceDurationSeconds = 2.0,
                                .trimStartSeconds = 0.5})
                      .normalized();
    }
    EditorProject p;
    p.timeline.tracks = {TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, "VIDEO", pieces)};
    return p;
}

void BM_ExportGraph(benchmark::State& state) {
    const int clips = static_cast<int>(state.range(0));
    const int distinct = state.range(1) == 0 ? clips : static_cast<int>(state.range(1));
    const bool warm = state.range(2) != 0;
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("pieza 0.mp4"));
    if (!test::makeTestVideo(first, 2.0, 160, 90, true)) {
        state.SkipWithError("could not make the source clip");
        return;
    }
    QStringList files = {first};
    for (int i = 1; i < distinct; ++i) {
        files << dir.filePath(QStringLiteral("pieza %1.mp4").arg(i));
        if (!QFile::copy(first, files.last())) {
            state.SkipWithError("could not copy the source clip");
            return;
        }
    }
    const EditorProject project = manyClipProject(files, clips);
    const VideoEditorFfmpegService ffmpeg;
    ExportSettings settings;
    settings.loadedVideoSeconds = 2.0;
    settings.sourceAspectRatio = 16.0 / 9.0;
    auto cache = std::make_shared<MediaProbeCache>();
    if (warm) {
        settings.probeCache = cache;
        (void)QCoro::waitFor(prepareExportJob(project, settings, ffmpeg, dir.path(), [] { return true; }));
    }
    qsizetype graphCharacters = 0;
    const double cpuBefore = processAndChildrenCpuSeconds();
    for (auto _ : state) {
        if (!warm) settings.probeCache = std::make_shared<MediaProbeCache>();
        const auto job = QCoro::waitFor(prepareExportJob(project, settings, ffmpeg, dir.path(), [] { return true; }));
        if (!job) {
            state.SkipWithError("no export job");
            return;
        }
        graphCharacters = job->arguments.join(u' ').size();
    }
    // With FFmpeg's probing runs: on a busy machine the wall time says
    // more about the neighbours than about the work.
    state.counters["cpu_s"] = processAndChildrenCpuSeconds() - cpuBefore;
    state.counters["files"] = distinct;
    state.counters["command_chars"] = static_cast<double>(graphCharacters);
}
BENCHMARK(BM_ExportGraph)
    ->ArgNames({"clips", "files", "warm"})
    ->Args({200, 4, 0})
    ->Args({200, 0, 0})
    ->Args({200, 0, 1})
    ->Args({1000, 4, 0})
    ->Args({1000, 0, 0})
    ->Args({1000, 0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace vorela
