/*
 * Assembles the video editor around one session: header, preview, tool panel, status line and
 * timeline. Changes in the session, the document or the exporter all lead to sync(), which
 * refreshes the widgets from current state and ends in relayout(), where either the desktop or the
 * compact arrangement is placed. User commands run as coroutines that may wait on a dialog, so
 * after a wait they check that the screen still exists before touching it. Leaving, quitting,
 * opening and starting anew share the settle functions, whose true result means the caller may go
 * on.
 */
#include "modules/video_editor/screens/video_editor_screen.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QShortcut>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QCoro/QCoroSignal>

#include "core/platform/services.h"
#include "core/platform/video_player.h"
#include "core/theme/palette.h"
#include "modules/video_editor/controllers/desktop_clip_commands.h"
#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/controllers/video_export_controller.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/services/project_recovery.h"
#include "modules/video_editor/screens/video_editor_areas.h"
#include "modules/video_editor/session/editor_autosave.h"
#include "modules/video_editor/session/editor_project_document.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/workspace/final_action_panel.h"
#include "modules/video_editor/widgets/workspace/recent_projects_card.h"
#include "modules/video_editor/widgets/workspace/sliding_timeline_panel.h"
#include "modules/video_editor/widgets/workspace/timeline_placeholder.h"
#include "modules/video_editor/widgets/workspace/tool_selector.h"
#include "modules/video_editor/widgets/workspace/workspace_dialogs.h"
#include "modules/video_editor/widgets/workspace/workspace_status_line.h"
#include "modules/video_editor/widgets/workspace/workspace_style.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/side_panel.h"
#include "ui/kit/title_bar.h"

namespace vorela {

namespace ui = workspace_ui;

namespace {

constexpr int kMargin = 16;
constexpr int kGap = 14;
constexpr int kHeaderHeight = 50;

// The entries are lower case without a dot, which is the form isAudioFile() reduces a suffix to
// before looking it up.
const QStringList& audioExtensions() {
    static const QStringList list{"mp3", "wav", "m4a", "aac", "ogg", "oga", "flac", "opus", "wma"};
    return list;
}

const QStringList& videoExtensions() {
    static const QStringList list{"mp4", "mov", "m4v", "mkv", "webm", "avi", "wmv", "mpg", "mpeg", "3gp", "ts", "mts"};
    return list;
}

// Goes by the name alone: suffix() is what follows the last dot, so "take.final.MP3" is looked up
// as "mp3". The contents are not read.
bool isAudioFile(const QString& file) { return audioExtensions().contains(QFileInfo(file).suffix().toLower()); }
bool isVideoFile(const QString& file) { return videoExtensions().contains(QFileInfo(file).suffix().toLower()); }

// Local regular files of a kind the editor takes.
QStringList droppedMediaFiles(const QMimeData* mime) {
    QStringList files;
    if (!mime || !mime->hasUrls()) return files;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile()) continue;
        const QString file = url.toLocalFile();
        // The isFile() test also turns away a folder whose name happens to end in a media suffix,
        // such as "clips.mp4".
        if (QFileInfo(file).isFile() && (isAudioFile(file) || isVideoFile(file))) files << file;
    }
    return files;
}

// The focused widget edits text (or sits inside one that does).
bool editsText(const QWidget* widget) {
    // Walks from the widget up through its parents, and the first editor met decides. A read-only
    // line edit therefore answers false even when a parent further up would accept typing. A null
    // widget skips the loop and gives false.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (const auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
        if (const auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
        if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
        if (qobject_cast<const QAbstractSpinBox*>(w)) return true;
        if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->isEditable();
    }
    return false;
}

// The session may have no main player, and a player that exists may not be initialised yet; both
// count as not ready.
bool primaryPlayerReady(const EditorSession& session) {
    const VideoPlayer* player = session.mainPlayer();
    return player && player->isInitialized();
}

// Rounds to the nearest second before splitting, so the seconds part cannot show 60: 59.5 becomes
// 60 and gives "1:00", 125.4 becomes 125 and gives "2:05". Negative input shows as "0:00".
QString minutesSeconds(double seconds) {
    const int whole = std::max(0, int(seconds + 0.5));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// Qt returns an empty path when the dialog is cancelled; that becomes nullopt, which saveProject()
// takes as "do not save".
std::optional<QString> chooseSavePathWithDialog(QWidget* parent, const QString& suggested) {
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Guardar proyecto"), suggested,
                                                      QStringLiteral("Proyecto VORELA (*.vorela)"));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

}  // namespace

VideoEditorScreen::VideoEditorScreen(QWidget* parent) : VideoEditorScreen(Options{}, parent) {}

