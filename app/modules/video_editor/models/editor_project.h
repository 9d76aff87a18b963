#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>

#include "modules/video_editor/models/editor_timeline_state.h"
#include "modules/video_editor/models/manual_censor_area.h"
#include "modules/video_editor/models/time_range.h"
#include "modules/video_editor/models/timeline_enums.h"
#include "modules/video_editor/models/video_watermark_element.h"

namespace vorela {

// Music and project audio settings. The snapshot fields keep the values of
// the moment a panel was opened, so that Cancel can put them back.
struct EditorAudioState {
    std::optional<QString> musicFile{};
    double videoVolume = 1.0;
    double musicVolume = 0.85;
    TimeRange musicTrimRange{0.0, 30.0};
    double musicOffsetSeconds = 0.0;
    double musicDurationSeconds = 180.0;
    double audioTimelineZoom = 1.0;
    bool loopMusic = true;
    QString audioEffectTarget = QStringLiteral("video");
    QStringList audioEffectChain{};
    double audioFadeInSeconds = 1.0;
    double audioFadeOutSeconds = 1.0;
    double audioEchoStrength = 0.35;

    std::optional<QString> audioSnapshotMusicFile{};
    double audioSnapshotVideoVolume = 1.0;
    double audioSnapshotMusicVolume = 0.85;
    TimeRange audioSnapshotMusicTrimRange{0.0, 30.0};
    double audioSnapshotMusicOffsetSeconds = 0.0;
    double audioSnapshotTimelineZoom = 1.0;
    bool audioSnapshotLoopMusic = true;
    QString audioEffectTargetSnapshot = QStringLiteral("video");
    QStringList audioEffectSnapshot{};
    double audioSnapshotFadeInSeconds = 1.0;
    double audioSnapshotFadeOutSeconds = 1.0;
    double audioSnapshotEchoStrength = 0.35;

    bool operator==(const EditorAudioState&) const = default;
};

// Watermarks drawn over the whole project.
struct EditorWatermarkState {
    QList<VideoWatermarkElement> videoWatermarks{};
    QList<VideoWatermarkElement> watermarkSnapshotElements{};
    int selectedWatermark = -1;  // -1: none
    int watermarkSnapshotSelectedIndex = -1;
    // The element as it was when a drag or pinch began.
    std::optional<VideoWatermarkElement> watermarkGestureStartElement{};

    bool operator==(const EditorWatermarkState&) const = default;
};

// Project-wide face censor settings and hand-drawn areas.
struct EditorCensorState {
    bool autoFaceCensorEnabled = false;
    bool snapshotAutoFaceCensorEnabled = false;
    int censorPixelLevel = 2;
    int censorSnapshotPixelLevel = 2;
    int censorDetectEvery = 3;
    int censorSnapshotDetectEvery = 3;
    double censorBoxScale = 1.34;
    double censorSnapshotBoxScale = 1.34;
    bool manualCensorDrawing = false;
    QList<ManualCensorArea> manualCensorAreas{};
    QList<ManualCensorArea> manualCensorSnapshot{};
    std::optional<QPointF> manualCensorStart{};  // where the current rectangle drag began
    int manualCensorActiveIndex = -1;

    bool operator==(const EditorCensorState&) const = default;
};

// Canvas format; only the committed one shapes preview and export.
struct EditorSocialState {
    SocialFormat committedSocialFormat = SocialFormat::source;
    SocialFormat draftSocialFormat = SocialFormat::source;
    SocialFormat snapshotSocialFormat = SocialFormat::source;

    bool operator==(const EditorSocialState&) const = default;
};

// The part of the editor state that editing and export read.
struct EditorProject {
    EditorTimelineState timeline;
    EditorAudioState audio;
    EditorWatermarkState watermark;
    EditorCensorState censor;
    EditorSocialState social;
    int revision = 0;  // only grows

    // Called after every committed change.
    void touch() { ++revision; }
};

// A clip dragged to start x on the timeline (EditorTimelineState::
// moveClipByDrag); on "audio-music" the music offset then follows the
// selected clip's start (or x without a selection). True when it moved.
bool dragTimelineClip(EditorProject& project, const QString& clipId, const QString& trackId, double x);

// The editor fields the canonical tracks are built from, for syncLegacyTracks.
LegacyTimelineInputs legacyTimelineInputs(const EditorProject& project, const std::optional<QString>& sourceVideo,
                                          double videoDurationSeconds);

}  // namespace vorela
