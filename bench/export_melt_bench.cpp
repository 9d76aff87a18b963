// Our export against melt (the MLT engine behind the best-known open-source
// editors) rendering the same edit with the same x264/AAC settings, and
// against the identical FFmpeg command run by hand.
//
//   vorela_bench --benchmark_filter=ExportAgainstMelt
//
// The edit: 16 s at HD, two trimmed 720p main clips (2–10 s of a 12 s file,
// then 12–20 s of a 20 s file), an overlay from 2 to 6 s (38 % wide,
// centred at 0.78/0.72), music at 44.1 kHz with 1 s fades. Each round runs
// every contender once, in turn; the counters are medians over the rounds:
// wall seconds, CPU seconds (this process and its children), and ratios of
// ours to melt and to the hand-run command. Our export runs as in the
// editor, whose media was read when it entered the project: its probe
// cache knows the files. "reference" (second argument 1) is our export
// with the composition graph as designed (no input seeking, RGBA canvas,
// sound through 44.1 kHz), for comparison. The first argument is the
// number of rounds. Without melt on the PATH the melt counters are left
// out.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <qcoro/qcorotask.h>

#include "media/media_probe_batch.h"
#include "media/video_editor_ffmpeg_service.h"
#include "process_cpu.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/services/export_flow.h"
#include "modules/video_editor/services/export_job.h"

namespace vorela {
namespace {

bool runQuietly(const QString& program, const QStringList& args) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool makeMedia(const QString& ffmpeg, const QString& path, const QString& picture, int hz, double seconds) {
    QStringList args = {"-nostdin", "-y"};
    if (!picture.isEmpty()) args << "-f" << "lavfi" << "-i" << picture + "=s=1280x720:r=30";
    args << "-f" << "lavfi" << "-i" << QStringLiteral("sine=f=%1:sample_rate=%2").arg(picture.isEmpty() ? 330 : 440).arg(hz)
         << "-t" << QString::number(seconds) << "-ac" << "2";
    if (!picture.isEmpty()) args << "-c:v" << "libx264" << "-preset" << "veryfast" << "-crf" << "23" << "-pix_fmt" << "yuv420p";
    args << "-c:a" << "aac" << path;
    return runQuietly(ffmpeg, args);
}

struct BenchMedia {
    QString first, second, layer, music;
};

TimelineClip clip(const QString& id, TimelineClipType type, const QString& file, double start, double duration,
                  double source, double trim) {
    return TimelineClip({.id = id, .type = type, .name = id, .sourceFile = file, .startSeconds = start,
                         .durationSeconds = duration, .sourceDurationSeconds = source, .trimStartSeconds = trim})
        .normalized();
}

EditorProject benchProject(const BenchMedia& m) {
    EditorProject p;
    p.timeline.tracks = {
        TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, "VIDEO",
                      {clip("m1", TimelineClipType::video, m.first, 0, 8, 12, 2),
                       clip("m2", TimelineClipType::video, m.second, 8, 8, 20, 12)}),
        TimelineTrack("video-overlay-1", TimelineTrackType::video, "CAPA 1",
                      {clip("o1", TimelineClipType::video, m.layer, 2, 4, 6, 0)
                           .copyWith({.positionX = 0.78, .positionY = 0.72, .scale = 0.38})}),
        TimelineTrack(timeline_ids::kMusicTrack, TimelineTrackType::audio, "AUDIO AGREGADO",
                      {clip("s1", TimelineClipType::music, m.music, 0, 16, 16, 0)
                           .copyWith({.fadeInSeconds = 1, .fadeOutSeconds = 1,
                                      .audioEffects = QStringList{"fadeIn", "fadeOut"}})}),
    };
    return p;
}

// The same edit for melt: the overlay 486 px wide (38 % of 1280), its
// centre at 0.78/0.72 of the canvas; the music faded in and out over 30
// frames; every track's sound summed.
QString meltProject(const BenchMedia& m) {
    return QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<mlt LC_NUMERIC="C">
  <profile width="1280" height="720" progressive="1" sample_aspect_num="1" sample_aspect_den="1"
           display_aspect_num="16" display_aspect_den="9" frame_rate_num="30" frame_rate_den="1" colorspace="601"/>
  <producer id="a"><property name="resource">%1</property></producer>
  <producer id="b"><property name="resource">%2</property></producer>
  <producer id="c"><property name="resource">%3</property></producer>
  <producer id="m"><property name="resource">%4</property></producer>
  <playlist id="main"><entry producer="a" in="60" out="299"/><entry producer="b" in="360" out="599"/></playlist>
  <playlist id="over"><blank length="60"/><entry producer="c" in="0" out="119"/></playlist>
  <playlist id="music">
    <entry producer="m" in="0" out="479">
      <filter mlt_service="volume"><property name="level">0=-70;30=0;449=0;479=-70</property></filter>
    </entry>
  </playlist>
  <tractor>
    <multitrack><track producer="main"/><track producer="over"/><track producer="music" hide="video"/></multitrack>
    <transition mlt_service="affine" in="60" out="179"><property name="a_track">0</property>
      <property name="b_track">1</property><property name="rect">755 381 486 274 1</property>
      <property name="distort">0</property></transition>
    <transition mlt_service="mix"><property name="a_track">0</property><property name="b_track">1</property>
      <property name="always_active">1</property><property name="sum">1</property></transition>
    <transition mlt_service="mix"><property name="a_track">0</property><property name="b_track">2</property>
      <property name="always_active">1</property><property name="sum">1</property></transition>
  </tractor>
</mlt>
)")
        .arg(m.first.toHtmlEscaped(), m.second.toHtmlEscaped(), m.layer.toHtmlEscaped(), m.music.toHtmlEscaped());
}