// The initialisers use members set by earlier ones: session_ feeds playback_, context_, document_
// and exporter_, document_ feeds autosave_, and timelineHost_ is the parent of placeholder_. C++
// initialises in declaration order, so the class must keep declaring them in that order.
VideoEditorScreen::VideoEditorScreen(Options options, QWidget* parent)
    : Screen(parent),
      options_(std::move(options)),
      session_(new EditorSession(this)),
      playback_(new PlaybackController(*session_, this)),
      context_(std::make_unique<VideoEditorContext>(VideoEditorContext{*session_, *playback_})),
      document_(new EditorProjectDocument(*session_, this)),
      autosave_(new EditorAutosave(*session_, *document_, options_.recoveryRoot, this)),
      exporter_(new VideoExportController(*session_, this)),
      backdrop_(QStringLiteral(":/assets/images/fondo.png"), 0.72, 0.9),
      titleBar_(new TitleBar(QStringLiteral("Editor de video"), this)),
      openButton_(new IconButton(materialGlyph(ui::kOpen), QStringLiteral("Abrir proyecto"), this)),
      saveButton_(new IconButton(materialGlyph(ui::kSave), QStringLiteral("Guardar proyecto"), this)),
      newButton_(new IconButton(materialGlyph(ui::kNewProject), QStringLiteral("Nuevo proyecto"), this)),
      preview_(nullptr),
      desktopSelector_(new ToolSelector(ToolSelector::Variant::desktop, this)),
      compactSelector_(new ToolSelector(ToolSelector::Variant::compact, this)),
      panelScroll_(nullptr),
      panelHost_(new QWidget),
      statusLine_(new WorkspaceStatusLine(this)),
      timelineHost_(new QWidget(this)),
      placeholder_(new TimelinePlaceholder(timelineHost_)),
      slidingPanel_(new SlidingTimelinePanel(this)) {
    setObjectName(QStringLiteral("videoEditorScreen"));
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    // The chooser is held as a replaceable function so that saveProject() does not depend on a
    // file dialog; an empty function there counts as a cancelled choice.
    chooseSavePath_ = [this](const QString& suggested) { return chooseSavePathWithDialog(this, suggested); };

    titleBar_->setFixedHeight(kHeaderHeight);
    // The button must not pop the screen by itself, because closeEditor() may first have to ask
    // about a running export and unsaved work.
    titleBar_->backButton()->setPopsScreen(false);
    connect(titleBar_->backButton(), &QAbstractButton::clicked, this, [this] { closeEditor(); });
    openButton_->setObjectName(QStringLiteral("openProjectHeaderButton"));
    saveButton_->setObjectName(QStringLiteral("saveProjectButton"));
    newButton_->setObjectName(QStringLiteral("newProjectButton"));
    for (IconButton* b : {openButton_, saveButton_, newButton_}) titleBar_->addAction(b);
    connect(openButton_, &QAbstractButton::clicked, this, [this] { openProject(); });
    connect(saveButton_, &QAbstractButton::clicked, this, [this] { saveProject(); });
    connect(newButton_, &QAbstractButton::clicked, this, [this] { requestNewProject(); });

    preview_ = createPreviewArea(*context_, this);
    // A name set by the area itself is kept; the fallback is for an area that comes without one.
    preview_->setObjectName(preview_->objectName().isEmpty() ? QStringLiteral("previewArea") : preview_->objectName());

    panelHost_->setObjectName(QStringLiteral("toolPanelHost"));
    auto* hostLayout = new QVBoxLayout(panelHost_);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->setSpacing(0);
    hostLayout->addStretch(1);  // panels keep their own height, at the top
    panelScroll_ = makeTransparentScrollArea(panelHost_, this);
    panelScroll_->setObjectName(QStringLiteral("toolPanelScroll"));

    // The placeholder and the timeline fill the host wherever it lives (the
    // screen or the compact sliding panel, which sizes it after the screen).
    auto* hostGrid = new QGridLayout(timelineHost_);
    hostGrid->setContentsMargins(0, 0, 0, 0);
    hostGrid->addWidget(placeholder_, 0, 0);
    placeholder_->hide();
    // Both selectors exist for the screen's whole life and share one handler; relayout() shows the
    // one that fits the current width.
    for (ToolSelector* selector : {desktopSelector_, compactSelector_})
        connect(selector, &ToolSelector::activated, this, &VideoEditorScreen::handleToolTap);
    connect(statusLine_, &WorkspaceStatusLine::cancelRequested, exporter_, &VideoExportController::cancel);
    connect(slidingPanel_, &SlidingTimelinePanel::heightChanged, this, [this] { relayout(); });

    connect(session_, &EditorSession::changed, this, &VideoEditorScreen::sync);
    connect(session_, &EditorSession::message, this, [this](const QString& text) { showMessage(text); });
    connect(document_, &EditorProjectDocument::changed, this, &VideoEditorScreen::sync);
    connect(exporter_, &VideoExportController::changed, this, &VideoEditorScreen::sync);
    connect(exporter_, &VideoExportController::message, this, [this](const QString& text) { showMessage(text); });
    // Playback changes refresh the status line alone, without the tabs, panel and layout work of a
    // full sync().
    connect(playback_, &PlaybackController::changed, this, &VideoEditorScreen::syncStatusLine);
    // Focus can move anywhere in the application, so this listens on the application object and
    // syncTextEditing() works out whether the focus is in this screen.
    connect(qApp, &QApplication::focusChanged, this, [this] { syncTextEditing(); });

    // The shortcuts come before the first sync(), which sets their enabled state for the current
    // layout.
    installShortcuts();
    sync();
}

// Left to the base class, the children would be deleted after members such as context_ are already
// destroyed. Deleting a child here also removes it from its parent, so it is not deleted twice.
// The timeline and the panel may already be null, which delete accepts.
VideoEditorScreen::~VideoEditorScreen() {
    // The regions hold references into the context, and the helpers into
    // the session: they go first, the session last.
    delete preview_;
    delete timeline_.data();
    delete panel_.data();
    delete exporter_;
    delete autosave_;
    delete document_;
    delete playback_;
    delete session_;
}

