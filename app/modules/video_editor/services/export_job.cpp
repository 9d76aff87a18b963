/*
 * Turns a project and its export settings into one FFmpeg command, with its output paths, canvas
 * and length. prepareExportJob checks and probes the files, cuts the clips to the media found,
 * plans again, paints the watermark images and then assembles inputs, graph and encoding
 * arguments. The order in which inputs are appended to the command is the numbering that the graph
 * builders rely on, so the two can only change together. A stop noticed after a wait gives no job,
 * while a file that can't be used or written throws.
 */
#include "modules/video_editor/services/export_job.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include <qcoro/qcorofuture.h>

#include "core/platform/services.h"
#include "media/jobs/job_runner.h"
#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/services/export_composition_graph.h"
#include "modules/video_editor/services/export_output.h"
#include "modules/video_editor/services/export_presets.h"
#include "media/ffmpeg_input.h"
#include "media/media_probe.h"
#include "media/video_editor_ffmpeg_service.h"
#include "modules/video_editor/services/video_watermark_painter.h"

namespace vorela {
namespace {

// Windows takes command lines of at most 32,767 characters; a project of
// a few dozen clips with sound writes a longer graph. Such a graph goes to
// FFmpeg in a script file in the work folder instead.
constexpr qsizetype kSafeCommandLineCharacters = 30000;

// before must already hold every input, as its length counts towards the limit. Forty arguments of
// 50 characters add 40 × 53 = 2,120: with 1,024 and a graph of 28,000 that makes 31,144, so the
// graph goes to the script, while a graph of 20,000 stays on the command line.
QStringList filterGraphArguments(const QStringList& before, const QString& graph, const QString& scriptPath) {
    qsizetype length = graph.size() + 1024;  // the program, the encoding arguments and the output
    for (const QString& argument : before) length += argument.size() + 3;
    if (length <= kSafeCommandLineCharacters) return {QStringLiteral("-filter_complex"), graph};
    QSaveFile script(scriptPath);
    // QSaveFile puts the file in place only at commit(), so FFmpeg is never given a half-written
    // script.
    if (!script.open(QIODevice::WriteOnly) || script.write(graph.toUtf8()) < 0 || !script.commit())
        throw std::runtime_error("No se pudo escribir el archivo de filtros de la exportación.");
    return {QStringLiteral("-filter_complex_script"), scriptPath};
}

// A text of nothing but spaces counts as empty. Callers take an empty list to mean no image at
// all, and so no FFmpeg input.
QList<VideoWatermarkElement> visibleMarks(const QList<VideoWatermarkElement>& elements) {
    QList<VideoWatermarkElement> marks;
    for (const VideoWatermarkElement& e : elements)
        if (!e.text().trimmed().isEmpty()) marks << e;
    return marks;
}

// Painting and PNG encoding of a canvas-sized picture run on a worker.
QCoro::Task<void> renderOverlayOffThread(QList<VideoWatermarkElement> marks, QString path, QSize canvas) {
    // Everything is captured by value, since the worker runs while the coroutine is suspended. An
    // exception is carried back as its text, with an empty string for success, and thrown again on
    // the awaiting side.
    QFuture<QString> rendering = QtConcurrent::run(jobRunner().threads(), [marks, path, canvas]() -> QString {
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

// Keeps enabled clips that have a file; later code dereferences sourceFile() on the strength of
// this filter. Original-audio clips are left out of the added audio because the sound graph
// already takes the sound of main and overlay clips from their own inputs.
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

// Throws, naming the first clip whose file FFmpeg may not be handed.
void requireLocalFiles(const ExportClips& clips) {
    for (const TimelineClip& clip : clips.mainClips + clips.overlayClips + clips.addedAudioClips) {
        // A clip without a name is called by its id in the message, so the text still points to
        // one clip.
        const QString problem = localMediaFileProblem(*clip.sourceFile());
        if (problem.isEmpty()) continue;
        throw std::runtime_error(QStringLiteral("el clip «%1» no se puede usar: %2")
                                     .arg(clip.name().isEmpty() ? clip.id() : clip.name(), problem)
                                     .toStdString());
    }
}

// A clip never reads past the end of its media: a window set beyond it (a
// trim start of hours into a short file) would have FFmpeg produce black
// for as long. The source length becomes the probed one when shorter, and
// normalising cuts trim and duration to it.
void clampClipsToMedia(EditorProject& project, const QHash<QString, ProbedExportInput>& probed) {
    QList<TimelineTrack> tracks;
    for (const TimelineTrack& track : project.timeline.tracks) {
        QList<TimelineClip> clips;
        for (const TimelineClip& clip : track.clips()) {
            const auto media = clip.sourceFile() ? probed.value(*clip.sourceFile()).durationSeconds : std::nullopt;
            // The length is only ever shortened: a clip that claims 30 s of a 12 s file gets 12,
            // one that claims 8 s keeps 8. A clip whose file has no known length passes through
            // unchanged.
            if (media && *media >= 0 && clip.effectiveSourceDuration() > *media)
                clips << clip.copyWith({.sourceDurationSeconds = *media}).normalized();
            else
                clips << clip;
        }
        tracks << TimelineTrack(track.id(), track.type(), track.label(), clips, track.muted());
    }
    project.timeline.tracks = tracks;
}

// The size of the frames FFmpeg decodes: the stored size, turned when the
// file asks to be shown turned (same area, the shown aspect).
QSize decodedPictureSize(const ProbedVideoPicture& picture) {
    const QSize coded = picture.codedSize;
    if (coded.isEmpty() || picture.displayAspect <= 0) return coded;
    // Solves width × height = stored area with width = height × aspect. A stored 1920×1080 shown
    // at 9:16 gives √(2,073,600 ÷ 0.5625) = 1920 high and 1080 wide.
    const double height = std::sqrt(double(coded.width()) * coded.height() / picture.displayAspect);
    return QSize(std::max(1, int(std::lround(height * picture.displayAspect))), std::max(1, int(std::lround(height))));
}

}  // namespace

// Gives none only when stillOpen has turned false after one of the waits. The caller may run it
// again for the same project with other settings, so each call builds its command from nothing.
QCoro::Task<std::optional<ExportJob>> prepareExportJob(EditorProject project, ExportSettings settings,
                                                       const VideoEditorFfmpegService& ffmpeg, QString workFolder,
                                                       std::function<bool()> stillOpen, CancelToken cancel) {
    // Every input is a file of this computer (never an FFmpeg protocol),
    // probed once for its length and sound.
    QHash<QString, ProbedExportInput> probed;
    {
        // This first plan serves only to name the files. Its clips go out of scope with the block
        // because their trims may still reach past the media. Files are checked before the probe,
        // so a refused one is never opened.
        const ExportClips named = exportClips(EditorRenderEngine::plan(project, settings.loadedVideoSeconds));
        requireLocalFiles(named);
        QStringList files;
        for (const TimelineClip& clip : named.mainClips + named.overlayClips + named.addedAudioClips)
            files << *clip.sourceFile();
        auto probing = probeExportInputs(ffmpeg, files, cancel, settings.probeCache.get());
        probed = co_await probing;
        if (!stillOpen()) co_return std::nullopt;
    }
    // Must come before the second plan: the layers and the total length used from here on are then
    // those of the shortened clips.
    clampClipsToMedia(project, probed);
    const EditorRenderPlan plan = EditorRenderEngine::plan(project, settings.loadedVideoSeconds);
    const ExportClips clips = exportClips(plan);
    const ExportPreset& preset = exportPreset(settings.preset);

    ExportJob job;
    // Whether this list is empty decides three things below: which path FFmpeg writes to, whether
    // a hardware encoder is used, and which encoding arguments apply.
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
    // Clips with only blank marks are skipped, so the image list can be shorter than the list of
    // layers. Each image is stored with its clip for that reason, not matched by position.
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
    // Seeking inputs open each file at its clip's window; the graph then
    // sees clips with nothing to trim.
    const ExportGraphForm& form = settings.graphForm;
    // With clips to censor, this run only writes the composition, which has encoding arguments of
    // its own, so the hardware encoder stays out of the command.
    const std::optional<HardwareH264Encoder> hardware =
        job.autoCensorClips.isEmpty() ? settings.hardwareEncoder : std::nullopt;
    // Lets FFmpeg overwrite an existing output without stopping to ask.
    QStringList command = {QStringLiteral("-y")};
    if (hardware) command << hardware->deviceOptions;
    // A clip's position in this list is its FFmpeg input number. Two clips from the same file are
    // two inputs, each with its own window.
    QList<TimelineClip> everyClip = clips.mainClips + clips.overlayClips + clips.addedAudioClips;
    for (const TimelineClip& clip : everyClip)
        command << (form.inputSeeking ? clipWindowInputOptions(clip) : QStringList()) << ffmpegFileInput(*clip.sourceFile());
    // Must go together with the window options above. If a clip trimmed at 5 s were opened there
    // but still passed with its trim, the graph would cut 5 s more and start at 10. The list is
    // taken by value, so clips keeps the real trims.
    const auto asGraphSees = [&form](QList<TimelineClip> list) {
        if (form.inputSeeking)
            for (TimelineClip& clip : list) clip = seekedClip(clip);
        return list;
    };
    // Images are numbered on from the clips: with four clips as inputs 0 to 3, two clip images
    // become 4 and 5 and the project's image 6.
    int nextInput = static_cast<int>(everyClip.size());
    QList<ClipWatermarkInput> clipWatermarkInputs;
    for (const auto& [clip, image] : clipImages) {
        // Repeats the still picture for as long as it is read. Such an input has no end of its
        // own; the -t before the output path bounds the length.
        command << QStringLiteral("-loop") << QStringLiteral("1") << ffmpegFileInput(image);
        clipWatermarkInputs << ClipWatermarkInput{clip, nextInput++};
    }
    std::optional<int> projectWatermarkInput;
    // The project's image was painted first but is added last, after the clip images, because the
    // graph expects that order.
    if (projectImage) {
        command << QStringLiteral("-loop") << QStringLiteral("1") << ffmpegFileInput(*projectImage);
        projectWatermarkInput = nextInput++;
    }

    QList<bool> hasAudio;
    // One entry for each clip input, in the same order, because the sound graph looks the answer
    // up by position.
    for (const TimelineClip& clip : everyClip) hasAudio << probed.value(*clip.sourceFile()).hasAudio;

    VideoLayersFilterInput video;
    video.mainClips = asGraphSees(clips.mainClips);
    video.overlayClips = asGraphSees(clips.overlayClips);
    for (auto input = probed.cbegin(); input != probed.cend(); ++input)
        if (input->picture) video.pictureSizes.insert(input.key(), decodedPictureSize(*input->picture));
    video.clipWatermarkInputs = clipWatermarkInputs;
    video.projectWatermarkInput = projectWatermarkInput;
    video.width = job.canvas.width();
    video.height = job.canvas.height();
    video.durationSeconds = job.durationSeconds;
    video.socialFormat = project.social.committedSocialFormat;

    ProjectAudioFilterInput audio;
    audio.mainClips = asGraphSees(clips.mainClips);
    audio.overlayClips = asGraphSees(clips.overlayClips);
    audio.addedAudioClips = asGraphSees(clips.addedAudioClips);
    // Added audio follows the picture clips: with two main clips and one overlay its first input
    // is 3.
    audio.firstAddedAudioInput = static_cast<int>(clips.mainClips.size() + clips.overlayClips.size());
    audio.hasAudio = hasAudio;
    audio.videoVolume = project.audio.videoVolume;
    audio.durationSeconds = job.durationSeconds;

    QString picture = buildVideoLayersFilter(video, form);
    // The upload step goes in just before the closing label, so that [vout] names the uploaded
    // frames. It is inserted as it stands and has to bring any separator it needs. This is done
    // before the sound graph is joined on, while [vout] still ends the text.
    if (hardware) picture.insert(picture.lastIndexOf(QLatin1String("[vout]")), hardware->upload);
    const QString graph = picture + u';' + buildProjectAudioFilter(audio, form);
    // Called once all inputs are in the command, so that their length is measured; what follows is
    // covered by the allowance in filterGraphArguments.
    command << filterGraphArguments(command, graph, temp.filePath(QStringLiteral("filtros.txt")))
            << QStringLiteral("-map") << QStringLiteral("[vout]")
            << QStringLiteral("-map") << QStringLiteral("[aout]")
            << (!job.autoCensorClips.isEmpty() ? compositionEncodingArgs()
                : hardware                     ? hardwareExportEncodingArgs(preset.name, *hardware)
                                               : finalExportEncodingArgs(preset.name))
            << QStringLiteral("-t") << formatSeconds(job.durationSeconds) << job.outputPath;
    job.arguments = command;
    co_return job;
}

}  // namespace vorela
