// Where hand-drawn censor areas lie on the preview: they are kept as
// fractions of their clip's own picture and placed the way the export
// places the clip.

#include "core/platform/video_player.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/session/editor_session.h"

namespace vorela {

namespace {

std::optional<double> pictureAspect(const VideoPlayer* player) {
    if (!player || !player->isInitialized()) return std::nullopt;
    const QSize size = player->naturalSize();
    if (size.width() <= 0 || size.height() <= 0) return std::nullopt;
    return double(size.width()) / size.height();
}

}  // namespace

ClipPlacement EditorSession::clipPlacement(const TimelineClip& clip, QSizeF canvas) const {
    ClipPlacement placement;
    placement.canvas = canvas;
    const SocialFormat format = drafts_.social ? drafts_.social->format : state_.social.committedSocialFormat;
    placement.fillCanvas = format != SocialFormat::source;
    for (const TimelineTrack& track : state_.timeline.tracks) {
        if (track.clipById(clip.id())) {
            placement.mainTrack = track.id() == timeline_ids::kMainVideoTrack;
            break;
        }
    }
    // The clip's frames: the main player's when it plays the clip's file,
    // else the clip's own player's.
    if (clip.sourceFile() && clip.sourceFile() == mainPlayerPath_) placement.pictureAspect = pictureAspect(mainPlayer());
    if (!placement.pictureAspect) placement.pictureAspect = pictureAspect(clipPlayers_.value(clip.id()).data());
    return placement;
}

QList<QPolygonF> EditorSession::censorAreasOnCanvas(const TimelineClip& clip, QSizeF canvas) const {
    const bool drafted = drafts_.censor && drafts_.censor->target.clipId == clip.id();
    const QList<ManualCensorArea>& areas = drafted ? drafts_.censor->manualCensorAreas : clip.censorAreas();
    const QTransform place = clipPictureToCanvas(clip, clipPlacement(clip, canvas));
    QList<QPolygonF> shapes;
    for (const ManualCensorArea& area : areas)
        if (area.isUsable()) shapes << censorAreaOnCanvas(area, place);
    return shapes;
}

}  // namespace vorela