// --- Accessors ------------------------------------------------------------------

ToolSelector* VideoEditorScreen::toolSelector() const {
    return usesDesktopLayout() ? desktopSelector_ : compactSelector_;
}

// Visibility is asked relative to the host, so a timeline that is shown inside a host that is
// itself hidden still counts. While the placeholder stands in for it, the result is null.
QWidget* VideoEditorScreen::timelineArea() const { return timeline_ && timeline_->isVisibleTo(timelineHost_) ? timeline_.data() : nullptr; }

bool VideoEditorScreen::usesDesktopLayout() const { return usesDesktopLayout(width()); }

// A project with neither a file nor content gets the plain title. Otherwise the document's name
// follows, with a dot at the end while there are unsaved changes.
QString VideoEditorScreen::titleText() const {
    QString title = QStringLiteral("Editor de video");
    if (!document_->path() && !session_->hasProjectContent()) return title;
    title += QStringLiteral(" · ") + document_->displayName();
    if (document_->isModified()) title += QStringLiteral(" •");
    return title;
}

// --- Keeping the widgets in step ---------------------------------------------

void VideoEditorScreen::sync() {
    // Safe to call repeatedly: everything is derived from current state. The panel and timeline
    // are brought up to date first and relayout() comes last, so that the geometry is set for the
    // widgets that now exist.
    const EditorState& s = session_->state();
    const bool busy = s.ui.busy;
    titleBar_->setTitle(titleText());
    newButton_->setEnabled(!busy);
    // A project that has a file can be saved even when it has been emptied, so that the empty
    // state can be written to that file.
    saveButton_->setEnabled(!busy && (session_->hasProjectContent() || document_->path()));
    openButton_->setEnabled(!busy);

    // Editing tools need an initialised player and an idle session. Export and share are left to
    // the exporter's own conditions below.
    const bool ready = primaryPlayerReady(*session_) && !busy;
    QList<ToolTab> tabs = ToolSelector::standardTabs();
    for (ToolTab& tab : tabs) {
        if (tab.tool == QLatin1String("export")) {
            tab.enabled = exporter_->canExport();
        } else if (tab.tool == QLatin1String("share")) {
            tab.enabled = exporter_->canShare();
        } else {
            tab.enabled = ready;
        }
    }
    for (ToolSelector* selector : {desktopSelector_, compactSelector_}) {
        selector->setTabs(tabs);
        selector->setSelectedTool(s.ui.selectedTool);
    }
    // This list holds the editing shortcuts only. The save and open shortcuts are not in it and so
    // keep working in the compact layout.
    for (QShortcut* shortcut : std::as_const(shortcuts_)) shortcut->setEnabled(usesDesktopLayout());
    syncToolPanel();
    syncTimelineSurface();
    syncStatusLine();
    relayout();
}

void VideoEditorScreen::syncToolPanel() {
    const EditorState& s = session_->state();
    // An exported result counts as well, so the tools stay reachable when there is an output but
    // no active video. With neither, the recent projects card takes the panel's place.
    const bool hasVideo = s.video.activeVideo().has_value() || s.media.outputVideo.has_value();
    QString key = hasVideo ? s.ui.selectedTool : QStringLiteral("empty");
    // The compact selector runs export and share directly: no panel.
    if (!usesDesktopLayout() && (key == QLatin1String("export") || key == QLatin1String("share")))
        key = QStringLiteral("trim");
    // The panel is rebuilt only when its key changes or it no longer exists; otherwise the same
    // widget survives a sync() with whatever the user has entered in it. When createToolPanel()
    // returned null, the next sync() tries again.
    if (key != panelKey_ || !panel_) {
        delete panel_.data();
        panelKey_ = key;
        QWidget* panel = nullptr;
        if (key == QLatin1String("empty")) {
            auto* recent = new RecentProjectsCard(panelHost_);
            connect(recent, &RecentProjectsCard::projectChosen, this, [this](const QString& path) { openProject(path); });
            connect(recent, &RecentProjectsCard::browseRequested, this, [this] { openProject(); });
            panel = recent;
        } else if (key == QLatin1String("export")) {
            auto* exportPanel = makeExportPanel(panelHost_);
            connect(exportPanel, &FinalActionPanel::triggered, this, [this] { exportCurrentVideo(); });
            panel = exportPanel;
        } else if (key == QLatin1String("share")) {
            auto* sharePanel = makeSharePanel(panelHost_);
            connect(sharePanel, &FinalActionPanel::triggered, this, &VideoEditorScreen::shareOutput);
            panel = sharePanel;
        } else {
            panel = createToolPanel(key, *context_, panelHost_);
        }
        panel_ = panel;
        if (panel) {
            // Index 0 puts the panel above the stretch that the constructor added, which keeps it
            // at the top.
            static_cast<QVBoxLayout*>(panelHost_->layout())->insertWidget(0, panel);
            panel->show();
        }
    }
    // This part runs on each sync, also for a panel that was kept, because the recent projects,
    // the enabled state and the note can change while the key stays the same.
    if (auto* recent = qobject_cast<RecentProjectsCard*>(panel_.data())) {
        recent->setProjects(EditorProjectDocument::recentProjects());
        recent->openButton()->setEnabled(!s.ui.busy);
    } else if (auto* action = qobject_cast<FinalActionPanel*>(panel_.data())) {
        if (panelKey_ == QLatin1String("export")) {
            action->setActionEnabled(exporter_->canExport());
            action->setNote(exporter_->isExporting() ? QStringLiteral("Ya hay una exportación en curso.") : QString());
        } else {
            action->setActionEnabled(exporter_->canShare());
            const auto& output = s.media.outputVideo;
            action->setNote(output ? QDir::toNativeSeparators(*output) : QString());
        }
    }
}

