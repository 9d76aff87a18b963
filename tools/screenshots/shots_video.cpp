// The video editor's screen: empty, loaded with a project, the export and
// share panels, the export sheet, an export in progress, the questions about
// unsaved work and about leaving during an export, the recovery offer, and
// the compact layout's raised timeline.
#include <QApplication>
#include <QPushButton>
#include <stdexcept>

#include "modules/video_editor/controllers/video_export_controller.h"
#include "modules/video_editor/screens/video_editor_screen.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/workspace/sliding_timeline_panel.h"
#include "modules/video_editor/widgets/workspace/workspace_dialogs.h"
#include "shot_registry.h"
#include "video_editor_fixture.h"

namespace vorela::screenshots {
namespace {

constexpr int kDesktopFrom = VideoEditorScreen::kDesktopFromWidth;

void loaded(Screen& s) { loadFixtureProject(videoEditor(s)); }

// The project is loaded first, so the panel opens on real content.
void tool(Screen& s, const char* name) {
    loaded(s);
    videoEditor(s).handleToolTap(QString::fromLatin1(name));
}

// Searches from the window because a dialog need not be a descendant of the screen. The type alone
// identifies it, so any instance of Dialog in the window satisfies the wait.
template <class Dialog>
void waitForDialog(Screen& s, const char* what) {
    waitForVideoShot([&] { return s.window()->findChild<Dialog*>() != nullptr; }, what);
}

void exportSheet(Screen& s) {
    loaded(s);
    videoEditor(s).exportCurrentVideo();
    waitForDialog<ExportPresetSheet>(s, "the export sheet");
}

void exporting(Screen& s) {
    loaded(s);
    VideoEditorScreen& editor = videoEditor(s);
    // The desktop layout gets its export panel opened first, so the picture shows it beside the
    // running export; the compact layout goes straight to the sheet.
    if (editor.usesDesktopLayout()) editor.handleToolTap(QStringLiteral("export"));
    editor.exportCurrentVideo();
    waitForDialog<ExportPresetSheet>(s, "the export sheet");
    s.window()->findChild<ExportPresetSheet*>()->choose(QStringLiteral("HD"));
    // Progress may be absent at first, which keeps the wait going. A quarter done is not enough by
    // itself: the remaining-time text must also have appeared. The export is left running on
    // return, and leavingWhileExporting() relies on that.
    waitForVideoShot([&] {
        const auto progress = editor.session()->state().exportState.exportProgress;
        return progress && *progress >= 0.25 && !editor.exporter()->timeLeftText().isEmpty();
    }, "the export's progress");
}

void unsaved(Screen& s) {
    loaded(s);
    videoEditor(s).closeEditor();
    waitForDialog<UnsavedChangesDialog>(s, "the unsaved-work question");
}

// The export must already be running when closeEditor() is called, because this shot waits for the
// running-export question and not the unsaved-work one that unsaved() gets.
void leavingWhileExporting(Screen& s) {
    exporting(s);
    videoEditor(s).closeEditor();
    waitForDialog<ExportRunningDialog>(s, "the question about the running export");
}

void compactRaised(Screen& s) {
    loaded(s);
    SlidingTimelinePanel* panel = videoEditor(s).timelinePanel();
    // The target is read from the panel's own stops, so it follows the window size instead of
    // being a fixed height.
    panel->moveTo(panel->stops().max, false);
}

// The two panel shots repeat kDesktopFrom as their minimum width, so narrower windows are skipped
// and those shots never get a "-compact" file. The others are taken at each size, including the
// raised timeline in wide windows.
std::vector<Shot> videoShots() {
    return {
        {QStringLiteral("video-empty"), makeVideoEditorScreen, {}, kDesktopFrom},
        {QStringLiteral("video-loaded"), makeVideoEditorScreen, loaded, kDesktopFrom},
        {QStringLiteral("video-export-panel"), makeVideoEditorScreen, [](Screen& s) { tool(s, "export"); }, kDesktopFrom,
         kDesktopFrom},
        {QStringLiteral("video-share-panel"), makeVideoEditorScreen, [](Screen& s) { tool(s, "share"); }, kDesktopFrom,
         kDesktopFrom},
        {QStringLiteral("video-export-sheet"), makeVideoEditorScreen, exportSheet, kDesktopFrom},
        {QStringLiteral("video-exporting"), makeVideoEditorScreen, exporting, kDesktopFrom},
        {QStringLiteral("video-unsaved-question"), makeVideoEditorScreen, unsaved, kDesktopFrom},
        {QStringLiteral("video-leave-while-exporting"), makeVideoEditorScreen, leavingWhileExporting, kDesktopFrom},
        {QStringLiteral("video-timeline-raised"), makeVideoEditorScreen, compactRaised, kDesktopFrom},
    };
}

// The list gets its own feature name, so "video" on the command line selects it; as a prefix it
// also matches shots of other features whose names start with "video".
const ShotRegistration registration("video", videoShots);

}  // namespace
}  // namespace vorela::screenshots
