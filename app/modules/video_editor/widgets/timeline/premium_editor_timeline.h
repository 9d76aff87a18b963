#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace vorela {

class EditorSession;
class IconButton;
class TimelineOverview;
class TimelineThumbnailCache;
class TimelineViewState;
class TrackDetailEditor;

// The video editor's timeline: a header with the zoom controls and the add
// chips, the track overview and the collapsible detailed track editor. It
// reads the session and reports every action through its commands; seeking
// goes through the seek function (the playback's previewAt). One instance
// lives for one project: a new project gets a new timeline.
class PremiumEditorTimeline : public QWidget {
    Q_OBJECT
public:
    PremiumEditorTimeline(EditorSession& session, std::function<void(double)> seek, QWidget* parent = nullptr);
    ~PremiumEditorTimeline() override;

    TimelineViewState& viewState() const { return *state_; }
    TimelineOverview* overview() const { return overview_; }
    TrackDetailEditor* detailEditor() const { return detail_; }
    TimelineThumbnailCache& thumbnails() const { return *thumbnails_; }
    void setDetailExpanded(bool expanded);
    bool detailExpanded() const;

    // The clip's context menu at globalPos (opened only when ready).
    void showClipContextMenu(const QString& trackId, const QString& clipId, QPoint globalPos);
    // The clip's properties card.
    void showClipProperties(const QString& trackId, const QString& clipId);
    // The track whose lane lies under a point of this widget, in the overview
    // or the detailed editor; empty when none (a file dropped there goes
    // onto a new layer).
    Q_INVOKABLE QString trackIdAt(QPoint point) const;

private:
    void refresh();
    void zoomBy(double factor);

    EditorSession& session_;
    TimelineViewState* state_;
    TimelineThumbnailCache* thumbnails_;
    TimelineOverview* overview_;
    TrackDetailEditor* detail_;
    IconButton* zoomOut_;
    IconButton* zoomIn_;
    QSlider* zoomSlider_;
    QPushButton* zoomLabel_;
    QPushButton* addVideo_;
    QPushButton* addAudio_;
    QToolButton* detailToggle_;
};

}  // namespace vorela