void VideoEditorScreen::syncTimelineSurface() {
    const EditorState& s = session_->state();
    // Busy is not considered here, unlike for the tool tabs, so the timeline does not give way to
    // the placeholder while the session works. An open draft keeps it up even without a ready
    // player.
    const bool showTimeline = primaryPlayerReady(*session_) || session_->drafts().anyOpen();
    // Comparing the stored generation with the session's tells a new project from a mere change in
    // the current one. Without it the old project's timeline would stay in use.
    if (showTimeline && (!timeline_ || timelineGeneration_ != session_->projectGeneration())) {
        // A new project rebuilds the timeline from scratch.
        delete timeline_.data();
        timeline_ = createTimelineArea(*context_, timelineHost_);
        static_cast<QGridLayout*>(timelineHost_->layout())->addWidget(timeline_, 0, 0);
        timelineGeneration_ = session_->projectGeneration();
    }
    // The timeline is hidden rather than deleted when it is not wanted, so it can return as it was
    // within the same project. It shares grid cell 0,0 with the placeholder, and one of the two is
    // shown.
    if (timeline_) timeline_->setVisible(showTimeline);
    placeholder_->setVisible(!showTimeline);
    Q_UNUSED(s);
}

void VideoEditorScreen::syncStatusLine() {
    const EditorState& s = session_->state();
    StatusLineState line;
    // While an export runs, its progress takes the line over from the session's status. The status
    // text still steps in when the export has no phase text.
    if (exporter_->isExporting()) {
        const EditorExportState& e = s.exportState;
        line.working = true;
        line.progress = e.exportProgress;
        line.text = e.exportPhase.isEmpty() ? s.ui.status : e.exportPhase;
        // Progress is a fraction, rounded to a whole percentage: 0.456 shows as 46%. An absent
        // value adds nothing, while a present 0 shows as 0%.
        if (e.exportProgress) line.text += QStringLiteral(" · %1%").arg(qRound(*e.exportProgress * 100));
        QStringList detail;
        // The detail is left out until something has been processed. The count is in milliseconds:
        // 83500 becomes 83.5 seconds and reads "1:24".
        if (e.exportProcessed.count() > 0) {
            const double total = EditorRenderEngine::compositionDuration(session_->project(), session_->loadedVideoSeconds());
            detail << QStringLiteral("Procesados %1 de %2")
                          .arg(minutesSeconds(e.exportProcessed.count() / 1000.0), minutesSeconds(total));
        }
        const QString left = exporter_->timeLeftText();
        if (!left.isEmpty()) detail << left;
        line.detail = detail.join(QStringLiteral(" · "));
        line.cancellable = exporter_->canCancel();
    } else {
        line.text = s.ui.status;
        line.working = s.ui.busy;
    }
    statusLine_->setState(line);
}

void VideoEditorScreen::syncTextEditing() {
    QWidget* focus = QApplication::focusWidget();
    // isAncestorOf() does not count the widget itself, hence the separate test for the screen
    // having the focus.
    const bool inside = focus && (focus == this || isAncestorOf(focus));
    session_->setTextEditing(inside && editsText(focus));
}

void VideoEditorScreen::installShortcuts() {
    for (const DesktopShortcut& binding : desktopShortcuts()) {
        auto* shortcut = new QShortcut(QKeySequence(binding.keys), this);
        // The shortcuts act only while the focus is in this screen or one of its children, which
        // is why showEvent() takes the focus.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        shortcut->setAutoRepeat(true);
        // Copied out of the loop variable, since the lambda runs long after the loop has ended.
        const QKeyCombination keys = binding.keys;
        connect(shortcut, &QShortcut::activated, this, [this, keys] {
            if (!usesDesktopLayout()) return;
            // Refreshed right before use, so the session decides with the current focus and not
            // with the state at the last focus change.
            syncTextEditing();
            runDesktopShortcut(*session_, keys);
        });
        shortcuts_ << shortcut;
    }
    // Project files: Ctrl+S saves, Ctrl+O opens (not while typing).
    const auto fileShortcut = [this](QKeySequence::StandardKey key, std::function<void()> action) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // Holding the keys down must not start a save or an open dialog again and again.
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, [this, action] {
            syncTextEditing();
            // Unlike the editing shortcuts, these ask the session for permission here, since the
            // action bypasses runDesktopShortcut().
            if (session_->shortcutsAllowed()) action();
        });
    };
    fileShortcut(QKeySequence::Save, [this] { saveProject(); });
    fileShortcut(QKeySequence::Open, [this] { openProject(); });
}

// --- Layout ---------------------------------------------------------------------

