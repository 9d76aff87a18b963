#include "media/media_probe_job.h"

#include <QFileInfo>
#include <chrono>
#include <functional>

#include "media/jobs/job_runner.h"
#include "media/video_editor_ffmpeg_service.h"

namespace vorela {

QCoro::Task<ProbedVideo> probeMediaAsJob(QObject* owner, VideoEditorFfmpegService ffmpeg, QString title,
                                         QString file) {
    std::function<QCoro::Task<ProbedVideo>(Job&)> work = [ffmpeg, file](Job& job) -> QCoro::Task<ProbedVideo> {
        job.report(0.0, std::chrono::milliseconds(0), QStringLiteral("Leyendo ") + QFileInfo(file).fileName());
        auto probing = probeVideo(ffmpeg, file, job.cancelToken());
        const ProbedVideo probed = co_await probing;
        job.report(1.0, std::chrono::milliseconds(0), job.progress().status);
        co_return probed;
    };
    auto running = runJob<ProbedVideo>(
        jobRunner(), JobOptions{.title = title, .heavy = false, .owner = owner, .outlivesOwner = false},
        std::move(work));
    const std::optional<ProbedVideo> probed = co_await running;
    co_return probed.value_or(ProbedVideo{});
}

}  // namespace vorela
