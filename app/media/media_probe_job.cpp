/*
 * Runs FFmpeg probes as light jobs on the shared runner, tied to an owner. One function awaits its
 * job and hands the result to the caller; the other returns the job handle and leaves its answers
 * in the shared cache. Both work closures hold copies of the service and file names, so they don't
 * depend on the caller's arguments.
 */
#include "media/media_probe_job.h"

#include <QFileInfo>
#include <chrono>
#include <functional>

#include "media/jobs/job_runner.h"
#include "media/media_probe_batch.h"
#include "media/video_editor_ffmpeg_service.h"

namespace vorela {

QCoro::Task<ProbedVideo> probeMediaAsJob(QObject* owner, VideoEditorFfmpegService ffmpeg, QString title,
                                         QString file) {
    std::function<QCoro::Task<ProbedVideo>(Job&)> work = [ffmpeg, file](Job& job) -> QCoro::Task<ProbedVideo> {
        job.report(0.0, std::chrono::milliseconds(0), QStringLiteral("Leyendo ") + QFileInfo(file).fileName());
        auto probing = probeVideo(ffmpeg, file, job.cancelToken());
        const ProbedVideo probed = co_await probing;
        // Passes the current status back in, so the file name stays on show at completion.
        job.report(1.0, std::chrono::milliseconds(0), job.progress().status);
        co_return probed;
    };
    auto running = runJob<ProbedVideo>(
        jobRunner(), JobOptions{.title = title, .heavy = false, .owner = owner, .outlivesOwner = false},
        std::move(work));
    const std::optional<ProbedVideo> probed = co_await running;
    // A job without a result becomes a ProbedVideo with neither duration nor picture.
    co_return probed.value_or(ProbedVideo{});
}

std::shared_ptr<Job> probeIntoCacheAsJob(QObject* owner, VideoEditorFfmpegService ffmpeg,
                                         std::shared_ptr<MediaProbeCache> cache, QStringList files) {
    if (!cache) return nullptr;
    // Five paths, one repeated and two already cached, leave two here, and the status reads
    // "Leyendo 2 archivos".
    files = cache->unknownFiles(files);
    if (files.isEmpty()) return nullptr;
    JobRunner::Work work = [ffmpeg, cache, files](Job& job) -> QCoro::Task<void> {
        job.report(std::nullopt, std::chrono::milliseconds(0),
                   files.size() == 1 ? QStringLiteral("Leyendo ") + QFileInfo(files.first()).fileName()
                                     : QStringLiteral("Leyendo %1 archivos").arg(files.size()));
        // The returned answers are dropped because probeExportInputs stores them itself; the
        // captured shared_ptr keeps the cache alive behind this raw pointer.
        auto probing = probeExportInputs(ffmpeg, files, job.cancelToken(), cache.get());
        co_await probing;
    };
    return jobRunner().start(
        JobOptions{.title = QStringLiteral("Leyendo medios"), .heavy = false, .owner = owner, .outlivesOwner = false},
        std::move(work));
}

}  // namespace vorela
