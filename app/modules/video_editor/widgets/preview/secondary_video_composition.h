#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

#include "core/platform/video_player.h"
#include "modules/video_editor/models/timeline_clip.h"

class QPainter;

namespace vorela {

// One overlay layer on the preview: its track, its clip and its player.
struct SecondaryVideoPreviewLayer {
    QString trackId;
    TimelineClip clip;
    QPointer<VideoPlayer> player;
};

// The overlay layers over the main picture: draws them (player frame with
// rounded corners on black, the clip's censor mosaic, flips, rotation and
// opacity, and the selection) and lets the pointer grab the topmost layer
// under it to move it, or scale it by the corner handle or the wheel.
// Not a widget: the preview and the fullscreen page draw through it and
// hand it their pointer events.
class SecondaryVideoComposition {
public:
    struct Callbacks {
        std::function<void(const QString& trackId, const QString& clipId)> select;
        std::function<void()> begin;  // a gesture starts
        std::function<void(const QString& trackId, const TimelineClip& clip)> update;
        std::function<void()> end;  // the gesture is over
    };

    void setLayers(QList<SecondaryVideoPreviewLayer> layers);
    const QList<SecondaryVideoPreviewLayer>& layers() const { return layers_; }
    void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }

    // Where each layer sits in the video rectangle (the manipulated one as
    // the gesture has it).
    QRectF geometryFor(const SecondaryVideoPreviewLayer& layer, const QRectF& videoRect) const;
    void paint(QPainter& painter, const QRectF& videoRect, bool showSelection,
               const std::optional<QString>& selectedTrackId, const std::optional<QString>& selectedClipId) const;

    // Pointer: true when a layer took the press.
    bool press(QPointF point, const QRectF& videoRect);
    void move(QPointF point, const QRectF& videoRect);
    void release();
    // One notch of the wheel over a layer scales it by factor; true when
    // a layer took it. Consecutive steps (until finishWheel) are one gesture.
    bool wheel(QPointF point, double factor, const QRectF& videoRect);
    void finishWheel();
    bool manipulating() const { return manipulated_.has_value(); }
    // The layer under point, topmost first; none when none or locked.
    std::optional<int> layerAt(QPointF point, const QRectF& videoRect) const;
    // Whether point is on the scale handle of the layer.
    bool onScaleHandle(QPointF point, int index, const QRectF& videoRect) const;

    static constexpr double kHandleSize = 22;

private:
    struct Manipulation {
        QString trackId;
        QString clipId;
        double aspect = 0;
        TimelineClip working;
        TimelineClip base;
        QPointF startPoint;
        bool scaling = false;
        bool wheel = false;
    };
    void grab(int index, QPointF point, bool scaling, bool byWheel);

    QList<SecondaryVideoPreviewLayer> layers_;
    Callbacks callbacks_;
    std::optional<Manipulation> manipulated_;
};

}  // namespace vorela
