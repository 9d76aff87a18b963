/*
 * Works out, for the current playhead, which overlay layers can be shown, where the video sits in
 * its box and how the main frame is drawn there. Nothing is kept between calls; the session, the
 * controller and the players are read each time.
 */
#include "modules/video_editor/widgets/preview/preview_picture.h"

#include <QPainter>

#include "core/platform/video_player.h"
#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/controllers/playback_layer_geometry.h"
#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

QList<SecondaryVideoPreviewLayer> previewLayersAtPlayhead(const EditorSession& session,
                                                          const PlaybackController& playback) {
    const EditorRenderSnapshot snapshot =
        EditorRenderEngine::snapshot(session.project(), session.loadedVideoSeconds(), playback.playheadSeconds());
    QList<SecondaryVideoPreviewLayer> layers;
    for (const EditorRenderVideoLayer& layer : snapshot.layers) {
        VideoPlayer* player = playback.playerForClip(layer.clip.id());
        // A clip without an initialised player is left out of this result. The snapshot's order is
        // kept, and it decides which layer is drawn on top.
        if (player && player->isInitialized()) layers << SecondaryVideoPreviewLayer{layer.trackId, layer.clip, player};
    }
    return layers;
}

void paintMainPicture(QPainter& painter, VideoPlayer* player, const std::optional<TimelineClip>& clip,
                      const QRectF& videoRect, bool cover) {
    if (!player) return;
    const QImage image = player->currentFrame();
    if (image.isNull()) return;
    painter.save();
    // Intersecting keeps a clip the caller has already set, and cuts off what a covering picture
    // pushes past the rectangle.
    painter.setClipRect(videoRect, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(clipFrameTransform(image.size(), clip, videoRect, cover), true);
    painter.drawImage(QPointF(0, 0), image);
    painter.restore();
}

QRectF previewVideoRect(const EditorSession& session, const VideoPlayer* player, const QRectF& box) {
    // Zero is passed on when neither the canvas format nor the player gives a shape.
    double aspect = 0;
    if (const std::optional<double> canvas = session.previewCanvasAspectRatio()) {
        aspect = *canvas;
    } else if (player && player->isInitialized() && !player->naturalSize().isEmpty()) {
        aspect = player->aspectRatio();
    }
    return fitAspect(box, aspect);
}

}  // namespace vorela
