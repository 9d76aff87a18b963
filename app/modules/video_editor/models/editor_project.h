#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "modules/video_editor/models/editor_timeline_state.h"
#include "modules/video_editor/models/manual_censor_area.h"
#include "modules/video_editor/models/time_range.h"
#include "modules/video_editor/models/timeline_enums.h"
#include "modules/video_editor/models/video_watermark_element.h"

namespace vorela {

// The main video the canonical tracks are built from.
struct EditorVideoSource {
    std::optional<QString> sourceVideo{};     // the file the user loaded
    // A trimmed, muted or cropped copy of it made by the editor; while set,
    // the timeline, the preview and the export use it instead.
    std::optional<QString> processedVideo{};
    double durationSeconds = 0.0;  // length of the active video; 0 while unknown

    const std::optional<QString>& activeVideo() const { return processedVideo ? processedVideo : sourceVideo; }
    bool operator==(const EditorVideoSource&) const = default;
};

// Music and the project's sound levels. (The audio panel's effect chain,
// fades and echo are a draft of the panel, not part of the project.)
struct EditorAudioState {
    std::optional<QString> musicFile{};
    double videoVolume = 1.0;
    double musicVolume = 0.85;
    TimeRange musicTrimRange{0.0, 30.0};
    double musicOffsetSeconds = 0.0;
    double musicDurationSeconds = 180.0;
    bool loopMusic = true;

    bool operator==(const EditorAudioState&) const = default;
};

// Watermarks drawn over the whole project.
struct EditorWatermarkState {
    QList<VideoWatermarkElement> videoWatermarks{};

    bool operator==(const EditorWatermarkState&) const = default;
};

// The censor settings last applied to a clip, and hand-drawn areas over the
// whole picture.
struct EditorCensorState {
    bool autoFaceCensorEnabled = false;
    int censorPixelLevel = 2;
    int censorDetectEvery = 3;
    double censorBoxScale = 1.34;
    QList<ManualCensorArea> manualCensorAreas{};

    bool operator==(const EditorCensorState&) const = default;
};

// Canvas format of preview and export.
struct EditorSocialState {
    SocialFormat committedSocialFormat = SocialFormat::source;

    bool operator==(const EditorSocialState&) const = default;
};

// The edited video project: the one value that is saved, undone and
// exported. Panels edit drafts of their own and write them here on Apply;
// players, filmstrips and progress live beside it in the editor session.
struct EditorProject {
    EditorVideoSource video;
    EditorTimelineState timeline;
    EditorAudioState audio;
    EditorWatermarkState watermark;
    EditorCensorState censor;
    EditorSocialState social;
    int revision = 0;  // only grows

    // Called after every committed change.
    void touch() { ++revision; }

    // Same content; the revision and the id stamps are not compared.
    bool sameContent(const EditorProject& other) const;
    // Copies the content of other, keeping this project's revision and id
    // stamps (so ids never repeat after an undo).
    void assignContent(const EditorProject& other);
};

// A clip dragged to start x on the timeline (EditorTimelineState::
// moveClipByDrag); on "audio-music" the music offset then follows the
// selected clip's start (or x without a selection). True when it moved.
bool dragTimelineClip(EditorProject& project, const QString& clipId, const QString& trackId, double x);

// The project fields the canonical tracks are built from, for syncLegacyTracks.
LegacyTimelineInputs legacyTimelineInputs(const EditorProject& project);

// Brings the canonical tracks in step with the main video and music fields.
void syncCanonicalTracks(EditorProject& project);

}  // namespace vorela
