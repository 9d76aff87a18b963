/*
 * Reads an EditorProject into the lists and times that a composition needs, keeping no state
 * between calls. The plan gathers clips, watermarks, censor settings and length for the whole
 * timeline, while the snapshot narrows the same main sequence and overlay layers to one moment.
 * Both go through the same filtering functions, so a rule changed in one of those reaches both
 * results.
 */
#include "modules/video_editor/services/editor_render_engine.h"

#include <algorithm>

#include "modules/video_editor/models/timeline_ids.h"

namespace vorela {
namespace {

// The pointer refers into the project's own track list, so it must not outlive the project or a
// change to that list.
const TimelineTrack* findTrack(const EditorProject& project, const QString& id) {
    for (const TimelineTrack& track : project.timeline.tracks)
        if (track.id() == id) return &track;
    return nullptr;
}

// The end is exclusive: a clip from 2 s to 5 s covers 2 but not 5, so clips that meet at a cut
// never both match.
bool covers(const TimelineClip& clip, double t) {
    return clip.startSeconds() <= t && t < clip.startSeconds() + clip.durationSeconds();
}

}  // namespace

bool clipHasSourceFile(const TimelineClip& clip) { return clip.sourceFile() && !clip.sourceFile()->isEmpty(); }

// The main sequence may hold clips without a source file, so a non-empty list alone does not mean
// there is video.
bool EditorRenderPlan::hasVideo() const {
    return std::any_of(mainSequence.begin(), mainSequence.end(),
                       [](const TimelineClip& c) { return clipHasSourceFile(c) && c.enabled(); });
}

QList<TimelineClip> EditorRenderEngine::mainSequence(const EditorProject& project) {
    QList<TimelineClip> clips;
    const TimelineTrack* main = findTrack(project, timeline_ids::kMainVideoTrack);
    if (!main) return clips;
    for (const TimelineClip& clip : main->orderedClips())
        if (clip.type() == TimelineClipType::video && clip.enabled()) clips << clip;
    return clips;
}

// Where main clips overlap, the first in sequence order wins.
std::optional<TimelineClip> EditorRenderEngine::mainClipAt(const EditorProject& project, double t) {
    for (const TimelineClip& clip : mainSequence(project))
        if (covers(clip, t)) return clip;
    return std::nullopt;
}

// The fallback counts only when there are no enabled main video clips. With main clips ending at 8
// and 12 s and another track at 15 s, the result is 15; with no clips and a fallback of 0.2 it is
// 0.5.
double EditorRenderEngine::compositionDuration(const EditorProject& project, double fallbackSeconds) {
    const QList<TimelineClip> main = mainSequence(project);
    double length = std::max(0.5, fallbackSeconds);
    if (!main.isEmpty()) {
        length = 0;
        for (const TimelineClip& clip : main) length = std::max(length, clip.endSeconds());
    }
    for (const TimelineTrack& track : project.timeline.tracks) {
        // The main track was measured above by its enabled video clips, and the original audio
        // track must not lengthen the composition.
        if (track.id() == timeline_ids::kMainVideoTrack || track.id() == timeline_ids::kOriginalAudioTrack) continue;
        length = std::max(length, track.endSeconds());
    }
    return std::max(0.5, length);
}

QList<EditorRenderVideoLayer> EditorRenderEngine::overlayLayers(const EditorProject& project) {
    QList<EditorRenderVideoLayer> layers;
    for (const TimelineTrack& track : project.timeline.tracks) {
        if (!track.isVideo() || track.id() == timeline_ids::kMainVideoTrack) continue;
        for (const TimelineClip& clip : track.orderedClips()) {
            if (clip.type() == TimelineClipType::video && clip.enabled() && clipHasSourceFile(clip) &&
                clip.durationSeconds() > 0.01 && clip.opacity() > 0.001) {
                // The limits above test the clip as stored; the layer carries the normalised copy.
                layers << EditorRenderVideoLayer{track.id(), clip.normalized()};
            }
        }
    }
    return layers;
}

// A muted track drops all its clips, whatever their own mute setting.
QList<TimelineClip> EditorRenderEngine::audioClips(const EditorProject& project) {
    QList<TimelineClip> clips;
    for (const TimelineTrack& track : project.timeline.tracks) {
        if (!track.isAudio() || track.muted()) continue;
        for (const TimelineClip& clip : track.orderedClips())
            if (clip.enabled() && !clip.muted()) clips << clip;
    }
    return clips;
}

// Unlike the overlay layers, this includes the main track, and it asks for no source file.
QList<EditorRenderWatermarkLayer> EditorRenderEngine::watermarkLayers(const EditorProject& project) {
    QList<EditorRenderWatermarkLayer> layers;
    for (const TimelineTrack& track : project.timeline.tracks) {
        if (!track.isVideo()) continue;
        for (const TimelineClip& clip : track.orderedClips()) {
            if (clip.enabled() && clip.type() == TimelineClipType::video && !clip.watermarks().isEmpty())
                layers << EditorRenderWatermarkLayer{clip, clip.watermarks()};
        }
    }
    return layers;
}

EditorRenderPlan EditorRenderEngine::plan(const EditorProject& project, double fallbackSeconds) {
    EditorRenderPlan plan;
    plan.mainSequence = mainSequence(project);
    plan.overlayLayers = overlayLayers(project);
    plan.audioClips = audioClips(project);
    plan.projectWatermarks = project.watermark.videoWatermarks;
    plan.watermarkLayers = watermarkLayers(project);
    plan.manualCensorAreas = project.censor.manualCensorAreas;
    plan.autoFaceCensorEnabled = project.censor.autoFaceCensorEnabled;
    plan.durationSeconds = compositionDuration(project, fallbackSeconds);
    return plan;
}

EditorRenderSnapshot EditorRenderEngine::snapshot(const EditorProject& project, double fallbackSeconds, double t) {
    const double d = compositionDuration(project, fallbackSeconds);
    // The length is at least 0.5, so the bounds are always in order; a time before the start shows
    // the first moment.
    const double at = std::clamp(t, 0.0, d);
    EditorRenderSnapshot snap;
    snap.mainClip = mainClipAt(project, at);
    for (const EditorRenderVideoLayer& layer : overlayLayers(project))
        if (covers(layer.clip, at)) snap.layers << layer;
    return snap;
}

}  // namespace vorela
