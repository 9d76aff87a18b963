#pragma once

#include <QElapsedTimer>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "modules/video_editor/controllers/timeline_geometry.h"
#include "modules/video_editor/controllers/timeline_trim.h"

namespace vorela {

class TimelineThumbnailCache;
class TimelineViewState;

// The detailed track editor: four fixed rows on one time axis (the main
// video with its thumbnails and trim handles, one overlay layer, the
// original sound's waveform, the music with its own handles) painted as one
// widget with its own horizontal scroll and a scroll handle along the
// bottom. Dragging on the time area scrubs the playhead; Ctrl + wheel (or a
// trackpad pinch) zooms about the pointer.
class TrackDetailEditor : public QWidget {
    Q_OBJECT
public:
    TrackDetailEditor(TimelineViewState& state, TimelineThumbnailCache& thumbnails, QWidget* parent = nullptr);
    // The track whose row lies under a point, or empty.
    QString dropTargetAt(QPointF pos) const;

    static constexpr int kHeight = 214;
    static constexpr int kTrackDragHoldMs = 320;

    double scrollOffset() const { return offset_; }
    double maximumScroll() const;
    void setScrollOffset(double offset);
    // Brings the playhead back into view (nothing while scrubbing).
    void syncScrollToPlayback();

    // Geometry in widget coordinates, for tests and tools.
    QRectF mainClipRect(const QString& clipId) const;
    QRectF trimHandleRect(timeline_trim::Handle handle) const;
    QRectF musicClipRect(const QString& clipId) const;
    QRectF musicHandleRect(timeline_trim::Handle handle) const;
    QRectF overlayClipRect(const QString& clipId) const;
    double xForSeconds(double seconds) const;
    // The overlay track the editor shows (empty id for the placeholder).
    QString shownOverlayTrack() const;
    void paintInto(QPainter& painter);

signals:
    void clipMenuRequested(const QString& trackId, const QString& clipId, QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    enum class Row { none, ruler, main, overlay, original, music, handle };
    struct Target {
        enum class Kind {
            none,
            label,
            timeArea,
            clip,
            mainTrim,
            musicTrim,
            musicClose,
            overlayEmpty,
            originalLane,
            musicLane,
            scrollHandle
        } kind = Kind::none;
        Row row = Row::none;
        QString trackId;
        QString clipId;
        timeline_trim::Handle handle = timeline_trim::Handle::start;
    };
    Target targetAt(QPointF pos) const;
    Row rowAt(double y) const;
    double timeWidth() const;
    double span() const;
    double contentWidth() const;
    double pixelsPerSecond() const;
    double shownPlayhead() const;
    void publishViewport();
    double scrollBy(double dx);
    void seekFromLocalX(double x);
    void runLabelTap(Row row);
    void runLaneTap(const Target& target);
    void beginTrackDrag();
    void paintRows(QPainter& p, const QRectF& area);
    void paintLabels(QPainter& p);
    void paintScrollHandle(QPainter& p);

    TimelineViewState& state_;
    TimelineThumbnailCache& thumbnails_;
    double offset_ = 0;
    double lastPlayhead_ = -1;

    struct Press {
        Target target;
        QPointF at;
        double lastX = 0;
        bool moving = false;
        bool carrying = false;
        bool scrubbing = false;
        bool trimming = false;
        bool handleDragging = false;
        QElapsedTimer held;
    };
    std::optional<Press> press_;
    std::optional<double> scrubSeconds_;
    std::optional<double> handleSeconds_;
    QPointF pointer_;
    QTimer holdTimer_;
};

}  // namespace vorela
