/*
 * Paints the pieces of the timeline with QPainter: the ruler, waveforms, thumbnail strips, clip
 * cards, a text bubble, the playhead and the drop target. Positions and sizes come from the caller
 * in the painter's coordinates, while tick spacing and waveform bars are worked out by the
 * geometry helpers. A video card first lays down its thumbnail strip, which takes pixmaps from the
 * cache and paints a placeholder where none is ready, then adds shading, border, icons, name and
 * badges on top. Painters that change the pen, font, clip or opacity wrap the work in save and
 * restore, so an early return has to restore too.
 */
#include "modules/video_editor/widgets/timeline/timeline_painting.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/theme/palette.h"
#include "modules/video_editor/controllers/timeline_geometry.h"
#include "modules/video_editor/widgets/timeline/timeline_thumbnail_cache.h"
#include "ui/kit/material_icon.h"
#include "ui/theme/app_theme.h"

namespace vorela::timeline_paint {

namespace geometry = timeline_geometry;

namespace {

// QFont takes whole pixel sizes, so a fraction is rounded here: 10.4 gives 10 and 10.5 gives 11.
QFont font(double pixelSize, int weight = QFont::Normal) {
    QFont f(QString::fromLatin1(kRobotoFamily));
    f.setPixelSize(int(std::round(pixelSize)));
    f.setWeight(QFont::Weight(weight));
    return f;
}

}  // namespace

// Both colours are mostly transparent, a tenth pink or 10 of 255 white, so they tint what is
// already painted.
QColor laneColor(bool selected) {
    return selected ? palette::color(palette::brandPink, 0.10) : QColor(255, 255, 255, 10);
}

QColor accentFor(TimelineClipType type) {
    switch (type) {
        case TimelineClipType::video:
            return palette::color(palette::cyan);
        case TimelineClipType::music:
            return palette::color(palette::brandPink);
        case TimelineClipType::originalAudio:
            return palette::color(palette::violet);
    }
    // Reached only by a value outside the three cases, which then gets the video colour.
    return palette::color(palette::cyan);
}

// --- Ruler ---------------------------------------------------------------------------

SimpleRulerPainter::SimpleRulerPainter(double spanSeconds, double pixelsPerSecond)
    : span_(std::max(0.0, spanSeconds)), scale_(pixelsPerSecond) {}

// originX is where second zero falls, and it may lie left of the visible range when scrolled. Only
// ticks near the visible range are drawn, so the cost follows the width on screen and not the
// length of the timeline.
void SimpleRulerPainter::paint(QPainter& p, double originX, double top, double visibleLeft,
                               double visibleRight) const {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // scales, since the scale is a divisor below.
    if (!(scale_ > 0)) return;
    const double step = geometry::rulerStep(scale_);
    const int every = geometry::rulerLabelEvery(step);
    // Rounded up, so the last tick may lie past the end: a span of 10.5 s with a 2 s step ends at
    // tick 6, which is 12 s.
    const qint64 last = qint64(std::ceil(span_ / step));
    // The 60 pixels keep a tick that is just off the left edge, because its label runs to the
    // right into view. With originX 0, visibleLeft 500 and 50 pixels per step, the first index is
    // floor(440 / 50) = 8.
    const qint64 first = std::max<qint64>(0, qint64(std::floor((visibleLeft - originX - 60) / (step * scale_))));
    const qint64 end = std::min<qint64>(last, qint64(std::ceil((visibleRight - originX) / (step * scale_))) + 1);
    p.save();
    p.setFont(font(10));
    const QColor tick = palette::color(palette::lavender, 0.55);
    const QColor label = palette::color(palette::lavender, 0.9);
    for (qint64 i = first; i <= end; ++i) {
        // Multiplied from the index instead of summed, so rounding errors don't build up along the
        // ruler.
        const double t = double(i) * step;
        // The half pixel centres the one-pixel line on a pixel column and keeps it sharp.
        const double x = std::round(originX + t * scale_) + 0.5;
        // Counted from second zero and not from the first visible tick, so labels stay on the same
        // ticks while scrolling.
        const bool labelled = i % every == 0;
        // Set again for each tick because drawing a label changes the pen.
        p.setPen(QPen(tick, 1));
        p.drawLine(QPointF(x, top + 2), QPointF(x, top + (labelled ? 16 : 9)));
        if (labelled) {
            p.setPen(label);
            p.drawText(QPointF(x + 3, top + 4 + 10), geometry::rulerLabel(t, step));
        }
    }
    p.restore();
}

// --- Waveform --------------------------------------------------------------------------

void RealWaveformPainter::paint(QPainter& p, const QRectF& box, const QList<double>& peaks, const QColor& color) {
    p.save();
    const double mid = box.top() + box.height() / 2.0;
    // Without peaks a faint middle line stands in for the bars. Its right end never falls left of
    // its start, so a box 10 wide gives a line of zero length at 8, not one running backwards.
    if (peaks.isEmpty()) {
        QColor faint = color;
        faint.setAlphaF(0.35f);
        p.setPen(QPen(faint, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(box.left() + 8, mid), QPointF(box.left() + std::max(8.0, box.width() - 8), mid));
        p.restore();
        return;
    }
    const int count = int(peaks.size());
    const int n = geometry::waveformBarCount(count, box.width());
    p.setPen(QPen(color, 2.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < n; ++i) {
        const geometry::WaveformBar bar = geometry::waveformBar(peaks.constData(), count, i, n, box.width(), box.height());
        const double x = box.left() + bar.centerX;
        // Bars grow equally up and down from the middle, and the round caps add 1.2 pixels at each
        // end.
        p.drawLine(QPointF(x, mid - bar.height / 2), QPointF(x, mid + bar.height / 2));
    }
    p.restore();
}

// --- Thumbnails --------------------------------------------------------------------------

void paintThumbnailStrip(QPainter& p, const QRectF& rect, const QStringList& frames, TimelineThumbnailCache& cache,
                         double minFrameWidth, double radius) {
    p.save();
    // A rectangular clip: a rounded one costs a path clip per card on every
    // repaint; the card's rounded border covers the corners.
    p.setClipRect(rect.adjusted(radius / 3, 0, -radius / 3, 0), Qt::IntersectClip);
    const QString film = QStringLiteral("movie");
    // Must come before the cell width, which divides by the number of frames.
    if (frames.isEmpty()) {
        p.fillRect(rect, palette::color(palette::cyan, 0.16));
        paintMaterialIcon(p, QRectF(rect.left() + 8, rect.center().y() - 9, 18, 18), film,
                          palette::color(palette::cyan, 0.8));
        p.restore();
        return;
    }
    // Frames share the width evenly until they would get too narrow. At 200 wide, 4 frames get 50
    // each; 10 frames would get 20, so with a minimum of 34 only the first six reach the strip and
    // the rest fall outside.
    const double cell = std::max(minFrameWidth, rect.width() / frames.size());
    const QRectF visible = p.clipBoundingRect().isEmpty() ? rect : p.clipBoundingRect().intersected(rect);
    for (int i = 0; i < frames.size(); ++i) {
        const QRectF target(rect.left() + i * cell, rect.top(), cell, rect.height());
        // Cells run left to right, so the first one past the right edge ends the loop. Both tests
        // come before the cache lookup, so frames out of view are not requested.
        if (target.left() > visible.right()) break;
        if (target.right() < visible.left()) continue;
        TimelineThumbnailCache::State state;
        const QPixmap frame = cache.frame(frames.at(i), &state);
        // Alternating fills keep the cells apart while a pixmap is missing; the icon marks only a
        // failed frame, and only where it fits.
        if (frame.isNull()) {
            p.fillRect(target, i % 2 ? palette::color(palette::surfaceNavy) : palette::color(palette::snackNavy));
            if (state == TimelineThumbnailCache::State::failed && target.width() >= 18) {
                paintMaterialIcon(p, QRectF(target.center().x() - 8, target.center().y() - 8, 16, 16), film,
                                  palette::color(palette::lavender, 0.6));
            }
            continue;
        }
        // Cropped to fill the cell.
        const double sx = frame.width() / target.width();
        const double sy = frame.height() / target.height();
        // The smaller ratio gives the largest centred crop with the cell's proportions. A 160x90
        // frame in a 34x40 cell has ratios 4.71 and 2.25, so a 76.5x90 part is taken, starting at
        // x 41.75.
        const double s = std::min(sx, sy);
        const QSizeF source(target.width() * s, target.height() * s);
        const QRectF from((frame.width() - source.width()) / 2, (frame.height() - source.height()) / 2,
                          source.width(), source.height());
        p.drawPixmap(target, frame, from);
    }
    p.restore();
}

// --- Clip cards -------------------------------------------------------------------------------

bool hasAudioBadge(const TimelineClip& clip) {
    // Fades of a millisecond or less count as none.
    return !clip.audioEffects().isEmpty() || clip.fadeInSeconds() > 0.001 || clip.fadeOutSeconds() > 0.001;
}

// Automatic face censoring earns the badge even when no area has been drawn.
bool hasCensorBadge(const TimelineClip& clip) {
    return !clip.censorAreas().isEmpty() || clip.autoFaceCensorEnabled();
}

bool hasWatermarkBadge(const TimelineClip& clip) { return !clip.watermarks().isEmpty(); }

// Layers go from back to front: body, veil for a disabled clip, border, then icons and text. Later
// layers rely on covering earlier ones, so the order matters.
void paintClipCard(QPainter& p, const QRectF& rect, const ClipCardLook& look, TimelineThumbnailCache& cache) {
    const TimelineClip& clip = look.clip;
    const QColor accent = accentFor(clip.type());
    constexpr double kRadius = 7;
    p.save();
    // Applies to everything painted up to the final restore, thumbnails included.
    if (look.dimmed) p.setOpacity(0.35);
    if (clip.type() == TimelineClipType::video) {
        paintThumbnailStrip(p, rect, look.frames, cache, 34, kRadius);
        QLinearGradient shade(rect.topLeft(), rect.bottomLeft());
        shade.setColorAt(0, QColor(0, 0, 0, 40));
        shade.setColorAt(1, QColor(0, 0, 0, 150));
        QPainterPath path;
        path.addRoundedRect(rect, kRadius, kRadius);
        p.fillPath(path, shade);
    } else {
        QLinearGradient fill(rect.topLeft(), rect.topRight());
        const bool music = clip.type() == TimelineClipType::music;
        fill.setColorAt(0, music ? palette::color(palette::brandPink, 0.85) : palette::color(palette::violet, 0.85));
        fill.setColorAt(1, music ? palette::color(palette::violet, 0.75) : palette::color(palette::cyan, 0.55));
        QPainterPath path;
        path.addRoundedRect(rect, kRadius, kRadius);
        p.fillPath(path, fill);
    }
    // Laid before the border and icons so that they keep their full brightness on a disabled clip.
    if (!clip.enabled()) p.fillRect(rect, QColor(0, 0, 0, 110));

    // Border: thicker and brighter when selected.
    p.setBrush(Qt::NoBrush);
    p.setPen(look.selected ? QPen(palette::color(palette::gold), 2.4) : QPen(QColor(accent.red(), accent.green(),
                                                                                    accent.blue(), 150), 1));
    p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);

    // Icon, name, badges, clipped to the card.
    p.setClipRect(rect.adjusted(2, 0, -2, 0), Qt::IntersectClip);
    // x is the running left edge: each icon drawn moves it on, and the name gets whatever is left.
    double x = rect.left() + 6;
    const double iconSize = 15;
    if (rect.width() >= 30) {
        const QString glyph = clip.type() == TimelineClipType::video ? QStringLiteral("drag_indicator")
                                                                     : QStringLiteral("graphic_eq");
        paintMaterialIcon(p, QRectF(x, rect.center().y() - iconSize / 2, iconSize, iconSize), glyph, Qt::white);
        x += iconSize + 3;
    }
    if (look.grouped) {
        paintMaterialIcon(p, QRectF(x, rect.center().y() - 7, 14, 14), QStringLiteral("link"),
                          palette::color(palette::gold));
        x += 16;
    }
    if (look.locked) {
        paintMaterialIcon(p, QRectF(x, rect.center().y() - 7, 14, 14), QStringLiteral("lock"), Qt::white);
        x += 16;
    }
    QStringList badges;
    if (hasAudioBadge(clip)) badges << QStringLiteral("tune");
    if (hasCensorBadge(clip)) badges << QStringLiteral("blur_on");
    if (hasWatermarkBadge(clip)) badges << QStringLiteral("branding_watermark");
    const double badgeWidth = badges.size() * 17.0;
    // Each badge takes 17 pixels, a 15 pixel disc and a gap of 2. A card 120 wide at left 0 with
    // two badges ends its text at 120 - 6 - 34 = 80; after the leading icon x is 24, which leaves
    // 56 for the name.
    const double textRight = rect.right() - 6 - (rect.width() > 90 ? badgeWidth : 0);
    if (textRight - x > 12) {
        p.setFont(font(11, QFont::DemiBold));
        p.setPen(Qt::white);
        const QFontMetricsF metrics(p.font());
        const QString name = metrics.elidedText(clip.name(), Qt::ElideRight, textRight - x);
        p.drawText(QRectF(x, rect.top(), textRight - x, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, name);
    }
    // The same limit of 90 decides above whether the name leaves room, so the two must change
    // together or the badges would cover the text.
    if (rect.width() > 90) {
        double bx = rect.right() - 6 - badgeWidth;
        for (const QString& badge : badges) {
            const QRectF disc(bx, rect.center().y() - 7.5, 15, 15);
            p.setPen(Qt::NoPen);
            p.setBrush(palette::color(palette::night, 0.7));
            p.drawEllipse(disc);
            paintMaterialIcon(p, disc.adjusted(2, 2, -2, -2), badge, palette::color(palette::gold));
            bx += 17;
        }
    }
    p.restore();
}

// A corner radius of half the height gives round ends. The text is not shortened, so the rect must
// be wide enough for it.
void paintBubble(QPainter& p, const QRectF& rect, const QString& text, const QColor& color) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    p.setPen(Qt::white);
    p.setFont(font(11, QFont::Bold));
    p.drawText(rect, Qt::AlignCenter, text);
    p.restore();
}

// The line covers x to x + 2, so the knob is centred on x + 1. Both fills bring their own brush
// and leave the painter's state alone, so no save is needed.
void paintPlayhead(QPainter& p, double x, double top, double bottom) {
    p.fillRect(QRectF(x, top, 2, bottom - top), palette::color(palette::brandPink));
    QPainterPath knob;
    knob.moveTo(x - 4, top);
    knob.lineTo(x + 6, top);
    knob.lineTo(x + 1, top + 6);
    knob.closeSubpath();
    p.fillPath(knob, palette::color(palette::brandPink));
}

void paintDropTarget(QPainter& p, const QRectF& rect, const QString& text, bool hovered, bool accepts) {
    p.save();
    // Gold needs both a hover and an acceptable drop; a hover that is refused only thickens the
    // dashed edge.
    const QColor edge = hovered && accepts ? palette::color(palette::gold) : palette::color(palette::lavender, 0.35);
    p.setPen(QPen(edge, hovered ? 2 : 1, Qt::DashLine));
    p.setBrush(hovered && accepts ? palette::color(palette::gold, 0.10) : QColor(255, 255, 255, 6));
    p.drawRoundedRect(rect.adjusted(1, 1, -1, -1), 8, 8);
    p.setFont(font(11, QFont::DemiBold));
    const QFontMetricsF metrics(p.font());
    const double textWidth = std::min(metrics.horizontalAdvance(text), rect.width() - 40);
    // Centres icon and text as one block, 22 being the 16 pixel icon plus a gap of 6. In a rect
    // 300 wide with text of 80, the icon starts at 99 and the text at 121, which leaves 99 on the
    // right as well.
    const double left = rect.left() + std::max(8.0, (rect.width() - textWidth - 22) / 2);
    paintMaterialIcon(p, QRectF(left, rect.center().y() - 8, 16, 16), QStringLiteral("add"),
                      palette::color(palette::lavender));
    p.setPen(palette::color(palette::lavender));
    p.drawText(QRectF(left + 22, rect.top(), std::max(0.0, rect.right() - left - 26), rect.height()),
               Qt::AlignVCenter | Qt::AlignLeft, metrics.elidedText(text, Qt::ElideRight, rect.width() - 40));
    p.restore();
}

}  // namespace vorela::timeline_paint
