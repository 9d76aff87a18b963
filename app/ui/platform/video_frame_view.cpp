#include "ui/platform/video_frame_view.h"

#include <QPainter>

namespace vorela {

VideoFrameView::VideoFrameView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VideoFrameView::setPlayer(VideoPlayer* player) {
    if (player_ == player) return;
    disconnect(connection_);
    player_ = player;
    if (player) connection_ = connect(player, &VideoPlayer::changed, this, qOverload<>(&QWidget::update));
    update();
}

QRect VideoFrameView::frameRect(double aspectRatio) const {
    if (aspectRatio <= 0 || width() <= 0 || height() <= 0) return rect();
    QSize size(width(), qRound(width() / aspectRatio));
    if (size.height() > height()) size = QSize(qRound(height() * aspectRatio), height());
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void VideoFrameView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!player_) return;
    const QImage frame = player_->currentFrame();
    if (frame.isNull()) return;
    const double aspect = player_->naturalSize().isEmpty()
                              ? double(frame.width()) / frame.height()
                              : player_->aspectRatio();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(frameRect(aspect), frame);
}

}  // namespace vorela