void VideoEditorScreen::relayout() {
    const int w = width(), h = height();
    // A widget without an area has nothing to place, and the sums below would give negative sizes.
    if (w <= 0 || h <= 0) return;
    const bool desktop = usesDesktopLayout();
    titleBar_->setGeometry(kMargin - 4, 6, w - 2 * (kMargin - 4), kHeaderHeight);
    // Everything under the header starts here: 6 + 50 + 6 = 62.
    const int top = 6 + kHeaderHeight + 6;
    desktopSelector_->setVisible(desktop);
    compactSelector_->setVisible(!desktop);
    slidingPanel_->setVisible(!desktop);

    if (desktop) {
        // Coming from the compact layout, the timeline host still belongs to the sliding panel,
        // which has to let go of it first. Changing a widget's parent hides it in Qt, so show() is
        // needed afterwards.
        if (slidingPanel_->content() == timelineHost_) {
            slidingPanel_->setContent(nullptr);
            timelineHost_->setParent(this);
            timelineHost_->show();
        }
        // The bottom box is 315 high; a tall window gives the timeline more.
        const int bottomHeight = std::max(std::min(kBottomBoxHeight, std::max(200, (h - top) / 2)),
                                          std::min(520, int((h - top) * 0.42)));
        // For h = 900 there are 838 below the header. Half of that is 419, so the first term is
        // the box's 315; 42% is 351, which wins. The row then gets 900 - 62 - 12 - 351 - 16 = 459.
        // It keeps at least 120, and the timeline below takes what remains.
        const int rowHeight = std::max(120, h - top - 12 - bottomHeight - kMargin);
        // A third of the width, at least 300 and at most kSidePanelWidth: at w = 600 the third is
        // 200, so the minimum of 300 applies before the cap.
        const int sideWidth = std::min(kSidePanelWidth, std::max(300, w / 3));
        const int previewWidth = w - 2 * kMargin - kGap - sideWidth;
        preview_->setGeometry(kMargin, top, previewWidth, rowHeight);
        const int sideLeft = kMargin + previewWidth + kGap;
        // Inside the side panel's card, 8 from its edges.
        desktopSelector_->setGeometry(sideLeft + 8, top + 8, sideWidth - 16, ToolSelector::kHeight);
        // The inset of 8 on all sides must match the margin that paintEvent() adds back when it
        // draws the card around the selector and the scroll area.
        panelScroll_->setGeometry(sideLeft + 8, top + 8 + ToolSelector::kHeight + 6, sideWidth - 16,
                                  rowHeight - 16 - ToolSelector::kHeight - 6);
        const int bottomTop = top + rowHeight + 12;
        statusLine_->setGeometry(kMargin, bottomTop, w - 2 * kMargin, WorkspaceStatusLine::kHeight);
        const int timelineTop = bottomTop + WorkspaceStatusLine::kHeight + 8;
        timelineHost_->setGeometry(kMargin, timelineTop, w - 2 * kMargin, h - kMargin - timelineTop);
    } else {
        // Checked first so that the host is handed over once on entering the compact layout and
        // not on each relayout.
        if (slidingPanel_->content() != timelineHost_) slidingPanel_->setContent(timelineHost_);
        const int barHeight = ToolSelector::kHeight;
        const int body = h - barHeight - 6;
        slidingPanel_->setAvailableHeight(body - top + 52);  // the header counts as in the stops
        const double panelHeight = slidingPanel_->currentHeight();
        const bool tucked = slidingPanel_->isTucked();
        // Uses the panel's lowest raised stop, not its current height, so the preview and the
        // status line keep their place while the user drags the panel over them.
        const int lowest = tucked ? SlidingTimelinePanel::kHandleHeight : int(slidingPanel_->stops().min);
        const int above = std::max(0, body - lowest - top);
        // With the timeline tucked away the preview shares the room above it
        // with the tool's panel; with the timeline up the panel would be
        // hidden under it, so the preview takes that room.
        const int statusSpace = WorkspaceStatusLine::kHeight + 16;
        // Tucked with 400 above, the preview gets 200; with 600 it would get 300 and is held at
        // 260; with 200 it is raised from 100 to 150. With the timeline up it takes the room less
        // the status line, between 110 and 260.
        const int previewHeight = tucked ? std::clamp(int(above * 0.5), 150, 260)
                                         : std::clamp(above - statusSpace, 110, 260);
        preview_->setGeometry(kMargin, top, w - 2 * kMargin, previewHeight);
        const int statusTop = top + previewHeight + 8;
        statusLine_->setGeometry(kMargin, statusTop, w - 2 * kMargin, WorkspaceStatusLine::kHeight);
        const int panelTop = statusTop + WorkspaceStatusLine::kHeight + 8;
        // On a low screen the preview's minimum can use up the room, so the height is kept from
        // going below zero.
        panelScroll_->setGeometry(kMargin, panelTop, w - 2 * kMargin, std::max(0, body - lowest - panelTop));
        compactSelector_->setGeometry(kMargin, h - barHeight - 4, w - 2 * kMargin, barHeight);
        // The lower edge stays at body and the panel grows upwards: with body 700 and a height of
        // 300 its top is at 400.
        slidingPanel_->setGeometry(14, body - int(panelHeight), w - 28, int(panelHeight));
        // The panel overlaps the preview and the tool panel when pulled up, so it has to be in
        // front of them.
        slidingPanel_->raise();
    }
}

