#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "modules/video_editor/models/timeline_clip.h"

class QPainter;

namespace vorela {

class TimelineThumbnailCache;

// The pieces both timeline regions draw with.
namespace timeline_paint {

QColor laneColor(bool selected);
QColor accentFor(TimelineClipType type);

// The time ruler over [0, span] seconds at `scale` pixels per second; time
// 0 is at originX. Only the ticks between visibleLeft and visibleRight are
// drawn.
class SimpleRulerPainter {
public:
    SimpleRulerPainter(double spanSeconds, double pixelsPerSecond);
    void paint(QPainter& p, double originX, double top, double visibleLeft, double visibleRight) const;

private:
    double span_;
    double scale_;
};

// The bars of an audio waveform (peaks in [0, 1]) in box; a flat faint line
// without peaks.
class RealWaveformPainter {
public:
    static void paint(QPainter& p, const QRectF& box, const QList<double>& peaks, const QColor& color);
};

// Frames side by side, each at least minFrameWidth wide, cropped to fill
// and clipped to rect; a tinted box with a film icon when there are none.
void paintThumbnailStrip(QPainter& p, const QRectF& rect, const QStringList& frames, TimelineThumbnailCache& cache,
                         double minFrameWidth, double radius);

// What a clip card shows.
struct ClipCardLook {
    TimelineClip clip;
    QStringList frames;  // thumbnails of a video clip
    bool selected = false;
    bool dimmed = false;     // being carried to another track
    bool grouped = false;    // shows a link icon
    bool locked = false;
};
void paintClipCard(QPainter& p, const QRectF& rect, const ClipCardLook& look, TimelineThumbnailCache& cache);

// A small rounded label (trim, move and scrub bubbles).
void paintBubble(QPainter& p, const QRectF& rect, const QString& text, const QColor& color);
// The playhead line.
void paintPlayhead(QPainter& p, double x, double top, double bottom);
// A dashed drop target with an icon and a text.
void paintDropTarget(QPainter& p, const QRectF& rect, const QString& text, bool hovered, bool accepts);

// Badges of a clip: audio effects, censoring, watermarks.
bool hasAudioBadge(const TimelineClip& clip);
bool hasCensorBadge(const TimelineClip& clip);
bool hasWatermarkBadge(const TimelineClip& clip);

}  // namespace timeline_paint
}  // namespace vorela
