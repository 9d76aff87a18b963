#include "modules/video_editor/services/export_composition_graph.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "modules/video_editor/services/audio_effects.h"
#include "media/filter_numbers.h"

namespace vorela {
namespace {

constexpr double kWideAspect = 1.7777777777777777;

// ",hflip", ",vflip" and the turn, each when the clip asks for it. The
// turned frame is as large as the turned picture's bounding box (the size
// functions take the angle).
QString flipsAndRotation(const TimelineClip& clip) {
    QString text;
    if (clip.flipHorizontal()) text += QStringLiteral(",hflip");
    if (clip.flipVertical()) text += QStringLiteral(",vflip");
    if (std::abs(clip.rotation()) > 0.001) {
        const QString angle = filterAngle(clip.rotation());
        text += QStringLiteral(",rotate=%1:ow=rotw(%1):oh=roth(%1):c=black@0").arg(angle);
    }
    return text;
}

QString betweenClip(const TimelineClip& clip) {
    return QStringLiteral("between(t,%1,%2)")
        .arg(filterNumber(clip.startSeconds()), filterNumber(clip.startSeconds() + clip.durationSeconds()));
}

// trim and place on the timeline: shared head of main clips and layers.
QString trimmedInput(int input, const TimelineClip& clip) {
    const double s = std::max(0.0, clip.startSeconds());
    const double t = std::max(0.0, clip.trimStartSeconds());
    const double d = std::max(0.01, clip.durationSeconds());
    return QStringLiteral("[%1:v:0]trim=start=%2:duration=%3,setpts=PTS-STARTPTS+%4/TB")
        .arg(input)
        .arg(filterNumber(t), filterNumber(d), filterNumber(s));
}

// The clip's frames with its hand-drawn areas pixelated, before the clip is
// fitted, flipped or turned: the areas are fractions of its own picture, so
// they follow it wherever it is placed. `block` is the side of a pixel
// block in the clip's frame pixels. Answers the head of the clip's chain:
// what the fitting filters are appended to.
QString censoredClipHead(QStringList& chains, int input, const TimelineClip& clip, const QString& name, int block) {
    const QString head = trimmedInput(input, clip);
    const QList<ManualCensorArea> areas = usableCensorAreas(clip);
    if (areas.isEmpty()) return head + u',';
    const auto n = static_cast<int>(areas.size());
    QString split = head + QStringLiteral(",split=%1[%2base]").arg(n + 1).arg(name);
    for (int k = 0; k < n; ++k) split += QStringLiteral("[%1src%2]").arg(name).arg(k);
    chains << split;
    // Even positions and sizes (so the cut and its place back agree on
    // subsampled frames), at least 2 pixels.
    const auto even = [](const QString& size, double fraction) {
        return QStringLiteral("2*trunc(%1*%2/2)").arg(size, filterNumber(fraction));
    };
    QString previous = name + QStringLiteral("base");
    for (int k = 0; k < n; ++k) {
        const FractionRect& r = areas[k].rect();
        chains << QStringLiteral("[%1src%2]crop=w='max(2,%3)':h='max(2,%4)':x='%5':y='%6',pixelize=w=%7:h=%7[%1pix%2]")
                      .arg(name)
                      .arg(k)
                      .arg(even(QStringLiteral("iw"), r.width()), even(QStringLiteral("ih"), r.height()),
                           even(QStringLiteral("iw"), r.left), even(QStringLiteral("ih"), r.top))
                      .arg(block);
        const QString out = QStringLiteral("%1out%2").arg(name).arg(k);
        chains << QStringLiteral("[%1][%2pix%3]overlay=x='%4':y='%5'[%6]")
                      .arg(previous, name)
                      .arg(k)
                      .arg(even(QStringLiteral("main_w"), r.left), even(QStringLiteral("main_h"), r.top), out);
        previous = out;
    }
    return u'[' + previous + u']';
}

// The pixel block of a censored clip in its own frame pixels: 4 to 24
// canvas pixels by the clip's pixel level, divided by how much the clip is
// enlarged on the canvas (canvas pixels per frame pixel).
int censorBlock(const TimelineClip& clip, const std::optional<QSize>& picture, double canvasPixelsPerFramePixel) {
    const int canvasBlock = std::max(4, 3 * clip.censorPixelLevel());
    if (!picture || canvasPixelsPerFramePixel <= 0 || !std::isfinite(canvasPixelsPerFramePixel)) return canvasBlock;
    return std::max(2, roundToInt(canvasBlock / canvasPixelsPerFramePixel));
}

// Per main clip: whether it starts while an earlier one is still on the
// timeline (what shows through its transparent parts is then that clip,
// not the black canvas).
QList<bool> overlapsEarlierMainClip(const QList<TimelineClip>& mainClips) {
    QList<bool> overlaps;
    double latestEnd = -1;
    for (const TimelineClip& clip : mainClips) {
        overlaps << (latestEnd > clip.startSeconds() + 1e-9);
        latestEnd = std::max(latestEnd, clip.startSeconds() + clip.durationSeconds());
    }
    return overlaps;
}

QString videoCanvasFormat(bool opaque) { return opaque ? QStringLiteral("yuv420p") : QStringLiteral("rgba"); }

// A layer kept in YUV where the designed graph takes it through RGBA and
// back (to RGBA by its scaler, to YUVA 4:2:0 before its overlay): that trip
// softens the colour planes vertically (an impulse comes back as
// -1 5 53 5 -1 over 61; horizontally it is exact), which the YUV layer
// gets here, cheaply, so that both pictures stay alike in colour too.
const QString kRgbaRoundTripChroma = QStringLiteral(
    ",convolution=1m='0 5 0 0 54 0 0 5 0':1rdiv=1/64:2m='0 5 0 0 54 0 0 5 0':2rdiv=1/64");

// Whether a picture enlarged this much (canvas pixels per frame pixel; 0
// when unknown) stays in RGBA as designed. Enlarging overshoots at sharp
// edges, and where that leaves the colours a screen can show, the designed
// graph's RGBA clips it and YUV keeps it: vivid pictures then differ
// visibly. Pictures kept or made smaller hardly overshoot.
bool enlargedInRgba(double canvasPixelsPerFramePixel) { return canvasPixelsPerFramePixel > 1.001; }

}  // namespace

int evenDimension(double x) {
    int value = std::max(2, roundToInt(x));
    if (value % 2 != 0) value -= 1;
    return value;
}

std::optional<double> socialFormatAspect(SocialFormat format) {
    switch (format) {
        case SocialFormat::source: return std::nullopt;
        case SocialFormat::vertical916: return 0.5625;
        case SocialFormat::square11: return 1.0;
        case SocialFormat::landscape169: return kWideAspect;
        case SocialFormat::portrait45: return 0.8;
    }
    return std::nullopt;
}

QSize exportCanvasSize(int targetHeight, SocialFormat format, std::optional<double> sourceAspectRatio) {
    double aspect = sourceAspectRatio && *sourceAspectRatio > 0 && std::isfinite(*sourceAspectRatio)
                        ? *sourceAspectRatio
                        : kWideAspect;
    if (const auto fixed = socialFormatAspect(format)) aspect = *fixed;
    aspect = std::clamp(aspect, 0.1, 10.0);
    const double h = targetHeight;
    const double maxWidth = kWideAspect * h;
    double width = 0;
    double height = 0;
    if (aspect >= 1) {
        if (h * aspect > maxWidth) {
            width = maxWidth;
            height = maxWidth / aspect;
        } else {
            width = h * aspect;
            height = h;
        }
    } else {
        const double tall = h / aspect;
        if (tall > maxWidth) {
            width = aspect * maxWidth;
            height = maxWidth;
        } else {
            width = h;
            height = tall;
        }
    }
    return QSize(evenDimension(width), evenDimension(height));
}

QList<ManualCensorArea> usableCensorAreas(const TimelineClip& clip) {
    QList<ManualCensorArea> areas;
    for (const ManualCensorArea& area : clip.censorAreas())
        if (area.isUsable()) areas << area;
    return areas;
}

TimelineClip seekedClip(const TimelineClip& clip) { return clip.copyWith({.trimStartSeconds = 0.0}); }

QStringList clipWindowInputOptions(const TimelineClip& clip) {
    QStringList options;
    const double t = std::max(0.0, clip.trimStartSeconds());
    if (t > 0) options << QStringLiteral("-ss") << filterNumber(t);
    options << QStringLiteral("-t") << filterNumber(std::max(0.01, clip.durationSeconds()));
    return options;
}

QString buildVideoLayersFilter(const VideoLayersFilterInput& in) {
    return buildVideoLayersFilter(in, ExportGraphForm::reference());
}

QString buildVideoLayersFilter(const VideoLayersFilterInput& in, const ExportGraphForm& form) {
    const int W = in.width;
    const int H = in.height;
    const auto pictureOf = [&in](const TimelineClip& clip) -> std::optional<QSize> {
        const QSize size = clip.sourceFile() ? in.pictureSizes.value(*clip.sourceFile()) : QSize();
        if (size.width() <= 0 || size.height() <= 0) return std::nullopt;
        return size;
    };
    QStringList chains;
    chains << QStringLiteral("color=c=black:s=%1x%2:r=30:d=%3,format=%4[timelinebase0]")
                  .arg(W)
                  .arg(H)
                  .arg(filterNumber(in.durationSeconds), videoCanvasFormat(form.yuvCanvas));
    QString previous = QStringLiteral("timelinebase0");

    // Letterbox bars are see-through, unless the clip is opaque (nothing
    // but the black canvas under it).
    const auto fit = [&](bool opaque) {
        return in.socialFormat == SocialFormat::source
                   ? QStringLiteral("scale=%1:%2:force_original_aspect_ratio=decrease,pad=%1:%2:(ow-iw)/2:(oh-ih)/2:"
                                    "color=%3")
                         .arg(W)
                         .arg(H)
                         .arg(opaque ? QStringLiteral("black") : QStringLiteral("black@0"))
                   : QStringLiteral("scale=%1:%2:force_original_aspect_ratio=increase,crop=%1:%2").arg(W).arg(H);
    };
    const QList<bool> overlapping = overlapsEarlierMainClip(in.mainClips);
    for (qsizetype i = 0; i < in.mainClips.size(); ++i) {
        const TimelineClip& clip = in.mainClips[i];
        const QString label = QStringLiteral("mainclip%1").arg(i);
        const std::optional<QSize> picture = pictureOf(clip);
        const double enlarge = !picture ? 0.0
                               : in.socialFormat == SocialFormat::source
                                   ? std::min(double(W) / picture->width(), double(H) / picture->height())
                                   : std::max(double(W) / picture->width(), double(H) / picture->height());
        const bool opaque = form.yuvCanvas && !overlapping[i] && !enlargedInRgba(enlarge);
        const QString head = censoredClipHead(chains, static_cast<int>(i), clip, QStringLiteral("maincensor%1").arg(i),
                                              censorBlock(clip, picture, enlarge));
        // Turned first, then fitted: the whole turned picture fills or
        // letterboxes the canvas, centred, as the preview shows it.
        const QString turn = flipsAndRotation(clip);
        chains << head + (turn.isEmpty() ? QString() : turn.mid(1) + u',') + fit(opaque) +
                      QStringLiteral(",setsar=1,format=") + videoCanvasFormat(opaque) +
                      (opaque ? kRgbaRoundTripChroma : QString()) + u'[' + label + u']';
        const QString out = QStringLiteral("mainbase%1").arg(i + 1);
        chains << QStringLiteral("[%1][%2]overlay=0:0:eof_action=pass:repeatlast=0:shortest=0:enable='%3'[%4]")
                      .arg(previous, label, betweenClip(clip), out);
        previous = out;
    }

    const int M = static_cast<int>(in.mainClips.size());
    for (qsizetype j = 0; j < in.overlayClips.size(); ++j) {
        const TimelineClip& clip = in.overlayClips[j];
        int w = std::max(2, roundToInt(std::clamp(clip.scale(), 0.12, 1.0) * W));
        if (w % 2 != 0) w -= 1;
        const QString label = QStringLiteral("layer%1").arg(j);
        const std::optional<QSize> picture = pictureOf(clip);
        const QString head =
            censoredClipHead(chains, M + static_cast<int>(j), clip, QStringLiteral("layercensor%1").arg(j),
                             censorBlock(clip, picture, picture ? double(w) / picture->width() : 0.0));
        const QString turn = flipsAndRotation(clip);
        const bool opaque = form.yuvCanvas && clip.opacity() >= 1.0 && !turn.contains(QLatin1String("rotate=")) &&
                            !enlargedInRgba(picture ? double(w) / picture->width() : 0.0);
        chains << head + QStringLiteral("scale=%1:-2,setsar=1").arg(w) + turn +
                      (opaque ? QStringLiteral(",format=yuv420p%1[%2]").arg(kRgbaRoundTripChroma, label)
                              : QStringLiteral(",format=rgba,colorchannelmixer=aa=%1[%2]")
                                    .arg(filterNumber(clip.opacity()), label));
        const QString out = QStringLiteral("overlaybase%1").arg(j + 1);
        chains << QStringLiteral("[%1][%2]overlay=x=(main_w*%3)-overlay_w/2:y=(main_h*%4)-overlay_h/2:eof_action=pass:"
                                 "repeatlast=0:shortest=0:enable='%5'[%6]")
                      .arg(previous, label, filterNumber(clip.positionX()), filterNumber(clip.positionY()),
                           betweenClip(clip), out);
        previous = out;
    }

    for (qsizetype l = 0; l < in.clipWatermarkInputs.size(); ++l) {
        const ClipWatermarkInput& wm = in.clipWatermarkInputs[l];
        chains << QStringLiteral("[%1:v:0]format=rgba[clipwm%2]").arg(wm.inputIndex).arg(l);
        const QString out = QStringLiteral("clipwmout%1").arg(l);
        chains << QStringLiteral("[%1][clipwm%2]overlay=0:0:eof_action=pass:repeatlast=1:enable='%3'[%4]")
                      .arg(previous)
                      .arg(l)
                      .arg(betweenClip(wm.clip), out);
        previous = out;
    }

    if (in.projectWatermarkInput) {
        chains << QStringLiteral("[%1:v:0]format=rgba[projectwm]").arg(*in.projectWatermarkInput);
        chains << QStringLiteral("[%1][projectwm]overlay=0:0:eof_action=pass:repeatlast=1[withwm]").arg(previous);
        previous = QStringLiteral("withwm");
    }

    chains << QStringLiteral("[%1]fps=30:round=near,format=yuv420p[vout]").arg(previous);
    return chains.join(u';');
}

QString clipAudioFilterChain(const TimelineClip& clip, double durationSeconds, double volume, int sampleRate) {
    QStringList filters = {
        QStringLiteral("atrim=start=%1:duration=%2")
            .arg(filterNumber(std::max(0.0, clip.trimStartSeconds())), filterNumber(std::max(0.01, durationSeconds))),
        QStringLiteral("asetpts=PTS-STARTPTS"),
        QStringLiteral("aresample=%1").arg(sampleRate),
        QStringLiteral("aformat=sample_fmts=fltp:channel_layouts=stereo"),
        QStringLiteral("volume=%1").arg(filterNumber(std::clamp(volume, 0.0, 1.0))),
    };
    if (!clip.audioEffects().isEmpty()) {
        filters << audioEffectFilter(clip.audioEffects(), durationSeconds, clip.audioEchoStrength(),
                                     clip.fadeInSeconds(), clip.fadeOutSeconds());
    }
    return filters.join(u',');
}

QString buildProjectAudioFilter(const ProjectAudioFilterInput& in) {
    return buildProjectAudioFilter(in, ExportGraphForm::reference());
}

QString buildProjectAudioFilter(const ProjectAudioFilterInput& in, const ExportGraphForm& form) {
    const QString duration = filterNumber(in.durationSeconds);
    QStringList chains;
    QStringList labels;
    // position: index in main + overlay + added clips (for hasAudio);
    // input: the FFmpeg input the clip's file was given as.
    auto addSource = [&](const TimelineClip& clip, int position, int input, double volume, const QString& label) {
        const bool hasAudio = position < in.hasAudio.size() && in.hasAudio[position];
        if (!hasAudio || volume <= 0.0001) return;
        const double d = std::max(0.01, clip.durationSeconds());
        const qint64 delay = std::max<qint64>(0, std::llround(clip.startSeconds() * 1000));
        chains << QStringLiteral("[%1:a:0]%2,adelay=%3|%3,apad=whole_dur=%4[%5]")
                      .arg(input)
                      .arg(clipAudioFilterChain(clip, d, volume, form.sampleRate))
                      .arg(delay)
                      .arg(duration, label);
        labels << label;
    };
    auto videoSoundVolume = [&](const TimelineClip& clip) {
        return clip.muted() ? 0.0 : std::clamp(in.videoVolume * clip.volume(), 0.0, 1.0);
    };

    const int M = static_cast<int>(in.mainClips.size());
    const int O = static_cast<int>(in.overlayClips.size());
    for (int i = 0; i < M; ++i)
        addSource(in.mainClips[i], i, i, videoSoundVolume(in.mainClips[i]), QStringLiteral("mainaud%1").arg(i));
    for (int j = 0; j < O; ++j)
        addSource(in.overlayClips[j], M + j, M + j, videoSoundVolume(in.overlayClips[j]), QStringLiteral("overaud%1").arg(j));
    for (qsizetype k = 0; k < in.addedAudioClips.size(); ++k) {
        const TimelineClip& clip = in.addedAudioClips[k];
        const double volume = clip.muted() ? 0.0 : std::clamp(clip.volume(), 0.0, 1.0);
        addSource(clip, M + O + static_cast<int>(k), in.firstAddedAudioInput + static_cast<int>(k), volume,
                  QStringLiteral("addedaud%1").arg(k));
    }

    if (labels.isEmpty()) {
        chains << QStringLiteral("anullsrc=r=%1:cl=stereo:d=%2[aout]").arg(form.sampleRate).arg(duration);
    } else if (labels.size() == 1) {
        chains << QStringLiteral("[%1]atrim=duration=%2,asetpts=PTS-STARTPTS[aout]").arg(labels.first(), duration);
    } else {
        chains << QStringLiteral("[%1]amix=inputs=%2:duration=longest:dropout_transition=0:normalize=0,"
                                 "alimiter=limit=0.98,atrim=duration=%3,asetpts=PTS-STARTPTS[aout]")
                      .arg(labels.join(QStringLiteral("][")))
                      .arg(labels.size())
                      .arg(duration);
    }
    return chains.join(u';');
}

}  // namespace vorela
