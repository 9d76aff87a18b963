/*
 * Converts between fractions of a clip's own picture and canvas units. One function builds the
 * transform from the clip's rotation, flips, scale and position; the other two apply it, forwards
 * to outline a stored area and inverted to turn a drawn rectangle back into fractions.
 */
#include "modules/video_editor/services/clip_picture_geometry.h"

#include <algorithm>
#include <cmath>

namespace vorela {

namespace {

// The export graph clamps layer width to the same 0.12, so both must change together.
constexpr double kMinimumOverlayScale = 0.12;
constexpr double kNoRotation = 0.001;  // the picture graph turns nothing below this

}  // namespace

QTransform clipPictureToCanvas(const TimelineClip& clip, const ClipPlacement& placement) {
    const double W = placement.canvas.width();
    const double H = placement.canvas.height();
    if (W <= 0 || H <= 0) return {};
    const double canvasAspect = W / H;
    double aspect = placement.pictureAspect.value_or(canvasAspect);
    if (!std::isfinite(aspect) || aspect <= 0) aspect = canvasAspect;

    // The picture's size on the canvas before flips and rotation.
    double pw = W;
    double ph = H;
    QPointF centre;
    const double angle = std::abs(clip.rotation()) > kNoRotation ? clip.rotation() : 0.0;
    if (placement.mainTrack) {
        // The turned picture's bounding box is fitted (letterbox) or made to
        // cover (fill) the canvas, centred.
        const double c = std::abs(std::cos(angle));
        const double s = std::abs(std::sin(angle));
        const double boxW = aspect * c + s;
        const double boxH = aspect * s + c;
        // A 16:9 picture turned 90° on 1920x1080 has a box of 1 by 1.778: fitting gives scale
        // 607.5, so pw is 1080 and ph 607.5.
        const double scale = placement.fillCanvas ? std::max(W / boxW, H / boxH) : std::min(W / boxW, H / boxH);
        pw = aspect * scale;
        ph = scale;
        centre = QPointF(W / 2, H / 2);
    } else {
        pw = std::clamp(clip.scale(), kMinimumOverlayScale, 1.0) * W;
        ph = pw / aspect;
        centre = QPointF(W * clip.positionX(), H * clip.positionY());
    }

    // Later calls act on a point first, so read upwards: size the unit square, centre it on the
    // origin, flip, turn, move. Without the centring, flips and turns would pivot on a corner.
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotateRadians(angle);
    t.scale(clip.flipHorizontal() ? -1 : 1, clip.flipVertical() ? -1 : 1);
    t.translate(-pw / 2, -ph / 2);
    t.scale(pw, ph);
    return t;
}

QPolygonF censorAreaOnCanvas(const ManualCensorArea& area, const QTransform& pictureToCanvas) {
    return pictureToCanvas.map(QPolygonF(area.rect().toRectF()));
}

std::optional<FractionRect> canvasRectToPicture(const QRectF& canvasRect, const QTransform& pictureToCanvas) {
    bool invertible = false;
    const QTransform canvasToPicture = pictureToCanvas.inverted(&invertible);
    if (!invertible) return std::nullopt;
    // A turned clip makes the drawn rectangle slanted in picture space, so its bounding box can
    // take in more than was drawn.
    const QRectF covered = canvasToPicture.map(QPolygonF(canvasRect)).boundingRect() & QRectF(0, 0, 1, 1);
    if (covered.isEmpty()) return std::nullopt;
    return FractionRect{covered.left(), covered.top(), covered.right(), covered.bottom()};
}

}  // namespace vorela
