// Export of a 20 s 720p project against the identical FFmpeg command run by
// hand: the difference is what the export adds around FFmpeg (probes,
// watermark image, progress reading, saving the copy).
//
//   vorela_bench --benchmark_filter=Export
//
// Counters: ratio = export wall time ÷ hand-run wall time; cpu_ratio the
// same for CPU time of all child processes plus this one; x_realtime =
// seconds of video encoded per second of wall time by the export. On a
// shared machine the wall times swing with the load; the CPU counters
// (export_cpu_s, hand_cpu_s) are the steadier measure of the overhead.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <qcoro/qcorotask.h>

#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/services/export_flow.h"
#include "modules/video_editor/services/export_job.h"
#include "media/video_editor_ffmpeg_service.h"
#include "process_cpu.h"

namespace vorela {
namespace {

constexpr double kSeconds = 20.0;

bool ffmpegDirect(const QStringList& args) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")), args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

EditorProject benchProject(const QString& video, const QString& music) {
    auto clip = [](const QString& id, TimelineClipType type, const QString& file) {
        return TimelineClip({.id = id, .type = type, .name = id, .sourceFile = file, .durationSeconds = kSeconds,
                             .sourceDurationSeconds = kSeconds})
            .normalized();
    };
    EditorProject p;
    p.timeline.tracks = {
        TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, QStringLiteral("VIDEO"),
                      {clip(QStringLiteral("main"), TimelineClipType::video, video)}),
        TimelineTrack(timeline_ids::kMusicTrack, TimelineTrackType::audio, QStringLiteral("AUDIO AGREGADO"),
                      {clip(QStringLiteral("music"), TimelineClipType::music, music)}),
    };
    p.watermark.videoWatermarks = {VideoWatermarkElement::newElement(0)};
    return p;
}

void BM_ExportAgainstHandRun(benchmark::State& state) {
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("source 720p.mp4"));
    const QString music = dir.filePath(QStringLiteral("music.m4a"));
    const QString seconds = QString::number(kSeconds);
    if (!ffmpegDirect({"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=s=1280x720:r=30:d=" + seconds, "-f",
                       "lavfi", "-i", "sine=f=440:d=" + seconds, "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
                       "yuv420p", "-c:a", "aac", "-shortest", video}) ||
        !ffmpegDirect({"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=f=660:d=" + seconds, "-c:a", "aac",
                       music})) {
        state.SkipWithError("could not generate the source media");
        return;
    }
    const EditorProject project = benchProject(video, music);
    const VideoEditorFfmpegService ffmpeg;
    ExportSettings settings;
    settings.preset = QStringLiteral("HD");
    settings.loadedVideoSeconds = kSeconds;
    settings.sourceAspectRatio = 16.0 / 9.0;

    double handWall = 0, handCpu = 0, exportWall = 0, exportCpu = 0;
    for (auto _ : state) {
        // By hand: the very arguments the export hands to FFmpeg.
        const auto job = QCoro::waitFor(prepareExportJob(project, settings, ffmpeg, dir.path(), [] { return true; }));
        if (!job) {
            state.SkipWithError("no export job");
            return;
        }
        QElapsedTimer timer;
        double cpu = processAndChildrenCpuSeconds();
        timer.start();
        if (!ffmpegDirect(VideoEditorFfmpegService::processArguments(job->arguments))) {
            state.SkipWithError("hand-run FFmpeg failed");
            return;
        }
        handWall += timer.nsecsElapsed() / 1e9;
        handCpu += processAndChildrenCpuSeconds() - cpu;

        ExportEnvironment env;
        env.ffmpeg = &ffmpeg;
        env.saveTo = dir.filePath(QStringLiteral("saved.mp4"));
        cpu = processAndChildrenCpuSeconds();
        timer.restart();
        const ExportOutcome outcome = QCoro::waitFor(exportProject(project, settings, env));
        exportWall += timer.nsecsElapsed() / 1e9;
        exportCpu += processAndChildrenCpuSeconds() - cpu;
        if (!outcome.succeeded()) {
            state.SkipWithError("export failed");
            return;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["hand_s"] = handWall / n;
    state.counters["export_s"] = exportWall / n;
    state.counters["ratio"] = exportWall / handWall;
    state.counters["cpu_ratio"] = exportCpu / handCpu;
    state.counters["hand_cpu_s"] = handCpu / n;
    state.counters["export_cpu_s"] = exportCpu / n;
    state.counters["x_realtime"] = kSeconds * n / exportWall;
    state.counters["hand_x_realtime"] = kSeconds * n / handWall;
}
BENCHMARK(BM_ExportAgainstHandRun)->Iterations(2)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vorela
