#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <optional>

#include "modules/video_editor/models/timeline_clip.h"

namespace vorela {

// Geometry of the preview: the video rectangle, the main picture with its
// clip's flips and rotation, and the overlay layers with their move and
// pinch. Pure functions; the preview widgets and the tests share them.

// Overlay layers are never smaller than this fraction of the video width.
inline constexpr double kMinimumLayerScale = 0.12;

// The largest rectangle of the aspect ratio (width / height; 16:9 when 0 or
// less) centred in box.
QRectF fitAspect(const QRectF& box, double aspectRatio);

// Maps a frame of frameSize into target: mirrored by the clip's flips and
// turned by its rotation about the centre, then scaled so that the turned
// picture's bounding box is contained in target (cover: covers it, the rest
// cut off), as the export composes it. No clip: no flips or rotation.
QTransform clipFrameTransform(const QSizeF& frameSize, const std::optional<TimelineClip>& clip,
                              const QRectF& target, bool cover);

// The layer player's aspect ratio as the layer uses it (16:9 when unknown).
double layerAspect(double playerAspectRatio);
// The largest scale at which a layer of that aspect still fits the height.
double maxLayerScale(double playerAspectRatio, const QRectF& videoRect);
// Where an overlay layer sits on the preview.
QRectF overlayLayerRect(const TimelineClip& clip, double playerAspectRatio, const QRectF& videoRect);

// One step of a layer gesture from the clip as it was when the gesture
// (re)started: moved by the pointer's delta and scaled by factor, kept so
// that the layer's centre stays half its size inside the video rectangle.
TimelineClip overlayGestureStep(const TimelineClip& base, double playerAspectRatio, const QRectF& videoRect,
                                QPointF delta, double factor);

}  // namespace vorela
