#include "modules/video_editor/services/export_job.h"

#include <QDir>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <stdexcept>

#include <qcoro/qcorofuture.h>

#include "core/platform/services.h"
#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/services/export_composition_graph.h"
#include "modules/video_editor/services/export_output.h"
#include "modules/video_editor/services/export_presets.h"
#include "modules/video_editor/services/media_probe.h"
#include "modules/video_editor/services/video_editor_ffmpeg_service.h"
#include "modules/video_editor/services/video_watermark_painter.h"

namespace vorela {
namespace {

QList<VideoWatermarkElement> visibleMarks(const QList<VideoWatermarkElement>& elements) {
    QList<VideoWatermarkElement> marks;
    for (const VideoWatermarkElement& e : elements)
        if (!e.text().trimmed().isEmpty()) marks << e;
    return marks;
}

// Painting and PNG encoding of a canvas-sized picture run on a worker.
QCoro::Task<void> renderOverlayOffThread(QList<VideoWatermarkElement> marks, QString path, QSize canvas) {
    QFuture<QString> rendering = QtConcurrent::run([marks, path, canvas]() -> QString {
        try {
            renderWatermarkOverlayPng(marks, path, QSizeF(canvas));
            return {};
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    });
    const QString error = co_await rendering;
    if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
}

ExportClips exportClips(const EditorRenderPlan& plan) {
    ExportClips clips;
    for (const TimelineClip& clip : plan.mainSequence)
        if (clipHasSourceFile(clip) && clip.enabled()) clips.mainClips << clip;
    for (const EditorRenderVideoLayer& layer : plan.overlayLayers)
        if (clipHasSourceFile(layer.clip) && layer.clip.enabled()) clips.overlayClips << layer.clip;
    for (const TimelineClip& clip : plan.audioClips) {
        if (clipHasSourceFile(clip) && clip.enabled() && clip.type() != TimelineClipType::originalAudio)
            clips.addedAudioClips << clip;
    }
    return clips;
}

}  // namespace

QCoro::Task<std::optional<ExportJob>> prepareExportJob(EditorProject project, ExportSettings settings,
                                                       const VideoEditorFfmpegService& ffmpeg, QString workFolder,
                                                       std::function<bool()> stillOpen, CancelToken cancel) {
    const EditorRenderPlan plan = EditorRenderEngine::plan(project, settings.loadedVideoSeconds);
    const ExportClips clips = exportClips(plan);
    const ExportPreset& preset = exportPreset(settings.preset);

    ExportJob job;
    for (const QList<TimelineClip>* list : {&clips.mainClips, &clips.overlayClips})
        for (const TimelineClip& clip : *list)
            if (clip.autoFaceCensorEnabled()) job.autoCensorClips << clip;

    const QDir temp(workFolder);
    const qint64 millis = services().clock->millisecondsSinceEpoch();
    job.finalPath = temp.filePath(exportWorkFileName(preset.name, millis));
    job.outputPath = job.autoCensorClips.isEmpty() ? job.finalPath
                                                   : temp.filePath(compositionWorkFileName(preset.name, millis));
    job.canvas = exportCanvasSize(preset.targetHeight, project.social.committedSocialFormat, settings.sourceAspectRatio);
    job.durationSeconds = plan.durationSeconds;

    // Watermark images at canvas size: the project's, then one per clip.
    std::optional<QString> projectImage;
    const QList<VideoWatermarkElement> projectMarks = visibleMarks(plan.projectWatermarks);
    if (!projectMarks.isEmpty()) {
        projectImage = temp.filePath(projectWatermarkFileName(services().clock->microsecondsSinceEpoch()));
        auto rendering = renderOverlayOffThread(projectMarks, *projectImage, job.canvas);
        co_await rendering;
        if (!stillOpen()) co_return std::nullopt;
    }
    QList<std::pair<TimelineClip, QString>> clipImages;
    for (const EditorRenderWatermarkLayer& layer : plan.watermarkLayers) {
        const QList<VideoWatermarkElement> marks = visibleMarks(layer.watermarks);
        if (marks.isEmpty()) continue;
        const QString image =
            temp.filePath(clipWatermarkFileName(layer.clip.id(), services().clock->microsecondsSinceEpoch()));
        auto rendering = renderOverlayOffThread(marks, image, job.canvas);
        co_await rendering;
        if (!stillOpen()) co_return std::nullopt;
        clipImages.append({layer.clip, image});
    }

    // Inputs: main clips, overlay clips, added audio, then the still images.
    QStringList command = {QStringLiteral("-y")};
    QList<TimelineClip> everyClip = clips.mainClips + clips.overlayClips + clips.addedAudioClips;
    for (const TimelineClip& clip : everyClip) command << QStringLiteral("-i") << q(*clip.sourceFile());
    int nextInput = static_cast<int>(everyClip.size());
    QList<ClipWatermarkInput> clipWatermarkInputs;
    for (const auto& [clip, image] : clipImages) {
        command << QStringLiteral("-loop") << QStringLiteral("1") << QStringLiteral("-i") << q(image);
        clipWatermarkInputs << ClipWatermarkInput{clip, nextInput++};
    }
    std::optional<int> projectWatermarkInput;
    if (projectImage) {
        command << QStringLiteral("-loop") << QStringLiteral("1") << QStringLiteral("-i") << q(*projectImage);
        projectWatermarkInput = nextInput++;
    }

    QList<bool> hasAudio;
    for (const TimelineClip& clip : everyClip) {
        auto probing = fileHasAudioStream(ffmpeg, *clip.sourceFile(), cancel);
        const bool sound = co_await probing;
        hasAudio << sound;
        if (!stillOpen()) co_return std::nullopt;
    }

    VideoLayersFilterInput video;
    video.mainClips = clips.mainClips;
    video.overlayClips = clips.overlayClips;
    video.censorEntries = clipCensorEntries(clips.mainClips, clips.overlayClips);
    video.clipWatermarkInputs = clipWatermarkInputs;
    video.projectWatermarkInput = projectWatermarkInput;
    video.width = job.canvas.width();
    video.height = job.canvas.height();
    video.durationSeconds = job.durationSeconds;
    video.socialFormat = project.social.committedSocialFormat;

    ProjectAudioFilterInput audio;
    audio.mainClips = clips.mainClips;
    audio.overlayClips = clips.overlayClips;
    audio.addedAudioClips = clips.addedAudioClips;
    audio.firstAddedAudioInput = static_cast<int>(clips.mainClips.size() + clips.overlayClips.size());
    audio.hasAudio = hasAudio;
    audio.videoVolume = project.audio.videoVolume;
    audio.durationSeconds = job.durationSeconds;

    const QString graph = buildVideoLayersFilter(video) + u';' + buildProjectAudioFilter(audio);
    command << QStringLiteral("-filter_complex") << q(graph) << QStringLiteral("-map") << QStringLiteral("[vout]")
            << QStringLiteral("-map") << QStringLiteral("[aout]") << finalExportEncodingArgs(preset.name)
            << QStringLiteral("-t") << formatSeconds(job.durationSeconds) << q(job.outputPath);
    job.command = command.join(u' ');
    co_return job;
}

}  // namespace vorela
