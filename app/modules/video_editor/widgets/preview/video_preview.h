#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "modules/video_editor/widgets/preview/secondary_video_composition.h"

namespace vorela {

class EditorSession;
class PlaybackController;
class VideoPlayer;

// The preview box: without a video a card that opens one; with one, the
// project at the playhead in the video rectangle (the canvas format's shape,
// else the active player's): the main picture with its clip's flips and
// rotation, the overlay layers (grabbed, moved and scaled by the pointer),
// the watermarks, the censor areas and the drawing hints. While the censor
// panel draws, a drag draws an area; while the watermark panel is open, a
// drag places the selected mark and the wheel sizes it. A double click
// opens the fullscreen preview.
class VideoPreview : public QWidget {
    Q_OBJECT
public:
    VideoPreview(EditorSession& session, PlaybackController& playback, QWidget* parent = nullptr);

    // The video rectangle in this widget's coordinates.
    QRectF videoRect() const;
    // Paints the preview as it is now (also for tests and benchmarks).
    void render(QPainter& painter);
    void openFullscreen();
    SecondaryVideoComposition& composition() { return composition_; }

    QSize sizeHint() const override { return {640, 360}; }
    QSize minimumSizeHint() const override { return {200, 160}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum class Drag { none, censor, watermark, layer };
    bool videoReady() const;
    bool drawingCensor() const;
    bool editingWatermarks() const;
    VideoPlayer* shownPlayer() const;
    void refreshLayers();
    void followPlayers();
    void updateCursor(QPointF point);
    void paintEmptyCard(QPainter& painter);
    void paintWatermarks(QPainter& painter, const QRectF& videoRect);

    EditorSession& session_;
    PlaybackController& playback_;
    SecondaryVideoComposition composition_;
    QList<QPointer<VideoPlayer>> followed_;
    QList<QMetaObject::Connection> followConnections_;
    Drag drag_ = Drag::none;
    QTimer wheelIdle_;
    bool hoverCard_ = false;
};

}  // namespace vorela
