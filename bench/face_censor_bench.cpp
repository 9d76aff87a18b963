// Export with automatic face censor of a 60 s 1280×720 30 fps clip in which
// a face crosses the picture, against the same export without censor, in
// the same run.
//
//   vorela_bench --benchmark_filter=FaceCensor
//
// Counters: censor_s and plain_s (wall seconds of each export), ratio =
// censor_s ÷ plain_s, x_realtime = seconds of video per wall second of the
// censored export (1 or more: at least real time), censor_cpu_s and
// plain_cpu_s (processor seconds of this process and its FFmpeg runs; on
// two cores a pass that keeps both busy shows about twice its wall time).
//
// BM_FaceCensorPreview: the censor panel's preview version of the same clip
// (6 frames a second, at most 720 wide); x_realtime as above.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <qcoro/qcorotask.h>
#include <sys/resource.h>

#include "modules/video_editor/models/timeline_ids.h"
#include "media/jobs/job_runner.h"
#include "media/video_editor_ffmpeg_service.h"
#include "modules/video_editor/services/export_flow.h"
#include "modules/video_editor/services/video_face_censor.h"
#include "support/fakes/fake_services.h"

namespace vorela {
namespace {

constexpr double kSeconds = 60.0;

// Processor seconds used so far by this process and its ended children.
double cpuSeconds() {
    const auto seconds = [](int who) {
        rusage usage{};
        ::getrusage(who, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    return seconds(RUSAGE_SELF) + seconds(RUSAGE_CHILDREN);
}

bool makeClip(const QString& path) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    const QString seconds = QString::number(kSeconds);
    p.start(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
            {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", "smptehdbars=s=1280x720:r=30:d=" + seconds, "-loop",
             "1", "-i", QStringLiteral(VORELA_SOURCE_DIR "/tests/fixtures/photos/face_astronaut.png"), "-f", "lavfi",
             "-i", "sine=f=440:d=" + seconds, "-filter_complex",
             "[1:v]format=rgba[f];[0:v][f]overlay=x='20+12*t':y=104:shortest=1,format=yuv420p[v]", "-map", "[v]",
             "-map", "2:a", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-t", seconds, path});
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

EditorProject project(const QString& video, bool censor) {
    EditorProject p;
    p.timeline.tracks = {TimelineTrack(
        timeline_ids::kMainVideoTrack, TimelineTrackType::video, QStringLiteral("VIDEO"),
        {TimelineClip({.id = QStringLiteral("main"), .type = TimelineClipType::video, .name = QStringLiteral("main"),
                       .sourceFile = video, .durationSeconds = kSeconds, .sourceDurationSeconds = kSeconds,
                       .autoFaceCensorEnabled = censor})
             .normalized()})};
    return p;
}

void BM_FaceCensorExport(benchmark::State& state) {
    test::ScopedFakeServices fakes;
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("face 720p.mp4"));
    if (!makeClip(video)) {
        state.SkipWithError("could not generate the clip");
        return;
    }
    ExportSettings settings;
    settings.loadedVideoSeconds = kSeconds;
    settings.sourceAspectRatio = 16.0 / 9.0;
    double censorWall = 0, plainWall = 0, censorCpu = 0, plainCpu = 0;
    for (auto _ : state) {
        for (const bool censor : {false, true}) {
            ExportEnvironment env;
            env.saveTo = dir.filePath(QStringLiteral("saved.mp4"));
            QElapsedTimer timer;
            timer.start();
            const double cpuBefore = cpuSeconds();
            const ExportOutcome outcome = QCoro::waitFor(exportProject(project(video, censor), settings, env));
            (censor ? censorWall : plainWall) += timer.nsecsElapsed() / 1e9;
            (censor ? censorCpu : plainCpu) += cpuSeconds() - cpuBefore;
            if (!outcome.succeeded()) {
                state.SkipWithError("export failed");
                return;
            }
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["censor_s"] = censorWall / n;
    state.counters["plain_s"] = plainWall / n;
    state.counters["censor_cpu_s"] = censorCpu / n;
    state.counters["plain_cpu_s"] = plainCpu / n;
    state.counters["ratio"] = censorWall / plainWall;
    state.counters["x_realtime"] = kSeconds * n / censorWall;
}
BENCHMARK(BM_FaceCensorExport)->Iterations(1)->Unit(benchmark::kSecond);

void BM_FaceCensorPreview(benchmark::State& state) {
    test::ScopedFakeServices fakes;
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("face 720p.mp4"));
    if (!makeClip(video)) {
        state.SkipWithError("could not generate the clip");
        return;
    }
    const VideoEditorFfmpegService ffmpeg;
    double wall = 0;
    for (auto _ : state) {
        VideoCensorRequest request;
        request.input = video;
        request.output = dir.filePath(QStringLiteral("censored.mp4"));
        std::function<QCoro::Task<VideoCensorOutcome>(Job&)> work = [&](Job& job) {
            return censorVideoFile(ffmpeg, request, job);
        };
        QElapsedTimer timer;
        timer.start();
        const auto outcome = QCoro::waitFor(runJob<VideoCensorOutcome>(jobRunner(), {.title = "bench"}, std::move(work)));
        wall += timer.nsecsElapsed() / 1e9;
        if (!outcome || !outcome->succeeded()) {
            state.SkipWithError("censor failed");
            return;
        }
        state.counters["frames_with_faces"] = outcome->facesHidden;
        state.counters["frames"] = outcome->frames;
    }
    state.counters["censor_s"] = wall / double(state.iterations());
    state.counters["x_realtime"] = kSeconds * double(state.iterations()) / wall;
}
BENCHMARK(BM_FaceCensorPreview)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vorela

