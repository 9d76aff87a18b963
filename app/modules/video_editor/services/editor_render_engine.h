#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "modules/video_editor/models/editor_project.h"
#include "modules/video_editor/models/manual_censor_area.h"
#include "modules/video_editor/models/timeline_clip.h"
#include "modules/video_editor/models/video_watermark_element.h"

namespace vorela {

// One overlay picture layer: the track it sits on and its normalised clip.
struct EditorRenderVideoLayer {
    QString trackId;
    TimelineClip clip;
};

// A video clip that carries its own watermarks.
struct EditorRenderWatermarkLayer {
    TimelineClip clip;
    QList<VideoWatermarkElement> watermarks;
};

// What the preview shows at one moment.
struct EditorRenderSnapshot {
    std::optional<TimelineClip> mainClip;
    QList<EditorRenderVideoLayer> layers;
};

// Everything the export composes, read from the timeline.
struct EditorRenderPlan {
    QList<TimelineClip> mainSequence;
    QList<EditorRenderVideoLayer> overlayLayers;
    QList<TimelineClip> audioClips;
    QList<VideoWatermarkElement> projectWatermarks;
    QList<EditorRenderWatermarkLayer> watermarkLayers;
    QList<ManualCensorArea> manualCensorAreas;
    bool autoFaceCensorEnabled = false;
    double durationSeconds = 0;

    // Some main clip has a source file and is enabled.
    bool hasVideo() const;
};

// Whether the clip names a media file.
bool clipHasSourceFile(const TimelineClip& clip);

// The one reader of the timeline for preview and export, so that both show
// the same composition. Pure: it never changes the project.
// fallbackSeconds is the loaded main video's length (1 when none is loaded).
class EditorRenderEngine {
public:
    // Enabled video clips of "video-main", by start.
    static QList<TimelineClip> mainSequence(const EditorProject& project);
    static std::optional<TimelineClip> mainClipAt(const EditorProject& project, double t);
    static double compositionDuration(const EditorProject& project, double fallbackSeconds);
    static QList<EditorRenderVideoLayer> overlayLayers(const EditorProject& project);
    static QList<TimelineClip> audioClips(const EditorProject& project);
    static QList<EditorRenderWatermarkLayer> watermarkLayers(const EditorProject& project);
    static EditorRenderPlan plan(const EditorProject& project, double fallbackSeconds);
    static EditorRenderSnapshot snapshot(const EditorProject& project, double fallbackSeconds, double t);
};

}  // namespace vorela
