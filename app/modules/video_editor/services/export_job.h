#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "media/jobs/cancel_token.h"
#include "media/hardware_h264_encoder.h"
#include "media/media_probe_batch.h"
#include "modules/video_editor/models/editor_project.h"
#include "modules/video_editor/models/timeline_clip.h"
#include "modules/video_editor/services/export_composition_graph.h"

namespace vorela {

class VideoEditorFfmpegService;

// What the caller knows about the loaded main video and what it chose.
struct ExportSettings {
    QString preset = QStringLiteral("HD");
    double loadedVideoSeconds = 1;                // the main player's length (1 when none)
    std::optional<double> sourceAspectRatio;      // the main player's picture aspect
    ExportGraphForm graphForm = ExportGraphForm::fast();  // reference(): the graph as designed, for comparison
    // What earlier probes learned of the media (kept by the editor); none:
    // every file is probed.
    std::shared_ptr<MediaProbeCache> probeCache;
    // Encodes the export with this encoder instead of libx264 (not the
    // composition a censor pass reads).
    std::optional<HardwareH264Encoder> hardwareEncoder;
};

// The one FFmpeg run of an export, ready to start.
struct ExportJob {
    QStringList arguments;    // FFmpeg's arguments, each exactly as handed to it
    QString outputPath;       // what the run writes
    QString finalPath;        // the export file (differs when a censor pass follows)
    QSize canvas;
    double durationSeconds = 0;
    QList<TimelineClip> autoCensorClips;  // main and overlay clips asking for automatic face censor
};

// The clips an export reads, from the render plan.
struct ExportClips {
    QList<TimelineClip> mainClips;
    QList<TimelineClip> overlayClips;
    QList<TimelineClip> addedAudioClips;
};

// Checks that every input is a local regular file, probes each distinct
// file once for its length and sound (several side by side, none that the
// cache knows unchanged), cuts clip windows that reach past their file's end,
// renders the watermark images and builds the command; every input is
// handed as "file:" with only the file protocol allowed. Every file it
// writes (images, composition, export) is inside workFolder, a private
// folder that the caller removes. Returns none when stillOpen() turned false
// meanwhile. A graph too long for a command line goes in a script file
// ("-filter_complex_script"). Throws on errors, with a Spanish message (a
// clip whose file is not a local regular file, named; FFmpeg missing;
// watermark image or graph script not written).
QCoro::Task<std::optional<ExportJob>> prepareExportJob(EditorProject project, ExportSettings settings,
                                                       const VideoEditorFfmpegService& ffmpeg, QString workFolder,
                                                       std::function<bool()> stillOpen, CancelToken cancel = {});

}  // namespace vorela
