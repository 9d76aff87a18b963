// The main video's preview proxy: a main video larger than 1280×720 or
// coded as HEVC plays in the preview from a light H.264 copy (at most
// 1280×720, 30 fps) made as a job of the session, with its progress in the
// status line. The project, and so the export, keeps the original; the copy
// goes when the main video changes, with a new project or with the session.

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "core/platform/debug_log.h"
#include "core/platform/video_player.h"
#include "media/jobs/job_runner.h"
#include "media/media_probe.h"
#include "modules/video_editor/services/timeline_media.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

void EditorSession::dropMainProxy() {
    if (!mainProxyFile_.isEmpty()) QFile::remove(mainProxyFile_);
    mainProxyFile_.clear();
    mainProxySource_.clear();
}

QCoro::Task<> EditorSession::prepareMainVideoProxy(QString file) {
    QPointer<EditorSession> self(this);
    const int generation = projectGeneration_;
    const auto current = [&] { return self && generation == projectGeneration_ && state_.video.activeVideo() == file; };
    QString proxy;
    if (mainProxySource_ == file && QFileInfo(mainProxyFile_).isFile()) {
        proxy = mainProxyFile_;  // the same video opened again: its copy is made
    } else {
        auto probing = probeVideo(ffmpeg_, file);
        const ProbedVideo probed = co_await probing;
        if (!current() || !probed.picture || !needsMainPreviewProxy(probed.picture->codedSize, probed.picture->codec))
            co_return;
        const double duration = probed.durationSeconds.value_or(state_.video.durationSeconds);
        std::function<QCoro::Task<std::optional<QString>>(Job&)> work = [ffmpeg = ffmpeg_, file, duration](Job& job) {
            FfmpegProgressCallback progress = [&job](double fraction, std::chrono::milliseconds processed) {
                job.report(fraction, processed, QString());
            };
            return createSecondaryVideoPreviewProxy(ffmpeg, file, job.cancelToken(), duration, std::move(progress));
        };
        const auto started = [this, self](const std::shared_ptr<Job>& job) {
            setStatus(QStringLiteral("Preparando vista previa ligera · 0 %"));
            connect(job.get(), &Job::progressChanged, this, [this, self, weak = std::weak_ptr<Job>(job)] {
                const std::shared_ptr<Job> running = weak.lock();
                if (!self || !running || !running->progress().fraction) return;
                setStatus(QStringLiteral("Preparando vista previa ligera · %1 %")
                              .arg(std::clamp(int(std::lround(*running->progress().fraction * 100)), 0, 100)));
            });
        };
        auto making = runJob<std::optional<QString>>(
            jobRunner(),
            JobOptions{.title = QStringLiteral("Vista previa ligera"), .heavy = true, .owner = this, .outlivesOwner = false},
            std::move(work), started);
        const std::optional<std::optional<QString>> finished = co_await making;
        const std::optional<QString> made = finished.value_or(std::nullopt);
        if (!current()) {
            if (made) QFile::remove(*made);
            co_return;
        }
        if (!made) {
            setStatus(QStringLiteral("Vista previa usando el archivo original."));
            co_return;
        }
        dropMainProxy();
        mainProxyFile_ = *made;
        mainProxySource_ = file;
        proxy = *made;
    }
    VideoPlayer* opened = makePlayer();
    if (!opened) co_return;  // headless: nothing plays it
    QPointer<VideoPlayer> player(opened);
    player->open(proxy);
    auto initializing = player->initialize();
    const bool ready = co_await initializing;
    if (!self) co_return;
    QPointer<VideoPlayer> original = state_.media.controller;
    if (!current() || !player || !ready || mainPlayerPath_ != file || !original || !original->isInitialized()) {
        if (!ready) debugLog(QStringLiteral("No pude activar el proxy en segundo plano: el proxy no abrió"));
        retirePlayer(player);
        co_return;
    }
    // The proxy takes the original's place where it stands.
    player->setLooping(false);
    player->seekMs(original->positionMs());
    player->setVolume(std::clamp(effectiveAudioSettings().videoVolume, 0.0, 1.0));
    if (original->isPlaying()) player->play();
    else player->pause();
    retirePlayer(original);
    state_.media.controller = player;
    state_.ui.status = QStringLiteral("Vista previa optimizada lista.");
    emit changed();
}

}  // namespace vorela
