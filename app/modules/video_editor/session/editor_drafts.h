#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>

#include "modules/video_editor/models/editor_project.h"
#include "modules/video_editor/models/manual_censor_area.h"
#include "modules/video_editor/models/timeline_enums.h"
#include "modules/video_editor/models/video_watermark_element.h"

namespace vorela {

// One clip of one track.
struct ClipRef {
    QString trackId;
    QString clipId;
    bool operator==(const ClipRef&) const = default;
};

// What an open panel is trying out. A draft is made from the project when
// its panel opens; the preview shows it; Apply writes it into the project as
// one history step and Cancel (or switching tools) drops it. At most one
// draft is open at a time.

// The audio panel: the project's music and sound levels, and the effect
// chain, fades and echo of the clip whose sound is edited.
struct AudioDraft {
    std::optional<ClipRef> target;  // the clip the effects go to
    EditorAudioState settings;      // music file, levels, trim, offset, loop
    // The project's settings the draft started from (brought up to date
    // when the timeline moves or trims the music while the panel is open).
    EditorAudioState base;
    QStringList effectChain;
    double fadeInSeconds = 1.0;
    double fadeOutSeconds = 1.0;
    double echoStrength = 0.35;
    bool operator==(const AudioDraft&) const = default;
};

// The project's audio settings once the draft is applied over current:
// what the draft changed from its base, and the project's own value for
// every other field (the timeline may have moved or trimmed the music
// meanwhile). A music file chosen in the draft brings its whole placement.
EditorAudioState mergedAudioSettings(const AudioDraft& draft, const EditorAudioState& current);

// The watermark panel: the list being edited, of the selected video clip or
// (target none) of the whole project.
struct WatermarkDraft {
    std::optional<ClipRef> target;
    QList<VideoWatermarkElement> elements;
    int selected = -1;  // -1: none
    QString text;       // the panel's text field
    // The element as it was when a drag or pinch began.
    std::optional<VideoWatermarkElement> gestureStart;
    bool operator==(const WatermarkDraft&) const = default;
};

// The canvas format being previewed.
struct SocialDraft {
    SocialFormat format = SocialFormat::source;
    bool operator==(const SocialDraft&) const = default;
};

// The censor panel: the settings and hand-drawn areas for one video clip.
struct CensorDraft {
    ClipRef target;
    bool autoFaceCensorEnabled = false;
    int censorPixelLevel = 2;
    int censorDetectEvery = 3;
    double censorBoxScale = 1.34;
    QList<ManualCensorArea> manualCensorAreas;
    bool manualCensorDrawing = false;
    std::optional<QPointF> manualCensorStart;  // where the current rectangle drag began
    int manualCensorActiveIndex = -1;
    bool operator==(const CensorDraft&) const = default;
};

struct EditorDrafts {
    std::optional<AudioDraft> audio;
    std::optional<WatermarkDraft> watermark;
    std::optional<SocialDraft> social;
    std::optional<CensorDraft> censor;

    bool anyOpen() const { return audio || watermark || social || censor; }
    void dropAll() { *this = {}; }
    bool operator==(const EditorDrafts&) const = default;
};

}  // namespace vorela
