#pragma once

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <optional>

namespace vorela {

class TimelineThumbnailCache;
class TimelineViewState;
class TimelineTrack;

// The track overview: a label column, the time ruler, one lane of clip cards
// per track and a new-track target, painted as one widget that scrolls both
// ways. Cards move in time by dragging (snapping), travel to another lane
// after a short hold, and open their menu with the right button.
class TimelineOverview : public QAbstractScrollArea {
    Q_OBJECT
public:
    TimelineOverview(TimelineViewState& state, TimelineThumbnailCache& thumbnails, QWidget* parent = nullptr);
    // The drop target under a point of the lanes: a track id, the new-track
    // target, or empty.
    QString dropTargetAt(QPointF pos) const;

    // Geometry in viewport coordinates, for tests and tools.
    QRectF cardRect(const QString& trackId, const QString& clipId) const;
    QRectF laneRect(const QString& trackId) const;
    QRectF labelRect(const QString& trackId) const;
    QRectF newTrackLaneRect() const;
    double xForSeconds(double seconds) const;
    // The height the overview wants for its tracks.
    int preferredHeight() const;
    // Milliseconds a card must be held before it can travel to another lane.
    static constexpr int kTrackDragHoldMs = 280;
    // Paints the whole overview into painter (bench).
    void paintInto(QPainter& painter);

signals:
    // The right button on a card: the clip's menu at globalPos.
    void clipMenuRequested(const QString& trackId, const QString& clipId, QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // Video and audio files dropped from outside: a video on an overlay
    // lane joins that layer, elsewhere it becomes a new layer; a sound
    // becomes the music.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Hit {
        enum class Kind { none, ruler, label, lane, card, newTrack } kind = Kind::none;
        QString trackId;
        QString clipId;
        double seconds = 0;
    };
    Hit hitAt(QPointF pos) const;
    int rowCount() const;
    double timeWidth() const;
    double span() const;
    double laneTop(int row) const;
    void relayout();
    double scrollHorizontallyBy(double dx);
    void endGestures();
    void beginTrackDrag();

    TimelineViewState& state_;
    TimelineThumbnailCache& thumbnails_;

    // The press on a card and what it became.
    struct Press {
        QString trackId;
        QString clipId;
        QPointF at;
        double lastX = 0;
        bool moving = false;
        bool carrying = false;
        bool scrubbing = false;
        QElapsedTimer held;
    };
    std::optional<Press> press_;
    QPointF pointer_;
    QTimer holdTimer_;
    std::optional<double> zoomAnchorSeconds_;
    double zoomAnchorX_ = 0;
};

}  // namespace vorela
