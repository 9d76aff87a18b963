#pragma once

#include <QPointer>
#include <QTransform>
#include <QWidget>

#include "modules/video_editor/widgets/preview/secondary_video_composition.h"

namespace vorela {

class EditorSession;
class PlaybackController;
class RoundPlayButton;
class VideoPlayer;

// The preview over the whole window: black, the video centred in its
// canvas shape with the overlay layers (no selection, no gestures), zoom
// with the wheel (up to 5 times) or a double click (2.2 times around the
// point, back to 1 when zoomed), drag to pan when zoomed; a close button
// (also Esc) and a round play button.
class FullscreenVideoPreview : public QWidget {
    Q_OBJECT
public:
    FullscreenVideoPreview(EditorSession& session, PlaybackController& playback, VideoPlayer* openedWith,
                           QWidget* host);

    static constexpr double kMaxZoom = 5.0;
    static constexpr double kDoubleTapZoom = 2.2;
    double zoom() const { return zoom_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    VideoPlayer* shownPlayer() const;
    QRectF videoRect() const;
    void zoomAround(QPointF point, double zoom);
    void clampPan();
    void follow();

    EditorSession& session_;
    PlaybackController& playback_;
    QPointer<VideoPlayer> openedWith_;
    QPointer<VideoPlayer> followed_;
    QMetaObject::Connection followConnection_;
    SecondaryVideoComposition composition_;
    RoundPlayButton* play_ = nullptr;
    double zoom_ = 1.0;
    QPointF pan_;
    std::optional<QPointF> panFrom_;
};

}  // namespace vorela
