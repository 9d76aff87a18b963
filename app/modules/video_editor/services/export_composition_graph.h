#pragma once

#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

#include "modules/video_editor/models/manual_censor_area.h"
#include "modules/video_editor/models/timeline_clip.h"
#include "modules/video_editor/models/timeline_enums.h"

namespace vorela {

// The export is one FFmpeg run whose -filter_complex graph is built here:
// a picture graph ending in [vout] and a sound graph ending in [aout],
// joined by ";". Inputs are numbered: main clips, overlay clips, added audio
// clips, clip watermark images, then the project watermark image.

// How the graph is written for FFmpeg. reference() is the composition as
// designed, verbatim; fast() gives the same picture and sound with less
// work, and is what the export hands FFmpeg:
// - inputSeeking: each clip's file is opened at its window (-ss and -t
//   before its -i, see seekedClip) instead of decoded from the start and
//   trimmed in the graph; the frames are the same.
// - yuvCanvas: the canvas and the layers that cover what is under them
//   (main clips that overlap no earlier one, overlay clips that are opaque
//   and not turned) stay in the decoder's YUV, their colour softened as the
//   designed trip through RGBA softens it; layers that need alpha
//   (opacity, turned corners, watermarks) and pictures enlarged on the
//   canvas go through RGBA as designed.
// - sampleRate: every sound is resampled once, to the encoder's rate.
struct ExportGraphForm {
    bool inputSeeking = true;
    bool yuvCanvas = true;
    int sampleRate = 48000;

    static ExportGraphForm reference() { return {false, false, 44100}; }
    static ExportGraphForm fast() { return {}; }
    bool operator==(const ExportGraphForm&) const = default;
};

// The clip as the graph sees it when its input starts at its trim point:
// nothing left to trim.
TimelineClip seekedClip(const TimelineClip& clip);

// The arguments before a clip's "-i" that open only its window: "-ss"
// trim start (left out when 0) and "-t" its length.
QStringList clipWindowInputOptions(const TimelineClip& clip);

// x rounded, at least 2, and made even by subtracting 1 when odd.
int evenDimension(double x);

// Width ÷ height of a social format's canvas; none for `source`.
std::optional<double> socialFormatAspect(SocialFormat format);

// Canvas for a preset height (720, 1080, 1440, 2160): the committed social
// format decides the shape, else the source's aspect (16:9 when unknown).
// The width never exceeds 16:9 of the height; both sides are even.
QSize exportCanvasSize(int targetHeight, SocialFormat format, std::optional<double> sourceAspectRatio);

// The clip's hand-drawn areas the export pixelates: wider and taller than
// 0.001 of its picture.
QList<ManualCensorArea> usableCensorAreas(const TimelineClip& clip);

// A clip's rendered watermark image and its input index.
struct ClipWatermarkInput {
    TimelineClip clip;
    int inputIndex = 0;
};

struct VideoLayersFilterInput {
    QList<TimelineClip> mainClips;
    QList<TimelineClip> overlayClips;
    // The picture size of each source file (as decoded) where known: the
    // pixel blocks of a censored clip are sized by it so that they look the
    // same on the canvas whatever the file's resolution.
    QHash<QString, QSize> pictureSizes;
    QList<ClipWatermarkInput> clipWatermarkInputs;
    std::optional<int> projectWatermarkInput;
    int width = 0;
    int height = 0;
    double durationSeconds = 0;
    SocialFormat socialFormat = SocialFormat::source;  // source letterboxes, others fill and crop
};

// The picture graph, ending in [vout].
QString buildVideoLayersFilter(const VideoLayersFilterInput& input);
QString buildVideoLayersFilter(const VideoLayersFilterInput& input, const ExportGraphForm& form);

struct ProjectAudioFilterInput {
    QList<TimelineClip> mainClips;
    QList<TimelineClip> overlayClips;
    QList<TimelineClip> addedAudioClips;
    int firstAddedAudioInput = 0;
    // By position in mainClips + overlayClips + addedAudioClips: whether the
    // file has an audio stream. Missing positions count as silent.
    QList<bool> hasAudio;
    double videoVolume = 1.0;
    double durationSeconds = 0;
};

// The sound graph, ending in [aout].
QString buildProjectAudioFilter(const ProjectAudioFilterInput& input);
QString buildProjectAudioFilter(const ProjectAudioFilterInput& input, const ExportGraphForm& form);

// One clip's sound: trim, resample to stereo float (44100 Hz unless told),
// volume, then its effect chain when it has effects.
QString clipAudioFilterChain(const TimelineClip& clip, double durationSeconds, double volume, int sampleRate = 44100);

}  // namespace vorela