// A full sync() and not just relayout(), because crossing the layout width also changes the tool
// panel and the enabled shortcuts.
void VideoEditorScreen::resizeEvent(QResizeEvent*) { sync(); }

void VideoEditorScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    backdrop_.paint(p, size(), devicePixelRatioF());
    if (usesDesktopLayout()) {
        // The cards are derived from the child geometry set in relayout(). Growing the union by 8
        // undoes the inset used there, which makes the side card as tall as the preview.
        const QRect side = desktopSelector_->geometry().united(panelScroll_->geometry()).adjusted(-8, -8, 8, 8);
        paintSidePanel(p, side);
        // The bottom box behind the status line and the timeline.
        const QRect box = statusLine_->geometry().united(timelineHost_->geometry()).adjusted(-6, -6, 6, 6);
        ui::paintCard(p, QRectF(box), 20);
    }
}

void VideoEditorScreen::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    // Focus already inside the screen is left where it is; otherwise the screen takes it so that
    // its shortcuts respond.
    if (!hasFocus() && !isAncestorOf(QApplication::focusWidget())) setFocus(Qt::OtherFocusReason);
    // A screen can be shown several times, but the offer is made once. The zero timer lets this
    // event finish before the dialog opens, and is dropped if the screen is destroyed first.
    if (!recoveryChecked_ && options_.offerRecovery) {
        recoveryChecked_ = true;
        QTimer::singleShot(0, this, [this] { offerRecovery(); });
    }
}

void VideoEditorScreen::leaveStack() {
    playback_->stopAudioPreview();
    if (VideoPlayer* player = session_->mainPlayer()) player->pause();
    // No question has been asked on this path, so the autosave is flushed, whereas leave()
    // releases it.
    autosave_->flush();
}

// --- Commands ---------------------------------------------------------------------

void VideoEditorScreen::handleToolTap(const QString& tool) {
    // The compact layout has no panels for export and share, so the tap starts the action itself
    // and the selected tool stays as it was.
    if (!usesDesktopLayout() && tool == QLatin1String("export")) {
        exportCurrentVideo();
        return;
    }
    if (!usesDesktopLayout() && tool == QLatin1String("share")) {
        shareOutput();
        return;
    }
    session_->handleBottomToolTap(tool);
    // In the compact layout the timeline steps aside for the chosen tool's
    // panel, which would otherwise sit hidden under it.
    if (!usesDesktopLayout() && session_->state().ui.selectedTool == tool) slidingPanel_->tuck();
}

void VideoEditorScreen::shareOutput() { exporter_->shareOutput(); }

QCoro::Task<> VideoEditorScreen::exportCurrentVideo() {
    if (exporter_->isExporting()) co_return;
    if (!EditorRenderEngine::plan(session_->project(), session_->loadedVideoSeconds()).hasVideo()) {
        showMessage(QStringLiteral("Primero selecciona un video."));
        co_return;
    }
    // exportSheet_ is set while the sheet is open, so a second tap does not open another one.
    if (session_->state().ui.busy || exportSheet_) co_return;
    QPointer<VideoEditorScreen> guard(this);
    auto* sheet = new ExportPresetSheet(exporter_->presetRows(), exporter_->hardwareEncoding());
    connect(sheet, &ExportPresetSheet::hardwareEncodingChanged, exporter_, &VideoExportController::setHardwareEncoding);
    exportSheet_ = sheet;
    sheet->open(this);
    const int result = co_await qCoro(sheet, &WorkspaceCardDialog::finished);
    // The screen can be destroyed while the sheet is open. The members may be used again only
    // after this check.
    if (!guard) co_return;
    exportSheet_ = nullptr;
    if (!isMounted()) co_return;
    const std::optional<QString> preset = sheet->presetForResult(result);
    if (!preset) co_return;
    auto exporting = exporter_->exportCurrentVideo(*preset);
    co_await exporting;
}

// True means that the unsaved work no longer stands in the way: there was none, it was discarded
// or it was saved. A dismissed question, a cancelled file choice and a failed save all give false.
QCoro::Task<bool> VideoEditorScreen::settleUnsavedWork() {
    if (!document_->isModified()) co_return true;
    // One question at a time: a second request while a dialog is open is answered with "do not go
    // on".
    if (asking_) co_return false;
    QPointer<VideoEditorScreen> guard(this);
    asking_ = true;
    auto* dialog = new UnsavedChangesDialog(document_->displayName());
    dialog->open(this);
    const int result = co_await qCoro(dialog, &WorkspaceCardDialog::finished);
    if (!guard) co_return false;
    asking_ = false;
    if (result == UnsavedChangesDialog::discard) co_return true;
    if (result != UnsavedChangesDialog::save) co_return false;
    auto saving = saveProject();
    const bool saved = co_await saving;
    co_return guard && saved;
}

// Only asks and does not cancel the export; settleBeforeLeaving() does that once the unsaved work
// is settled too.
QCoro::Task<bool> VideoEditorScreen::settleRunningExport() {
    if (!exporter_->isExporting()) co_return true;
    if (asking_) co_return false;
    QPointer<VideoEditorScreen> guard(this);
    asking_ = true;
    auto* dialog = new ExportRunningDialog;
    dialog->open(this);
    const int result = co_await qCoro(dialog, &WorkspaceCardDialog::finished);
    if (!guard) co_return false;
    asking_ = false;
    co_return result == ExportRunningDialog::leave;
}