// melt's avformat consumer with our HD arguments (libx264 fast, crf 20,
// 5M/10M, GOP 60, 2 B-frames, 3 refs, High, AAC 192k 48 kHz stereo, fast
// start); real_time=-2: two rendering threads, never dropping a frame.
QStringList meltArguments(const QString& project, const QString& output) {
    return {project, "-consumer", "avformat:" + output, "vcodec=libx264", "preset=fast", "crf=20", "maxrate=5M",
            "bufsize=10M", "r=30", "g=60", "keyint_min=30", "bf=2", "refs=3", "pix_fmt=yuv420p", "vprofile=high",
            "level=41", "acodec=aac", "ab=192k", "ar=48000", "channels=2", "movflags=+faststart", "real_time=-2"};
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

void BM_ExportAgainstMelt(benchmark::State& state) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    const QString melt = QStandardPaths::findExecutable(QStringLiteral("melt"));
    QTemporaryDir dir;
    const BenchMedia media{dir.filePath("primero.mp4"), dir.filePath("segundo.mp4"), dir.filePath("capa.mp4"),
                           dir.filePath("musica.m4a")};
    if (!makeMedia(ffmpeg, media.first, "testsrc2", 48000, 12) || !makeMedia(ffmpeg, media.second, "mandelbrot", 48000, 20) ||
        !makeMedia(ffmpeg, media.layer, "smptebars", 48000, 6) || !makeMedia(ffmpeg, media.music, {}, 44100, 16)) {
        state.SkipWithError("could not make the source media");
        return;
    }
    const QString mltFile = dir.filePath("edit.mlt");
    {
        QFile f(mltFile);
        if (!f.open(QIODevice::WriteOnly) || f.write(meltProject(media).toUtf8()) < 0) {
            state.SkipWithError("could not write the melt project");
            return;
        }
    }
    const EditorProject project = benchProject(media);
    const VideoEditorFfmpegService service;
    const int rounds = static_cast<int>(state.range(0));
    ExportSettings settings{.preset = "HD", .loadedVideoSeconds = 12, .sourceAspectRatio = 16.0 / 9};
    ExportSettings referenceSettings = settings;
    settings.probeCache = std::make_shared<MediaProbeCache>();
    referenceSettings.graphForm = ExportGraphForm::reference();
    const auto handJob = QCoro::waitFor(prepareExportJob(project, settings, service, dir.path(), [] { return true; }));
    if (!handJob) {
        state.SkipWithError("no export job");
        return;
    }

    auto ours = [&](const ExportSettings& s) {
        ExportEnvironment env;
        env.ffmpeg = &service;
        env.saveTo = dir.filePath("ours.mp4");
        return QCoro::waitFor(exportProject(project, s, env)).succeeded();
    };
    std::map<QString, std::function<bool()>> contenders = {
        {"ours", [&] { return ours(settings); }},
        {"hand", [&] { return runQuietly(ffmpeg, VideoEditorFfmpegService::processArguments(handJob->arguments)); }},
    };
    if (state.range(1) != 0) contenders["reference"] = [&] { return ours(referenceSettings); };
    if (!melt.isEmpty()) contenders["melt"] = [&] { return runQuietly(melt, meltArguments(mltFile, dir.filePath("melt.mp4"))); };

    std::map<QString, QList<double>> wall, cpu;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            for (const auto& [name, run] : contenders) {
                QElapsedTimer timer;
                const double cpuBefore = processAndChildrenCpuSeconds();
                timer.start();
                if (!run()) {
                    state.SkipWithError(qPrintable(name + " failed"));
                    return;
                }
                wall[name] << timer.nsecsElapsed() / 1e9;
                cpu[name] << processAndChildrenCpuSeconds() - cpuBefore;
            }
        }
    }
    for (const auto& [name, run] : contenders) {
        state.counters[(name + "_s").toStdString()] = median(wall[name]);
        state.counters[(name + "_cpu_s").toStdString()] = median(cpu[name]);
    }
    auto ratio = [&](const QString& a, const QString& b, std::map<QString, QList<double>>& values) {
        return median(values[a]) / std::max(1e-9, median(values[b]));
    };
    state.counters["ours/hand"] = ratio("ours", "hand", wall);
    state.counters["ours/hand_cpu"] = ratio("ours", "hand", cpu);
    if (contenders.contains("reference")) state.counters["ours/reference"] = ratio("ours", "reference", wall);
    if (!melt.isEmpty()) {
        state.counters["ours/melt"] = ratio("ours", "melt", wall);
        state.counters["ours/melt_cpu"] = ratio("ours", "melt", cpu);
        if (contenders.contains("reference")) state.counters["reference/melt"] = ratio("reference", "melt", wall);
    }
}
BENCHMARK(BM_ExportAgainstMelt)->ArgNames({"rounds", "reference"})->Args({5, 0})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace vorela
