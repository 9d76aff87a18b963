#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QVBoxLayout;

namespace vorela {

class EditorSession;
class PlaybackController;
struct VideoEditorContext;

// What every tool panel shares: the session and playback it observes, the
// column its controls sit in, and the ready rule (the main player is open
// and nothing long runs): a panel that is not ready is drawn faded and its
// controls do not react. Panels keep no project state; refresh() shows the
// session as it is after every change.
class ToolPanelBase : public QWidget {
    Q_OBJECT
public:
    ToolPanelBase(const VideoEditorContext& context, QWidget* parent);

    // The primary player is initialised and the editor is not busy.
    bool ready() const;

protected:
    EditorSession& session() const { return *session_; }
    PlaybackController& playback() const { return *playback_; }
    QVBoxLayout* column() const { return column_; }
    // Shows the session's values; called after every change (and once the
    // subclass is built, through refreshNow()). Setting values here never
    // calls back into the session.
    virtual void refresh() = 0;
    void refreshNow();
    bool refreshing() const { return refreshing_; }
    void paintEvent(QPaintEvent* event) override;

private:
    EditorSession* session_;
    PlaybackController* playback_;
    QVBoxLayout* column_;
    QGraphicsOpacityEffect* fade_;
    bool refreshing_ = false;
};

}  // namespace vorela