QCoro::Task<bool> VideoEditorScreen::settleBeforeLeaving() {
    QPointer<VideoEditorScreen> guard(this);
    auto exportSettling = settleRunningExport();
    const bool stopExport = co_await exportSettling;
    if (!guard || !stopExport) co_return false;
    auto settling = settleUnsavedWork();
    const bool go = co_await settling;
    if (!guard || !go) co_return false;
    // Only now, so that staying after the unsaved-work question lets the
    // export go on.
    if (exporter_->isExporting()) exporter_->cancel();
    co_return true;
}

QCoro::Task<> VideoEditorScreen::closeEditor() {
    // Repeated clicks on the back button are also held off by asking_ while a question is open;
    // this covers the time after the decision.
    if (leaving_) co_return;
    QPointer<VideoEditorScreen> guard(this);
    auto settling = settleBeforeLeaving();
    const bool go = co_await settling;
    if (!guard || !go) co_return;
    leave();
}

void VideoEditorScreen::leave() {
    // Set first, so that a confirmQuit() arriving from here on agrees without asking again.
    leaving_ = true;
    playback_->stopAudioPreview();
    if (VideoPlayer* player = session_->mainPlayer()) player->pause();
    autosave_->release();  // nothing is left to recover
    if (isMounted()) pop();
}

// Returning true lets the quit go ahead at once, and proceed is not called. Returning false means
// that questions are being asked; proceed runs later, and only if the user agrees to leave.
bool VideoEditorScreen::confirmQuit(std::function<void()> proceed) {
    if (leaving_ || (!document_->isModified() && !exporter_->isExporting())) {
        autosave_->release();
        return true;
    }
    QPointer<VideoEditorScreen> guard(this);
    // The coroutine outlives this statement, while the lambda object does not. The screen and the
    // callback are therefore passed as parameters, which are kept in the coroutine's frame;
    // captures would be left dangling.
    [](QPointer<VideoEditorScreen> screen, std::function<void()> proceed) -> QCoro::Task<> {
        auto settling = screen->settleBeforeLeaving();
        const bool go = co_await settling;
        if (!screen || !go) co_return;
        // If proceed() leads to another confirmQuit(), this flag makes it return true instead of
        // asking anew.
        screen->leaving_ = true;
        screen->autosave_->release();
        proceed();
    }(guard, std::move(proceed));
    return false;
}

QCoro::Task<> VideoEditorScreen::requestNewProject() {
    if (session_->state().ui.busy || asking_) co_return;
    QPointer<VideoEditorScreen> guard(this);
    // Modified work gets the save question; saved work with content gets a plain confirmation, and
    // an empty project is reset without asking.
    if (document_->isModified()) {
        auto settling = settleUnsavedWork();
        const bool go = co_await settling;
        if (!guard || !go || !isMounted()) co_return;
    } else if (session_->hasProjectContent()) {
        auto* dialog = new NewProjectDialog;
        dialog->open(this);
        const int result = co_await qCoro(dialog, &WorkspaceCardDialog::finished);
        if (!guard || !isMounted() || result != 1) co_return;
    }
    // Checked again because the session may have started working while the dialog was open.
    if (session_->state().ui.busy) co_return;
    playback_->stopAudioPreview();
    session_->resetEditorProject();
    document_->forget();
}

// Asks for a file when the project has none or when chooseFile demands it. False covers a busy
// session, a cancelled choice and a failed write, so callers must not take it as an error alone.
QCoro::Task<bool> VideoEditorScreen::saveProject(bool chooseFile) {
    if (session_->state().ui.busy) co_return false;
    QPointer<VideoEditorScreen> guard(this);
    QString path = document_->path().value_or(QString());
    if (chooseFile || path.isEmpty()) {
        const std::optional<QString> chosen = chooseSavePath_ ? chooseSavePath_(document_->suggestedSavePath())
                                                              : std::nullopt;
        // The file dialog runs its own event loop, during which the screen may be destroyed, so
        // guard is tested before any member is used.
        if (!guard || !chosen) co_return false;
        path = *chosen;
    }
    const QString error = document_->save(path);
    if (!error.isEmpty()) {
        showMessage(error);
        co_return false;
    }
    autosave_->writeNow();  // nothing unsaved: the recovery copy goes
    showMessage(QStringLiteral("Proyecto guardado: ") + QFileInfo(*document_->path()).fileName());
    co_return true;
}

// The path is taken by value because the coroutine may wait on a dialog long after the caller's
// string is gone. An empty path means that the user is asked to pick a file.
QCoro::Task<> VideoEditorScreen::openProject(QString path) {
    if (session_->state().ui.busy || asking_) co_return;
    QPointer<VideoEditorScreen> guard(this);
    if (path.isEmpty()) {
        const auto& picker = services().filePicker;
        const std::optional<QString> picked =
            picker ? picker->pickFile({QString::fromLatin1(EditorProjectDocument::kExtension)}) : std::nullopt;
        if (!guard || !picked) co_return;
        path = *picked;
    }
    // Asked after the file is chosen, so cancelling the picker does not bother the user with the
    // save question.
    auto settling = settleUnsavedWork();
    const bool go = co_await settling;
    if (!guard || !go || !isMounted()) co_return;
    playback_->stopAudioPreview();
    const QString error = document_->open(path);
    if (!error.isEmpty()) {
        showMessage(error);
        co_return;
    }
    session_->setStatus(QStringLiteral("Proyecto «%1» abierto.").arg(document_->displayName()));
    showMessage(QStringLiteral("Proyecto abierto: ") + document_->displayName());
}

