/*
 * Draws the photo being edited and turns mouse input into zoom and pan. Setters store the inputs
 * and request a repaint; paintEvent() then lets shownImage() choose between the untouched photo,
 * the finished render and a cached colour-matrix copy. Rotation and square crop are applied while
 * painting, so changing them leaves both cached pictures usable. The viewport's offset and scale
 * act on the photo and its watermarks inside the frame, while the frame's border, badge and hint
 * stay where they are.
 */
#include "modules/photo_editor/widgets/photo_preview_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <cmath>

#include "core/theme/palette.h"
#include "modules/photo_editor/watermark_geometry.h"
#include "modules/photo_editor/widgets/photo_ui_style.h"
#include "modules/photo_editor/widgets/watermark_preview_painter.h"
#include "ui/kit/material_icon.h"

namespace vorela {
namespace {

constexpr double kFrameRadius = 22;
constexpr double kFramePadding = 12;

// Compares what the finished render depends on. Rotation, crop and watermarks are left out because
// paintPhoto() applies them itself, so turning the photo does not discard the render. The badge
// text counts too: a new badge makes the render stale even with equal sliders.
bool sameRenderInputs(const PhotoPreviewState& a, const PhotoPreviewState& b) {
    return a.adjustments.brightness == b.adjustments.brightness &&
           a.adjustments.contrast == b.adjustments.contrast &&
           a.adjustments.saturation == b.adjustments.saturation &&
           a.adjustments.temperature == b.adjustments.temperature &&
           a.adjustments.sharpness == b.adjustments.sharpness && a.badge == b.badge;
}

}  // namespace

PhotoPreviewView::PhotoPreviewView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("photoPreview"));
    setMinimumSize(160, 140);
    setCursor(Qt::OpenHandCursor);
}

// Both cached pictures come from the old photo and must go with it. If matrixCacheFor_ survived, a
// new photo with the same adjustments would be shown as the previous one. Zoom and pan start
// afresh, but state_ is kept.
void PhotoPreviewView::setPhoto(const QImage& image, QSize photoSize) {
    photo_ = image;
    photoSize_ = photoSize;
    rendered_ = {};
    renderedFor_.reset();
    matrixCache_ = {};
    matrixCacheFor_.reset();
    viewport_.reset();
    update();
}

void PhotoPreviewView::setState(const PhotoPreviewState& state) {
    if (state == state_) return;
    state_ = state;
    update();
}

// The image is kept together with the state it was made for, even if state_ has moved on
// meanwhile. Each paint compares the two, so a late render stays hidden unless the settings match
// it.
void PhotoPreviewView::setRenderedPreview(const QImage& image, const PhotoPreviewState& forState) {
    rendered_ = image;
    renderedFor_ = forState;
    update();
}

bool PhotoPreviewView::showsRenderedPreview() const {
    return !rendered_.isNull() && renderedFor_ && !state_.showOriginal && sameRenderInputs(*renderedFor_, state_);
}

QRectF PhotoPreviewView::frameRect() const {
    // A 400 × 300 widget gives an area of 376 × 276 at (12, 12). With the square crop the side is
    // 276, centred at x = 200 − 138 = 62.
    const QRectF area = QRectF(rect()).adjusted(kFramePadding, kFramePadding, -kFramePadding, -kFramePadding);
    if (!state_.squareCrop) return area;
    const double side = std::min(area.width(), area.height());
    return QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
}

const QImage& PhotoPreviewView::shownImage() {
    if (state_.showOriginal) return photo_;
    if (showsRenderedPreview()) return rendered_;
    // The colour matrix is applied to the whole photo only when one of these four values differs
    // from the cached ones, so panning and zooming reuse the copy. Sharpness is not compared:
    // moving it alone does not rebuild the copy.
    if (!matrixCacheFor_ || !(matrixCacheFor_->brightness == state_.adjustments.brightness &&
                              matrixCacheFor_->contrast == state_.adjustments.contrast &&
                              matrixCacheFor_->saturation == state_.adjustments.saturation &&
                              matrixCacheFor_->temperature == state_.adjustments.temperature)) {
        matrixCache_ = applyColorMatrix(photo_, previewColorMatrix(state_.adjustments));
        matrixCacheFor_ = state_.adjustments;
    }
    return matrixCache_;
}

void PhotoPreviewView::resizeEvent(QResizeEvent*) { viewport_.setViewportSize(size()); }

