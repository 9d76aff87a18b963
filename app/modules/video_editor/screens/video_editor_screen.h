#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "ui/kit/backdrop.h"
#include "ui/navigation/quit_guard.h"
#include "ui/navigation/screen.h"

class QScrollArea;
class QShortcut;

namespace vorela {

class EditorAutosave;
class EditorProjectDocument;
class EditorSession;
class IconButton;
class PlaybackController;
class RecentProjectsCard;
class SlidingTimelinePanel;
class TimelinePlaceholder;
class TitleBar;
class ToolSelector;
class VideoExportController;
class WorkspaceStatusLine;
struct VideoEditorContext;

// The video editor: one session and its playback, shown as the preview, the
// tool selector with the selected tool's panel, the status line and the
// timeline, in a desktop layout (from 900 px wide) or a compact one with a
// sliding timeline panel. It also keeps the project as a document (save,
// open, recent projects), writes a recovery copy of unsaved work and offers
// it back after a crash, and never closes over unsaved work without asking.
class VideoEditorScreen : public Screen, public QuitGuard {
    Q_OBJECT
public:
    static constexpr int kDesktopFromWidth = 900;
    static constexpr int kSidePanelWidth = 430;
    static constexpr int kBottomBoxHeight = 315;

    struct Options {
        QString recoveryRoot;       // empty: the application's recovery folder
        bool offerRecovery = true;  // look for left-behind work when shown
    };

    explicit VideoEditorScreen(QWidget* parent = nullptr);
    explicit VideoEditorScreen(Options options, QWidget* parent = nullptr);
    ~VideoEditorScreen() override;

    EditorSession* session() const { return session_; }
    PlaybackController* playback() const { return playback_; }
    EditorProjectDocument* document() const { return document_; }
    VideoExportController* exporter() const { return exporter_; }
    EditorAutosave* autosave() const { return autosave_; }
    TitleBar* titleBar() const { return titleBar_; }
    // The selector of the layout in use.
    ToolSelector* toolSelector() const;
    WorkspaceStatusLine* statusLine() const { return statusLine_; }
    QWidget* previewArea() const { return preview_; }
    // The timeline area, or null while the placeholder shows.
    QWidget* timelineArea() const;
    QWidget* toolPanel() const { return panel_; }
    QString toolPanelKey() const { return panelKey_; }
    SlidingTimelinePanel* timelinePanel() const { return slidingPanel_; }
    bool usesDesktopLayout() const;
    static bool usesDesktopLayout(int width) { return width >= kDesktopFromWidth; }
    // "Editor de video", with the project's name and "•" while unsaved.
    QString titleText() const;

    // The screen's commands; each checks that the screen is still shown
    // after every wait.
    // Back: asks first when an export runs or there is unsaved work, then
    // leaves.
    QCoro::Task<> closeEditor();
    QCoro::Task<> requestNewProject();
    // Asks the preset, then exports.
    QCoro::Task<> exportCurrentVideo();
    void shareOutput();
    // Saves to the project's file, or asks where (always when chooseFile).
    // Answers whether it was saved.
    QCoro::Task<bool> saveProject(bool chooseFile = false);
    // Opens path, or asks for a ".vorela" file when empty; unsaved work is
    // asked about first.
    QCoro::Task<> openProject(QString path = {});
    // Offers work left by an editor that ended without closing.
    QCoro::Task<> offerRecovery();
    // The tool selector's tap.
    void handleToolTap(const QString& tool);
    // Loads dropped files: a video as the main video (or a layer once one is
    // loaded, or on the lane it was dropped on), an audio file as the music.
    void dropFiles(const QStringList& files, QPoint at);

    // Where "Guardar proyecto" asks for the file (a file dialog by default).
    using SavePathChooser = std::function<std::optional<QString>(const QString& suggested)>;
    void setSavePathChooser(SavePathChooser chooser) { chooseSavePath_ = std::move(chooser); }

    // The application is quitting: true when it may go on at once; else
    // the screen asks about unsaved work and calls proceed if the user
    // chooses to leave.
    bool confirmQuit(std::function<void()> proceed) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void leaveStack() override;

private:
    void sync();
    void relayout();
    void syncToolPanel();
    void syncTimelineSurface();
    void syncStatusLine();
    void syncTextEditing();
    void installShortcuts();
    // Asks about unsaved work (nothing to ask: true at once). Saving saves
    // first. Answers whether the caller may go on.
    QCoro::Task<bool> settleUnsavedWork();
    // Asks whether to cancel a running export (none: true at once).
    QCoro::Task<bool> settleRunningExport();
    // Both questions before the editor goes; a running export is cancelled
    // once both allow leaving. Answers whether the caller may go on.
    QCoro::Task<bool> settleBeforeLeaving();
    void leave();
    QCoro::Task<> loadDroppedVideo(QString file, QString trackId);

    Options options_;
    EditorSession* session_;
    PlaybackController* playback_;
    std::unique_ptr<VideoEditorContext> context_;
    EditorProjectDocument* document_;
    EditorAutosave* autosave_;
    VideoExportController* exporter_;
    Backdrop backdrop_;

    TitleBar* titleBar_;
    IconButton* openButton_;
    IconButton* saveButton_;
    IconButton* newButton_;
    QWidget* preview_;
    ToolSelector* desktopSelector_;
    ToolSelector* compactSelector_;
    QScrollArea* panelScroll_;
    QWidget* panelHost_;
    QPointer<QWidget> panel_;
    QString panelKey_;
    WorkspaceStatusLine* statusLine_;
    QWidget* timelineHost_;  // the desktop bottom box's timeline surface
    QPointer<QWidget> timeline_;
    int timelineGeneration_ = -1;
    TimelinePlaceholder* placeholder_;
    SlidingTimelinePanel* slidingPanel_;
    QList<QShortcut*> shortcuts_;
    SavePathChooser chooseSavePath_;
    QPointer<QWidget> exportSheet_;  // the preset sheet while it is open
    bool recoveryChecked_ = false;
    bool asking_ = false;  // an unsaved-work question is open
    bool leaving_ = false;
};

}  // namespace vorela
