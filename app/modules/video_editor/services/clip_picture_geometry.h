#pragma once

#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <optional>

#include "modules/video_editor/models/manual_censor_area.h"
#include "modules/video_editor/models/timeline_clip.h"

namespace vorela {

// Where a clip's picture lands on the canvas, exactly as the export's
// picture graph puts it there: a main clip is flipped and turned, then the
// turned picture is fitted to the canvas (letterboxed for the source
// format, filled and centre-cropped for a fixed one), centred; an overlay
// layer is scaled to its width, flipped, turned and centred on its
// position.
//
// Hand-drawn censor areas are kept as fractions of the clip's own picture
// and mapped through this placement, so they keep covering the same things
// after the canvas format, the rotation, the mirroring or the layer's place
// change.
struct ClipPlacement {
    QSizeF canvas;                        // the canvas in any unit (export pixels, preview pixels)
    std::optional<double> pictureAspect;  // width ÷ height of the clip's frames; none: the canvas' own
    bool mainTrack = true;                // main sequence (fitted) or overlay layer (scaled, placed)
    bool fillCanvas = false;              // main clip: fill and crop (fixed formats) or letterbox
};

// Maps picture fractions (0..1 across the clip's frame) to canvas units.
QTransform clipPictureToCanvas(const TimelineClip& clip, const ClipPlacement& placement);

// The area as it shows on the canvas (canvas units); four corners, turned
// with the clip.
QPolygonF censorAreaOnCanvas(const ManualCensorArea& area, const QTransform& pictureToCanvas);

// A rectangle drawn on the canvas (canvas units) as a rectangle of the
// picture that covers it (fractions, clipped to the picture); none when it
// misses the picture or the placement cannot be inverted.
std::optional<FractionRect> canvasRectToPicture(const QRectF& canvasRect, const QTransform& pictureToCanvas);

}  // namespace vorela