void PhotoPreviewView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF frame = frameRect();
    QPainterPath clip;
    clip.addRoundedRect(frame, kFrameRadius, kFrameRadius);
    p.fillPath(clip, palette::color(0xFF000000, 0.35));
    p.save();
    p.setClipPath(clip);
    // Translating before scaling keeps the offset in widget pixels: with offset 10 and scale 2, x
    // = 50 lands at 10 + 2 × 50 = 110. The clip was set before this, so it stays fixed to the
    // frame while the photo moves under it.
    p.translate(viewport_.offset());
    p.scale(viewport_.scale(), viewport_.scale());
    paintPhoto(p, frame);
    p.restore();
    p.setPen(QPen(palette::color(0xFFFFFFFF, 0.12), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(clip);
    paintBadge(p, frame);
}

void PhotoPreviewView::paintPhoto(QPainter& p, const QRectF& frame) {
    if (photo_.isNull()) return;
    const QImage& image = shownImage();
    // In C++ the remainder of a negative number is negative, so 4 is added before the second
    // modulo: −1 becomes 3 (270°), and 5 becomes 1.
    const int turns = ((state_.rotationTurns % 4) + 4) % 4;
    const bool odd = turns % 2 == 1;
    // Draw in a turned coordinate system whose box is the frame with its
    // sides swapped for odd turns.
    const QSizeF box = odd ? frame.size().transposed() : frame.size();
    p.save();
    p.translate(frame.center());
    p.rotate(90.0 * turns);
    const QRectF turnedBox(-box.width() / 2, -box.height() / 2, box.width(), box.height());
    QRectF source(QPointF(0, 0), QSizeF(image.size()));
    QRectF target;
    if (state_.squareCrop) {
        const double side = std::min(source.width(), source.height());
        // Takes the largest centred square: a 1200 × 800 image gives side 800 starting at x = 200.
        // The frame is square as well in this mode, so nothing is stretched.
        source = QRectF((source.width() - side) / 2, (source.height() - side) / 2, side, side);
        target = turnedBox;
    } else {
        // The fitted rectangle is measured from the box's corner, while the painter's origin is
        // now the frame's centre, hence the shift.
        target = WatermarkGeometry::imageRectForContain(turnedBox.size(), image.width(), image.height())
                     .translated(turnedBox.topLeft());
    }
    p.drawImage(target, image, source);
    p.restore();

    if (state_.showOriginal) return;
    // The marks are stamped after turning, so they are drawn upright over the
    // turned photo, as in the saved file.
    QRectF shown;
    if (state_.squareCrop) {
        shown = frame;
    } else {
        // The marks are placed by the photo's own size, not the reduced copy's, with its sides
        // swapped for odd turns: 4000 × 3000 turned once is fitted as 3000 × 4000. The 9 and 16
        // stand in for sides that are not positive.
        const QSizeF upright = odd ? QSizeF(photoSize_).transposed() : QSizeF(photoSize_);
        const double w = upright.width() > 0 ? upright.width() : 9, h = upright.height() > 0 ? upright.height() : 16;
        shown = WatermarkGeometry::imageRectForContain(frame.size(), w, h).translated(frame.topLeft());
    }
    // The saved picture ends at its edges, and so do the marks.
    const QRectF canvas(QPointF(0, 0), frame.bottomRight() + QPointF(1, 1));
    p.save();
    // Intersecting keeps the frame's rounded clip from paintEvent() in force; replacing it would
    // let marks spill over the corners.
    p.setClipRect(shown, Qt::IntersectClip);
    WatermarkPreviewPainter(state_.watermarks, -1, shown).paint(p, canvas.size());
    p.restore();
}

void PhotoPreviewView::paintBadge(QPainter& p, const QRectF& frame) {
    const QFont f = photo_ui::font(13, QFont::Bold);
    const QFontMetricsF fm(f);
    const QString text = state_.badge;
    // The 44 covers 32 before the text (9 margin, 18 icon, 5 gap), 10 after it and 2 to spare.
    const QRectF badge(frame.left() + 14, frame.top() + 14, fm.horizontalAdvance(text) + 44, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::color(palette::night, 0.72));
    p.drawRoundedRect(badge, 15, 15);
    const QString glyph = materialGlyph(state_.showOriginal ? photo_ui::kEye : photo_ui::kSparkle);
    paintMaterialIcon(p, QRectF(badge.left() + 9, badge.top() + 6, 18, 18), glyph,
                      QColor::fromRgba(palette::cyan));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(badge.adjusted(32, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, text);

    const QString hint = QStringLiteral("Rueda: zoom · Arrastra: mover");
    const QFont hf = photo_ui::font(12, QFont::Medium);
    const QFontMetricsF hm(hf);
    // The offsets less the box's own size leave 14 to the frame's right (34 − 20) and bottom (40 −
    // 26), the same margin the badge has.
    const QRectF hintBox(frame.right() - hm.horizontalAdvance(hint) - 34, frame.bottom() - 40,
                         hm.horizontalAdvance(hint) + 20, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::color(palette::night, 0.62));
    p.drawRoundedRect(hintBox, 13, 13);
    p.setFont(hf);
    p.setPen(palette::color(palette::lavender));
    p.drawText(hintBox, Qt::AlignCenter, hint);
}

void PhotoPreviewView::wheelEvent(QWheelEvent* event) {
    // A usual wheel notch reports 120, so two notches up zoom by 1.15² ≈ 1.32 and one down by 1 /
    // 1.15 ≈ 0.87. Finer devices give fractions, which the power handles as well.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) return;
    viewport_.zoomAt(event->position(), std::pow(1.15, steps));
    update();
    event->accept();
}

void PhotoPreviewView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void PhotoPreviewView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragFrom_) return;
    viewport_.panBy(event->position() - *dragFrom_);
    // Moving the start point along makes each pan a step from the last position. Without it the
    // whole distance would be added again on every move.
    dragFrom_ = event->position();
    update();
}

void PhotoPreviewView::mouseReleaseEvent(QMouseEvent*) {
    dragFrom_.reset();
    setCursor(Qt::OpenHandCursor);
}

// Qt delivers the second press of a double click here and not to mousePressEvent(), so this resets
// the view without starting a drag.
void PhotoPreviewView::mouseDoubleClickEvent(QMouseEvent*) {
    viewport_.reset();
    update();
}

}  // namespace vorela
