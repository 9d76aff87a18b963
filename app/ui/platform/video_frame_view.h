#pragma once

#include <QPointer>
#include <QWidget>

#include "core/platform/video_player.h"

namespace vorela {

// Paints a video player's current frame, scaled to fit and centred on
// black; repaints whenever the player reports a change.
class VideoFrameView : public QWidget {
    Q_OBJECT
public:
    explicit VideoFrameView(QWidget* parent = nullptr);

    // The player is not owned; null shows black.
    void setPlayer(VideoPlayer* player);
    VideoPlayer* player() const { return player_; }

    // Where a frame of the given aspect ratio is drawn inside this widget.
    QRect frameRect(double aspectRatio) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<VideoPlayer> player_;
    QMetaObject::Connection connection_;
};

}  // namespace vorela