QCoro::Task<> VideoEditorScreen::offerRecovery() {
    QPointer<VideoEditorScreen> guard(this);
    const RecoveryScan scan = autosave_->store().scan();
    // Problems found by the scan are reported even when there is no work to offer.
    if (!scan.problems.isEmpty()) showMessage(scan.problems.join(u'\n'));
    if (!scan.work) co_return;
    const RecoveredWork work = *scan.work;
    const QString name = work.projectPath ? QFileInfo(*work.projectPath).completeBaseName()
                                          : QStringLiteral("Proyecto sin título");
    auto* dialog = new RecoveryOfferDialog(
        QStringLiteral("El editor se cerró sin guardar «%1». La última copia es del %2. ¿Quieres recuperar ese trabajo?")
            .arg(name, QLocale(QLocale::Spanish).toString(work.savedAt, QStringLiteral("d/M/yyyy 'a las' H:mm"))));
    dialog->open(this);
    const int result = co_await qCoro(dialog, &WorkspaceCardDialog::finished);
    if (!guard || !isMounted()) co_return;
    if (result == RecoveryOfferDialog::recover) {
        // Leaving here keeps the slot, as does closing the dialog without an answer, so the work
        // is not lost.
        if (session_->state().ui.busy) co_return;
        document_->adoptRecovered(work.project, work.projectPath);
        // Written before the old slot is dropped. The other way round, a crash between the two
        // steps would leave no copy of the work.
        autosave_->writeNow();  // the work lives in this editor's copy from now on
        ProjectRecoveryStore::dropSlot(work.slot);
        session_->setStatus(QStringLiteral("Trabajo recuperado."));
        showMessage(QStringLiteral("Trabajo recuperado. Guarda el proyecto para conservarlo."));
    } else if (result == RecoveryOfferDialog::discard) {
        ProjectRecoveryStore::dropSlot(work.slot);
    }
}

// --- Dropped files --------------------------------------------------------------

void VideoEditorScreen::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers no drop to a widget that did not accept the drag on entry, so unsuitable files
    // are refused here already.
    if (!droppedMediaFiles(event->mimeData()).isEmpty() && !session_->state().ui.busy) event->acceptProposedAction();
}

void VideoEditorScreen::dropEvent(QDropEvent* event) {
    const QStringList files = droppedMediaFiles(event->mimeData());
    // Tested again, since the session may have become busy while the files were being dragged.
    if (files.isEmpty() || session_->state().ui.busy) return;
    event->acceptProposedAction();
    dropFiles(files, event->position().toPoint());
}

void VideoEditorScreen::dropFiles(const QStringList& files, QPoint at) {
    // The lane under the pointer, when the timeline can tell.
    QString trackId;
    // geometry() is relative to the host, so the point is mapped to the host for this test;
    // trackIdAt() below expects it in the timeline's own coordinates.
    if (timeline_ && timeline_->isVisible() && timeline_->geometry().contains(timelineHost_->mapFrom(this, at))) {
        // Called by name because the method is optional: if the widget lacks it, the call fails
        // and trackId stays empty. A direct call is needed to get the return value back.
        QMetaObject::invokeMethod(timeline_, "trackIdAt", Qt::DirectConnection, Q_RETURN_ARG(QString, trackId),
                                  Q_ARG(QPoint, timeline_->mapFrom(this, at)));
    }
    for (const QString& file : files) {
        if (isAudioFile(file)) {
            // The task is not awaited. QCoro starts a coroutine at once and lets it run on after
            // its task object is gone.
            auto setting = session_->setMusicFile(file);
            Q_UNUSED(setting);
            return;  // one file at a time: the next would wait for this one
        }
        auto loading = loadDroppedVideo(file, trackId);
        Q_UNUSED(loading);
        return;
    }
}

QCoro::Task<> VideoEditorScreen::loadDroppedVideo(QString file, QString trackId) {
    QPointer<VideoEditorScreen> guard(this);
    // Without an active video the file becomes the main one, whatever lane it was dropped on.
    if (!session_->state().video.activeVideo()) {
        auto loading = session_->loadVideo(file);
        co_await loading;
        co_return;
    }
    const std::optional<TimelineTrack> track = session_->project().timeline.trackById(trackId);
    // The main video track does not count as an overlay lane, nor does a lane of another type;
    // such drops are added without choosing a lane.
    const bool onOverlayLane = track && track->type() == TimelineTrackType::video &&
                               trackId != timeline_ids::kMainVideoTrack;
    // The lane has to be selected before the file is added, because the call below is given no
    // track id.
    if (onOverlayLane) session_->selectTrack(trackId);
    auto adding = session_->addSecondaryVideoFile(file, !onOverlayLane);
    co_await adding;
    Q_UNUSED(guard);
}

}  // namespace vorela
