#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "modules/video_editor/controllers/timeline_clip_menu.h"
#include "modules/video_editor/controllers/timeline_geometry.h"
#include "modules/video_editor/controllers/timeline_snapping.h"
#include "modules/video_editor/controllers/timeline_trim.h"
#include "modules/video_editor/models/timeline_track.h"

namespace vorela {

class EditorSession;

// The timeline's interaction state, shared by the track overview and the
// detailed track editor: which track the view shows as selected, whether
// trim handles show, the workspace length, the clip being moved or carried
// to another track, the trim in progress and the edge auto-scroll. It holds
// no project data: it reads the session and reports every action through
// the session's commands (and seeks through the seek function).
class TimelineViewState : public QObject {
    Q_OBJECT
public:
    using SeekFunction = std::function<void(double)>;
    TimelineViewState(EditorSession& session, SeekFunction seek, QObject* parent = nullptr);
    ~TimelineViewState() override;

    EditorSession& session() const { return session_; }

    // --- Inputs read from the session -------------------------------------------
    // The main player is initialised and the editor is not busy.
    bool ready() const;
    double zoom() const;
    double pixelsPerSecond() const;
    double compositionSeconds() const;
    double sourceSeconds() const;
    double playheadSeconds() const;
    const QList<TimelineTrack>& tracks() const;
    std::optional<TimelineTrack> track(const QString& id) const;
    std::optional<TimelineClip> clip(const QString& trackId, const QString& clipId) const;
    bool isClipSelected(const QString& trackId, const QString& clipId) const;

    // --- View state ---------------------------------------------------------------
    const QString& selectedTrack() const { return selectedTrack_; }
    bool trimHandlesVisible() const { return trimHandlesVisible_; }
    double workspaceSeconds() const { return workspaceSeconds_; }
    void extendWorkspaceTo(double seconds);
    // Seconds shown by a time area `availableWidth` pixels wide.
    double spanSeconds(double availableWidth) const;

    // --- Selection and seeking -------------------------------------------------------
    void selectTrack(const QString& trackId, const std::optional<QString>& clipId);
    // The track with its first clip in time (only the track when empty).
    void selectTrackWithFirstClip(const QString& trackId);
    void toggleClipSelection(const QString& trackId, const QString& clipId);
    // Seeks (when ready) to seconds clamped to [0, maxSeconds].
    void seek(double seconds, double maxSeconds);

    // --- Clip move with snapping ----------------------------------------------------------
    bool canMoveClip(const QString& trackId, const QString& clipId) const;
    // Starts a move: selects the clip, hides the trim handles and takes a
    // fresh history key, so the whole drag is one undo step.
    bool startClipMove(const QString& trackId, const QString& clipId);
    // dx pixels of pointer travel (or of auto-scroll) since the last update.
    void updateClipMove(double dx);
    void finishClipMove();
    const ClipMoveGesture* clipMove() const { return clipMove_.get(); }

    // --- Trim by handles ---------------------------------------------------------------------
    bool canTrimClip(const QString& trackId, const QString& clipId) const;
    // The main-video clip the detailed editor trims: the selected video
    // clip of the main track, else its first video clip.
    std::optional<TimelineClip> mainTrimClip() const;
    // The music clip it trims: the selected music clip when the music track
    // is selected, else the track's first music clip.
    std::optional<TimelineClip> musicTrimClip() const;
    bool startTrim(const QString& trackId, const QString& clipId, timeline_trim::Handle handle);
    // totalDx: pointer travel since the gesture began. spanSeconds bounds a
    // music clip's start.
    void updateTrim(double totalDx, double spanSeconds);
    void finishTrim();
    struct TrimGesture {
        QString trackId;
        QString clipId;
        timeline_trim::Handle handle;
        TimelineClip original;
        double bubbleSeconds = 0;
        QString mergeKey;
    };
    const std::optional<TrimGesture>& trim() const { return trim_; }

    // --- Carrying a clip to another track ------------------------------------------------------
    inline static const QString kNewTrackTarget = QStringLiteral("__new_track__");
    struct TrackDrag {
        QString trackId;
        QString clipId;
        QString hoverTarget;  // a track id, kNewTrackTarget or empty
    };
    bool startTrackDrag(const QString& trackId, const QString& clipId, bool inOverview);
    void setDragHover(const QString& target);
    // Drops on target (a track id or kNewTrackTarget) under the overview's
    // rules, or the detailed editor's when detailRow. Answers whether it moved.
    bool dropTrackDrag(const QString& target, bool detailRow);
    void cancelTrackDrag();
    const std::optional<TrackDrag>& trackDrag() const { return trackDrag_; }
    bool acceptsDrop(const QString& target, bool detailRow) const;

    // --- Edge auto-scroll -----------------------------------------------------------------------
    // scrollBy scrolls the driving view by the delta and answers the distance
    // it really moved.
    using ScrollFunction = std::function<double(double)>;
    void configureEdgeAutoScroll(double pointerX, double viewWidth, ScrollFunction scrollBy);
    void stopEdgeAutoScroll();
    bool edgeAutoScrollActive() const { return edgeTimer_.isActive(); }
    // One tick of the timer (public so tests step it without waiting).
    void tickEdgeAutoScroll();

    // --- Context menu ---------------------------------------------------------------------------
    // Opening a clip's menu (when ready): selects the clip (a multiple
    // selection it belongs to stays) and gives the entries; empty when the
    // menu may not open.
    QList<ClipMenuEntry> openClipMenu(const QString& trackId, const QString& clipId);
    // Runs an entry on the clip the menu was opened on, even when the
    // selection changed meanwhile ("properties" is the view's own dialog).
    void runClipMenuAction(const QString& value, const QString& trackId, const QString& clipId);

    // --- Zoom ----------------------------------------------------------------------------------------
    // Sets the zoom (when ready and it changes by at least 0.0001) and asks
    // the detailed editor to keep the anchor's time under its x.
    void changeZoom(double zoom, std::optional<double> anchorSeconds = {}, std::optional<double> anchorX = {});
    // The detailed editor's viewport for anchoring (width 0 while collapsed).
    void setDetailViewport(double scrollOffset, double width);

signals:
    // View state changed: repaint.
    void changed();
    // After a zoom change: keep anchor.seconds under anchor.x in the detailed editor.
    void zoomAnchored(timeline_geometry::ZoomAnchor anchor);
    // A short message for the message bar.
    void message(const QString& text);

private:
    void onSessionChanged();

    EditorSession& session_;
    SeekFunction seek_;
    QString selectedTrack_;
    bool trimHandlesVisible_ = false;
    double workspaceSeconds_ = 60;
    std::optional<QString> lastInputClipId_;
    std::unique_ptr<ClipMoveGesture> clipMove_;
    QString moveKey_;
    std::optional<TrimGesture> trim_;
    std::optional<TrackDrag> trackDrag_;
    QTimer edgeTimer_;
    double edgePointerX_ = 0;
    double edgeViewWidth_ = 0;
    ScrollFunction edgeScrollBy_;
    mutable int cachedRevision_ = -1;
    mutable double cachedLoadedSeconds_ = 0;
    mutable double cachedCompositionSeconds_ = 0;
    double detailScrollOffset_ = 0;
    double detailViewportWidth_ = 0;
};

}  // namespace vorela
