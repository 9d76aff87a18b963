/*
 * Drives the video editor screen through its own calls, button clicks and Qt events: layout,
 * shortcuts, closing, saving, drops, exports and crash recovery. The fixture sets up fake
 * services, then a navigator with a plain screen at the bottom, so a navigator depth of 1 means
 * the editor has closed. Much of the editor's work ends later than the call that starts it, so
 * tests act and then poll with spinUntil() until the session, a dialog or the disk shows the
 * result. Recovery spans two processes: one test starts this same binary as a child, kills it and
 * opens an editor on what it left.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QtTest/QTest>

#include "core/platform/video_player.h"
#include "modules/video_editor/controllers/video_export_controller.h"
#include "modules/video_editor/models/project_file.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/screens/video_editor_screen.h"
#include "modules/video_editor/session/editor_autosave.h"
#include "modules/video_editor/session/editor_project_document.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/workspace/sliding_timeline_panel.h"
#include "modules/video_editor/widgets/workspace/tool_selector.h"
#include "modules/video_editor/widgets/workspace/workspace_dialogs.h"
#include "modules/video_editor/widgets/workspace/workspace_status_line.h"
#include "support/child_processes.h"
#include "support/fakes/fake_services.h"
#include "support/media_fixtures.h"
#include "support/navigation_driver.h"
#include "ui/app/application_frame.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/buttons.h"
#include "ui/navigation/navigator.h"

namespace vorela {
namespace {

using namespace vorela::timeline_ids;

// Runs the event loop until done() holds; false after a generous limit (it
// only stops a broken test, it measures nothing).
template <class Done>
bool spinUntil(Done done, int limitMs = 60000) {
    // The condition is tested before the deadline, so one that already holds succeeds without a
    // turn of the event loop, and the 60 s default costs nothing when things work.
    QDeadlineTimer limit(limitMs);
    while (!done()) {
        if (limit.hasExpired()) return false;
        // This call returns as soon as no event is pending, so the short sleep after it keeps the
        // wait from using a whole core and leaves time to other threads and child processes.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// The path is only stored, so it need not exist. The trim range 0–20 covers the whole 20 s
// duration, and the fixture gives its fake player the same length; change the three together.
EditorProject loadedProject(const QString& video = QStringLiteral("/videos/viaje.mp4")) {
    EditorProject p;
    p.video.sourceVideo = video;
    p.video.durationSeconds = 20;
    p.timeline.trimRange = {0, 20};
    return p;
}

// Each test gets its own fakes and navigator. The tests add the editor themselves with open(),
// since some need files on disk or another window size before it appears.
class VideoEditorScreenTest : public ::testing::Test {
protected:
    // Declared before the navigator so that it is destroyed after it: the editor held by the
    // navigator can still reach the fake services while it is torn down.
    test::ScopedFakeServices fakes;
    Navigator navigator;
    // Not owned here. open() hands the editor to the navigator, so the pointer is stale once that
    // editor has closed, until the next open() replaces it.
    VideoEditorScreen* screen = nullptr;

    // Lies under the fake root, so the tests can plant and list recovery folders without touching
    // a real user's data.
    QString recoveryRoot() const { return QDir(fakes.folders->root()).filePath(QStringLiteral("recuperacion")); }

    void SetUp() override {
        // 20,000 ms, the same 20 s that loadedProject() declares.
        fakes.video->durationMs = 20'000;
        navigator.setAnimationsEnabled(false);
        navigator.resize(1280, 720);
        navigator.show();
        // The bottom screen gives the editor something to return to: depth is 2 with the editor
        // open and 1 after it closes, which is what the closing tests wait for.
        navigator.push(new Screen);
    }

    // May be called again after an earlier editor has closed. The recovery offer is off unless
    // asked for, so that no extra dialog gets in the way of tests about something else.
    VideoEditorScreen* open(bool offerRecovery = false) {
        VideoEditorScreen::Options options;
        options.recoveryRoot = recoveryRoot();
        options.offerRecovery = offerRecovery;
        screen = new VideoEditorScreen(options);
        navigator.push(screen);
        test::settleNavigation(navigator);
        return screen;
    }

    // A loaded project (the fake player plays any path).
    void load() {
        // Puts the project straight into the session, so no video file is read. The player can be
        // null at first and uninitialized afterwards, hence both checks in the wait.
        screen->session()->replaceProject(loadedProject());
        ASSERT_TRUE(spinUntil([&] { return screen->session()->mainPlayer() && screen->session()->mainPlayer()->isInitialized(); }));
    }

    // Shows whether a split or a delete took effect: a freshly loaded project counts 1 and a split
    // at the playhead makes it 2.
    int mainClips() const {
        return int(screen->session()->project().timeline.trackById(kMainVideoTrack)->clips().size());
    }

    // Opens the editor on a long 720p video and its export sheet.
    void openLongVideoExportSheet(ExportPresetSheet*& sheet) {
        // An export needs a real file to encode, unlike load(), and a long one so that it is still
        // running when the test looks. The sheet comes back through a reference because ASSERT
        // macros can only be used in functions returning void.
        const QString video = QDir(fakes.folders->root()).filePath(QStringLiteral("largo.mp4"));
        ASSERT_TRUE(test::makeTestClip(video, 1280, 720, 24));
        open();
        auto loading = screen->session()->loadVideo(video);
        // Runs the event loop until the load has finished, so the export below starts from a
        // session that already has its video.
        ASSERT_TRUE(QCoro::waitFor(loading));
        // Only opens the sheet; the encode starts when a preset is chosen, which leaves callers
        // time to change options first.
        screen->exportCurrentVideo();
        sheet = dialog<ExportPresetSheet>();
        ASSERT_NE(sheet, nullptr);
    }

    // ...and starts its HD export (HD: a bigger encode would raise the
    // children's peak memory that other tests of this process watch).
    void startLongHdExport() {
        // A fatal failure inside a helper returns from that helper alone. The wrapper below passes
        // it on, so choose() is never called on a null sheet.
        ExportPresetSheet* sheet = nullptr;
        ASSERT_NO_FATAL_FAILURE(openLongVideoExportSheet(sheet));
        sheet->choose(QStringLiteral("HD"));
    }

    // The open one (a closed card lingers until it is deleted).
    template <class Dialog>
    Dialog* dialog() {
        // Polls for up to 10 s because a dialog may appear some event loop turns after the call
        // that asks for it. The result stays null on a timeout, so the wait's own return value is
        // not needed. If several are open, the last one in child order wins.
        Dialog* found = nullptr;
        spinUntil([&] {
            for (Dialog* d : navigator.findChildren<Dialog*>())
                if (d->isOpen()) found = d;
            return found != nullptr;
        }, 10000);
        return found;
    }
};

TEST_F(VideoEditorScreenTest, ChoosesTheLayoutByWidthAndEnablesToolsWithAVideo) {
    open();
    // 900 and 899 pin the switch exactly: 900 is the narrowest desktop width. The height stays at
    // 700, so width alone decides. The sliding timeline panel shows in the compact layout only.
    navigator.resize(900, 700);
    test::settleNavigation(navigator);
    EXPECT_TRUE(screen->usesDesktopLayout());
    EXPECT_TRUE(screen->toolSelector()->isVisible());
    EXPECT_FALSE(screen->timelinePanel()->isVisible());
    navigator.resize(899, 700);
    test::settleNavigation(navigator);
    EXPECT_FALSE(screen->usesDesktopLayout());
    EXPECT_EQ(screen->toolSelector()->variant(), ToolSelector::Variant::compact);
    EXPECT_TRUE(screen->timelinePanel()->isVisible());

    // Before a video: every tab off, the recent projects in the panel, the
    // timeline's placeholder.
    for (const ToolTab& tab : screen->toolSelector()->tabs()) EXPECT_FALSE(tab.enabled) << tab.tool.toStdString();
    // With no project the panel shows its empty state and the timeline area is not built at all,
    // so code using timelineArea() has to expect null until a video is loaded.
    EXPECT_EQ(screen->toolPanelKey(), "empty");
    EXPECT_EQ(screen->timelineArea(), nullptr);
    load();
    for (const char* tool : {"trim", "censor", "watermark", "audio", "rotate", "social", "export"})
        EXPECT_TRUE(screen->toolSelector()->isTabEnabled(QString::fromLatin1(tool))) << tool;
    EXPECT_FALSE(screen->toolSelector()->isTabEnabled(QStringLiteral("share")));  // nothing exported yet
    EXPECT_NE(screen->timelineArea(), nullptr);
    // Busy overrides the loaded video: the seven tabs just found enabled must all go off again.
    screen->session()->setBusy(true);
    for (const ToolTab& tab : screen->toolSelector()->tabs()) EXPECT_FALSE(tab.enabled) << tab.tool.toStdString();
}

TEST_F(VideoEditorScreenTest, KeysRunTheTimelineCommandsButNeverWhileTyping) {
    open();
    load();
    EditorSession& session = *screen->session();
    // S splits the selected clip at the playhead, so both are set first. At 5 s the 20 s clip
    // becomes 0–5 and 5–20, and undo and redo then move the count 2 → 1 → 2.
    session.selectClip(kMainVideoClip, kMainVideoTrack);
    session.setPlayhead(5);
    screen->setFocus();

    QTest::keyClick(screen, Qt::Key_S);
    EXPECT_EQ(mainClips(), 2);
    QTest::keyClick(screen, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mainClips(), 1);
    QTest::keyClick(screen, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(mainClips(), 2);
    // Clearing the selection first makes the next check meaningful: the two selected clips can
    // then only come from Ctrl+A. Grouping in turn relies on that selection of two.
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_FALSE(session.project().timeline.selectedClipId);
    QTest::keyClick(screen, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(session.project().timeline.selectedClipIds.size(), 2);
    QTest::keyClick(screen, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(session.project().timeline.hasGroupedSelection());
    QTest::keyClick(screen, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(session.project().timeline.hasGroupedSelection());

    // A text field of the editor has the focus: the keys edit the text.
    auto* field = new QLineEdit(screen);
    // Made a child of the screen on purpose. Qt passes a key event that a widget ignores on to its
    // parent, so a key the field does not use could still reach the editor's shortcuts.
    field->setGeometry(10, 300, 200, 30);
    field->show();
    field->setFocus();
    // Focus may arrive later than setFocus(), and keys sent before that would not test the typing
    // case.
    ASSERT_TRUE(spinUntil([&] { return field->hasFocus(); }, 5000));
    // The clip count alone would miss commands such as grouping, and Ctrl+Z followed by Ctrl+Y
    // would bring both the count and the undo depth back to where they were. The revision is
    // compared as well for that reason.
    const int revision = session.revision();
    const qsizetype undoSteps = session.history().undoStack.size();
    QTest::keyClicks(field, QStringLiteral("s"));
    EXPECT_EQ(field->text(), "s");
    EXPECT_EQ(mainClips(), 2);  // typed, not split
    for (const auto& [key, modifiers] :
         std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{{Qt::Key_Z, Qt::ControlModifier},
                                                                 {Qt::Key_Y, Qt::ControlModifier},
                                                                 {Qt::Key_D, Qt::ControlModifier},
                                                                 {Qt::Key_G, Qt::ControlModifier},
                                                                 {Qt::Key_A, Qt::ControlModifier},
                                                                 {Qt::Key_X, Qt::ControlModifier},
                                                                 {Qt::Key_Delete, Qt::NoModifier},
                                                                 {Qt::Key_Escape, Qt::NoModifier}}) {
        QTest::keyClick(field, key, modifiers);
    }
    EXPECT_EQ(session.revision(), revision);
    EXPECT_EQ(session.history().undoStack.size(), undoSteps);
    EXPECT_EQ(mainClips(), 2);

    // The compact layout has no shortcuts.
    screen->setFocus();
    // 800 is below the 900 switch. The clip is selected again so that Delete would have something
    // to remove if the shortcut were still active.
    navigator.resize(800, 600);
    test::settleNavigation(navigator);
    session.selectClip(kMainVideoClip, kMainVideoTrack);
    QTest::keyClick(screen, Qt::Key_Delete);
    EXPECT_EQ(mainClips(), 2);
}

TEST_F(VideoEditorScreenTest, ClosingWithUnsavedWorkAsksAndCancelKeepsEverything) {
    open();
    // Nothing unsaved: the editor closes at once.
    screen->closeEditor();
    // Back to the bottom screen without a question, since an editor with no project has nothing to
    // lose.
    ASSERT_TRUE(spinUntil([&] { return navigator.depth() == 1; }, 5000));

    open();
    load();
    screen->closeEditor();
    auto* question = dialog<UnsavedChangesDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_NE(question->button(QStringLiteral("Guardar")), nullptr);
    EXPECT_NE(question->button(QStringLiteral("Descartar")), nullptr);
    question->button(QStringLiteral("Cancelar"))->click();
    test::settleNavigation(navigator);
    // Cancel has to leave the very same editor on top with its project intact, not a reopened one.
    EXPECT_EQ(navigator.top(), screen);
    EXPECT_TRUE(screen->session()->project().video.sourceVideo);

    // "Nuevo proyecto" asks the same; "Descartar" empties the project.
    screen->requestNewProject();
    question = dialog<UnsavedChangesDialog>();
    ASSERT_NE(question, nullptr);
    question->button(QStringLiteral("Descartar"))->click();
    // Here Discard clears the project but keeps the editor open, whereas the same answer to a
    // close request leaves the editor.
    ASSERT_TRUE(spinUntil([&] { return !screen->session()->hasProjectContent(); }, 5000));
    EXPECT_EQ(navigator.top(), screen);
}

TEST_F(VideoEditorScreenTest, SaveFromTheQuestionWritesTheProjectThenCloses) {
    open();
    load();
    // Chosen without an extension: saving adds it, so the checks below append it before reading
    // the file and comparing the recent list.
    const QString target = QDir(fakes.folders->documentsDir()).filePath(QStringLiteral("viaje"));
    // Takes the place of the file dialog, which would otherwise wait for a person. The lambda
    // refers to target, so target has to live as long as a save can still happen.
    screen->setSavePathChooser([&](const QString&) { return std::optional<QString>(target); });
    EXPECT_TRUE(screen->titleText().endsWith(QStringLiteral(" •")));
    screen->closeEditor();
    auto* question = dialog<UnsavedChangesDialog>();
    ASSERT_NE(question, nullptr);
    question->button(QStringLiteral("Guardar"))->click();
    // From here the closed editor must not be used. Reading the project back from disk shows that
    // the save was complete before the screen went away.
    ASSERT_TRUE(spinUntil([&] { return navigator.depth() == 1; }, 5000));
    const ProjectFileResult read = readProjectFile(target + QStringLiteral(".vorela"));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.content->project.video.sourceVideo, QStringLiteral("/videos/viaje.mp4"));
    EXPECT_EQ(EditorProjectDocument::recentProjects(), QStringList{target + QStringLiteral(".vorela")});
    // A clean close leaves nothing to recover.
    EXPECT_TRUE(QDir(recoveryRoot()).entryList({"sesion-*"}, QDir::Dirs).isEmpty());

    // Reopened from the recent list: named, nothing unsaved.
    open();
    // Opening is not finished when the call returns, so the wait looks for the source video that
    // only the file can have supplied to this new session.
    screen->openProject(target + QStringLiteral(".vorela"));
    ASSERT_TRUE(spinUntil([&] { return screen->session()->project().video.sourceVideo.has_value(); }, 5000));
    EXPECT_EQ(screen->titleText(), QStringLiteral("Editor de video · viaje"));
    screen->session()->perform([](EditorProject& p) { p.audio.videoVolume = 0.5; });
    EXPECT_EQ(screen->titleText(), QStringLiteral("Editor de video · viaje •"));
    // Selecting a clip is not a change.
    screen->session()->perform([](EditorProject& p) { p.audio.videoVolume = 1.0; });
    // The volume went 1.0 → 0.5 → 1.0, so the project again equals the saved one. Being modified
    // therefore depends on content, not on how many edits were made, and a selection does not
    // count as content.
    screen->session()->selectClip(kMainVideoClip, kMainVideoTrack);
    EXPECT_FALSE(screen->document()->isModified());
}

TEST_F(VideoEditorScreenTest, QuittingTheApplicationAsksFirst) {
    open();
    load();
    int proceeded = 0;
    // False means "not now": the question is still open, and the callback runs later only if the
    // answer allows quitting. A caller has to stop its own shutdown and wait for that callback.
    EXPECT_FALSE(screen->confirmQuit([&] { ++proceeded; }));
    auto* question = dialog<UnsavedChangesDialog>();
    ASSERT_NE(question, nullptr);
    question->button(QStringLiteral("Cancelar"))->click();
    // Gives a callback queued by mistake the chance to run before the counter is checked.
    test::runEventLoop(20);
    EXPECT_EQ(proceeded, 0);
    EXPECT_FALSE(screen->confirmQuit([&] { ++proceeded; }));
    question = dialog<UnsavedChangesDialog>();
    ASSERT_NE(question, nullptr);
    question->button(QStringLiteral("Descartar"))->click();
    // Both requests add to the same counter, so exactly 1 also shows that the cancelled request's
    // callback did not run along with the second.
    ASSERT_TRUE(spinUntil([&] { return proceeded == 1; }, 5000));
}

TEST_F(VideoEditorScreenTest, SavingCopiesTemporaryMediaBesideTheProject) {
    open();
    // A detached sound or a trimmed copy lives only in the temporary folder.
    const QString temporary = QDir(fakes.folders->temporaryDir()).filePath(QStringLiteral("recorte.mp4"));
    // A few bytes are enough, because the test follows where the file goes and not what it shows.
    // It is closed before the save so that the bytes are on disk when it is copied.
    QFile media(temporary);
    ASSERT_TRUE(media.open(QIODevice::WriteOnly));
    media.write("video");
    media.close();
    screen->session()->replaceProject(loadedProject(temporary));
    const QString target = QDir(fakes.folders->documentsDir()).filePath(QStringLiteral("fiesta.vorela"));
    screen->setSavePathChooser([&](const QString&) { return std::optional<QString>(target); });
    ASSERT_TRUE(QCoro::waitFor(screen->saveProject()));
    // The media folder takes the project file's base name: fiesta.vorela gives "fiesta - medios"
    // beside it.
    const QString copy = QDir(fakes.folders->documentsDir()).filePath(QStringLiteral("fiesta - medios/recorte.mp4"));
    ASSERT_TRUE(QFileInfo(copy).isFile());
    const ProjectFileResult read = readProjectFile(target);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    // The path is held twice, by the project and by the clip on the main track. Both must point at
    // the copy, or a reopened project would still depend on the temporary folder. If the track
    // were empty, value(0) would give a default clip and a failed comparison instead of a crash.
    EXPECT_EQ(read.content->project.video.sourceVideo, copy);
    EXPECT_EQ(read.content->project.timeline.trackById(kMainVideoTrack)->clips().value(0).sourceFile(), copy);
    // Saved again: the same copy, not a second one.
    ASSERT_TRUE(QCoro::waitFor(screen->saveProject()));
    // After the first save the media already lies beside the project, so a second save must
    // recognise it and leave one file in the folder.
    EXPECT_EQ(QDir(QFileInfo(copy).absolutePath()).entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(screen->document()->isModified());
}

TEST_F(VideoEditorScreenTest, ADroppedVideoBecomesTheMainVideo) {
    const QString video = QDir(fakes.folders->root()).filePath(QStringLiteral("soltado.mp4"));
    ASSERT_TRUE(test::makeTestClip(video, 320, 240, 2));
    open();
    // The events keep only a pointer to this data, so it has to outlive both of them.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(video)});
    // Qt offers a drop only to a widget that accepted the drag entering it. Both events are made
    // by hand here, so the acceptance is checked separately.
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(screen, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(screen, &drop);
    // The drop event returns before the video is loaded, so the session is polled for the new
    // source.
    ASSERT_TRUE(spinUntil([&] { return screen->session()->project().video.sourceVideo == video; }));
    // Not media: refused.
    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(QDir(fakes.folders->root()).filePath(QStringLiteral("notas.txt")))});
    QDragEnterEvent other(QPoint(200, 200), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(screen, &other);
    EXPECT_FALSE(other.isAccepted());
}

TEST(VideoEditorQuit, ClosingTheWindowWaitsForTheAnswer) {
    test::ScopedFakeServices fakes;
    GlimoraLiveToolsApp window;
    window.navigator()->setAnimationsEnabled(false);
    window.resize(1280, 720);
    window.show();
    VideoEditorScreen::Options options;
    options.offerRecovery = false;
    options.recoveryRoot = QDir(fakes.folders->root()).filePath(QStringLiteral("recuperacion"));
    auto* screen = new VideoEditorScreen(options);
    window.navigator()->push(screen);
    test::settleNavigation(*window.navigator());
    // Gives the window unsaved work; without it there would be no question to wait for.
    screen->session()->replaceProject(loadedProject());

    // close() returns false when the close event is ignored. The test never calls it again: after
    // Discard the window has to finish closing by itself.
    EXPECT_FALSE(window.close());  // refused: the editor asks
    EXPECT_TRUE(window.isVisible());
    UnsavedChangesDialog* question = nullptr;
    // findChild() gives null until the dialog exists. The lambda stores each attempt, so the
    // pointer is set once the wait succeeds.
    ASSERT_TRUE(spinUntil([&] { return (question = window.findChild<UnsavedChangesDialog*>()) != nullptr; }, 10000));
    question->button(QStringLiteral("Descartar"))->click();
    ASSERT_TRUE(spinUntil([&] { return !window.isVisible(); }, 10000));
}

TEST_F(VideoEditorScreenTest, AnEditIsWrittenToTheRecoveryFile) {
    open();
    load();
    screen->session()->perform([](EditorProject& p) { p.audio.videoVolume = 0.4; });
    EditorAutosave& autosave = *screen->autosave();
    // A copy may already exist from loading the project, so this only shows that autosave writes.
    // The next wait reads the file itself until the 0.4 has reached it.
    ASSERT_TRUE(spinUntil([&] { return autosave.store().hasCopy() && autosave.writes() > 0; }, 20000));
    const QString copy = QDir(autosave.store().slot()).filePath(QString::fromLatin1(ProjectRecoveryStore::kProjectFileName));
    ASSERT_TRUE(spinUntil([&] {
        const ProjectFileResult read = readProjectFile(copy);
        return read.ok() && read.content->project.audio.videoVolume == 0.4;
    }, 20000));
    // Saved: nothing is left to recover.
    const QString target = QDir(fakes.folders->documentsDir()).filePath(QStringLiteral("guardado.vorela"));
    screen->setSavePathChooser([&](const QString&) { return std::optional<QString>(target); });
    // The save is started without waiting for its result; the vanishing recovery copy marks its
    // end.
    screen->saveProject();
    ASSERT_TRUE(spinUntil([&] { return !autosave.store().hasCopy(); }, 5000));
}

TEST_F(VideoEditorScreenTest, AnUnreadableRecoveryFileIsSetAsideAndReported) {
    // Built by hand the way an earlier session would leave it, and before open(), because the
    // editor looks for leftovers as it starts.
    const QDir slot(QDir(recoveryRoot()).filePath(QStringLiteral("sesion-1-1")));
    ASSERT_TRUE(slot.mkpath(QStringLiteral(".")));
    QFile broken(slot.filePath(QString::fromLatin1(ProjectRecoveryStore::kProjectFileName)));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{\"format\": \"vorela-project\", \"timeline\": [");  // cut short by the crash
    broken.close();

    open(true);
    // An unreadable file leads to a message and no offer. The session folder goes away, so the
    // same file is not reported at each start, while the file itself is kept under another folder.
    ASSERT_TRUE(spinUntil([&] { return navigator.currentMessage().contains(QStringLiteral("recuperación")); }, 10000));
    EXPECT_EQ(navigator.findChild<RecoveryOfferDialog*>(), nullptr);
    EXPECT_FALSE(slot.exists());
    // The expected name contains a fixed date and time, so this holds only while the clock behind
    // it is fixed too.
    EXPECT_TRUE(QFileInfo(QDir(recoveryRoot()).filePath(QStringLiteral("apartados/proyecto-2024-05-17_14-30-05.vorela")))
                    .isFile());
    // The editor works as usual.
    load();
    EXPECT_TRUE(screen->toolSelector()->isTabEnabled(QStringLiteral("trim")));
}

// The editor that crashes: run as a child process by the test below.
TEST(VideoEditorRecoveryChild, EditsThenWaitsToBeKilled) {
    // The variable is set only by the parent test, so an ordinary run of the whole suite skips
    // this and does not sit waiting to be killed.
    const QString root = qEnvironmentVariable("VORELA_RECOVERY_CHILD_ROOT");
    if (root.isEmpty()) GTEST_SKIP() << "run by VideoEditorRecovery.WorkOfAKilledEditorIsOfferedBack";
    test::ScopedFakeServices fakes;
    // No screen is needed: session, document and autosave are enough to write a recovery copy.
    // Each is built on the ones before it, so the order matters for destruction as well.
    EditorSession session;
    EditorProjectDocument document(session);
    EditorAutosave autosave(session, document, root);
    session.replaceProject(loadedProject());
    session.perform([](EditorProject& p) { p.audio.videoVolume = 0.3; });
    ASSERT_TRUE(spinUntil([&] { return autosave.store().hasCopy(); }, 20000));
    std::printf("LISTO\n");
    // Standard output is a pipe here and therefore buffered; without the flush the parent would
    // not see the marker and would wait in vain.
    std::fflush(stdout);
    // Keeps the event loop and the autosave alive until the kill. The 120 s limit ends the child
    // if the parent never gets that far.
    spinUntil([] { return false; }, 120000);  // killed long before
}

TEST(VideoEditorRecovery, WorkOfAKilledEditorIsOfferedBack) {
    test::ScopedFakeServices fakes;
    // The child creates fake services with a root of its own, so the folder is passed through the
    // environment: what the child writes is then what this process reads.
    const QString root = QDir(fakes.folders->root()).filePath(QStringLiteral("recuperacion"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VORELA_RECOVERY_CHILD_ROOT"), root);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    // Starts this same test binary again, with the filter choosing the one test that plays the
    // crashing editor. The offscreen platform lets it run without a display.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=VideoEditorRecoveryChild.EditsThenWaitsToBeKilled")});
    ASSERT_TRUE(child.waitForStarted(30000));
    // The wait also ends when the child stops, so an early failure shows at once instead of after
    // 60 s. The state check that follows tells the two endings apart.
    ASSERT_TRUE(spinUntil([&] {
        child.waitForReadyRead(50);
        return child.readAllStandardOutput().contains("LISTO") || child.state() != QProcess::Running;
    }, 60000));
    ASSERT_EQ(child.state(), QProcess::Running) << "the child ended before the kill";
    // The process ends without running destructors, so its recovery folder stays as a crash would
    // leave it. The wait after it makes sure the child is gone before an editor examines that
    // folder.
    child.kill();  // no clean-up of any kind
    ASSERT_TRUE(child.waitForFinished(30000));

    fakes.video->durationMs = 20'000;
    Navigator navigator;
    navigator.setAnimationsEnabled(false);
    navigator.resize(1280, 720);
    navigator.show();
    navigator.push(new Screen);
    VideoEditorScreen::Options options;
    // offerRecovery keeps its default, which this test expects to bring up the offer.
    options.recoveryRoot = root;
    auto* screen = new VideoEditorScreen(options);
    navigator.push(screen);
    RecoveryOfferDialog* offer = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (offer = navigator.findChild<RecoveryOfferDialog*>()) != nullptr; }, 10000));
    offer->button(QStringLiteral("Recuperar"))->click();
    ASSERT_TRUE(spinUntil([&] { return screen->session()->project().audio.videoVolume == 0.3; }, 5000));
    EXPECT_EQ(screen->session()->project().video.sourceVideo, QStringLiteral("/videos/viaje.mp4"));
    // Recovered work has not been saved to a project file, so it must still count as modified and
    // be asked about on closing.
    EXPECT_TRUE(screen->document()->isModified());
    // The child's copy is gone; the work now lives in this editor's own copy.
    const QStringList slots_ = QDir(root).entryList({"sesion-*"}, QDir::Dirs);
    // Exactly one folder may remain, and the next check shows it is this editor's: the work was
    // taken over, not duplicated. The name ends in an underscore because slots is a Qt macro.
    EXPECT_EQ(slots_.size(), 1);
    EXPECT_EQ(QDir(root).filePath(slots_.value(0)), screen->autosave()->store().slot());
}

TEST_F(VideoEditorScreenTest, CancellingAnExportStopsFfmpegAndLeavesNoFile) {
    ExportPresetSheet* sheet = nullptr;
    ASSERT_NO_FATAL_FAILURE(openLongVideoExportSheet(sheet));
    // The graphics card's encoder is offered unless turned off; the choice
    // is kept.
    VideoExportController& exporter = *screen->exporter();
    // Found by object name, so renaming the check box breaks this lookup.
    auto* hardware = sheet->findChild<QCheckBox*>(QStringLiteral("exportHardwareEncoder"));
    ASSERT_NE(hardware, nullptr);
    EXPECT_TRUE(hardware->isChecked());
    // Unchecking must reach both the exporter and the stored preference at once, before an export
    // starts, so that the export below already runs with the choice.
    hardware->setChecked(false);
    EXPECT_FALSE(exporter.hardwareEncoding());
    EXPECT_EQ(fakes.preferences->getString(QStringLiteral("export_hardware_encoder")), QStringLiteral("0"));
    // HD: a bigger encode would raise the children's peak memory that other
    // tests of this process watch.
    sheet->choose(QStringLiteral("HD"));
    // The progress is empty until there is something to report. Waiting for more than 0 makes the
    // cancel hit an encode that is under way and not one still starting.
    ASSERT_TRUE(spinUntil([&] {
        const auto progress = screen->session()->state().exportState.exportProgress;
        return progress && *progress > 0;
    }));
    // Another export is refused meanwhile; the rest of the editor works.
    EXPECT_FALSE(exporter.canExport());
    EXPECT_FALSE(screen->toolSelector()->isTabEnabled(QStringLiteral("export")));
    EXPECT_TRUE(screen->toolSelector()->isTabEnabled(QStringLiteral("trim")));
    QPushButton* cancel = screen->statusLine()->cancelButton();
    ASSERT_TRUE(cancel->isVisible());
    cancel->click();
    ASSERT_TRUE(spinUntil([&] { return !exporter.isExporting(); }));
    EXPECT_EQ(navigator.currentMessage(), "Exportación cancelada.");
    EXPECT_FALSE(screen->session()->state().media.outputVideo);
    // Polled separately, because the exporter reporting that it stopped and the process
    // disappearing are two different moments.
    EXPECT_TRUE(spinUntil([] { return test::childProcessCount(QStringLiteral("ffmpeg")) == 0; }, 10000));
    // QDir lists a missing folder as empty, so this passes whether or not the export got as far as
    // creating it.
    const QDir videos(QDir(fakes.folders->videosDir()).filePath(QStringLiteral("VORELA")));
    EXPECT_TRUE(videos.entryList(QDir::Files).isEmpty());
    QStringList leftovers;
    // Folders are included because temporary work may be one. The names are collected so that a
    // failure says what was left behind.
    for (const QFileInfo& f : QDir(fakes.folders->temporaryDir()).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        if (f.fileName().startsWith(QStringLiteral("glimora_")) || f.suffix() == QLatin1String("mp4")) leftovers << f.fileName();
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(' ').toStdString();
    EXPECT_FALSE(screen->statusLine()->state().working);
}

// In a small compact window the timeline's lowest stop leaves no room for a
// tool's panel: choosing the tool tucks the timeline down to its handle so
// the panel shows, and the handle brings it back.
TEST_F(VideoEditorScreenTest, ACompactToolPanelIsNotHiddenUnderTheTimeline) {
    // Resized before the editor opens, so it is laid out compact from the start.
    navigator.resize(800, 600);
    open();
    load();
    test::settleNavigation(navigator);
    SlidingTimelinePanel* timeline = screen->timelinePanel();
    ASSERT_FALSE(screen->usesDesktopLayout());
    ASSERT_FALSE(timeline->isTucked());

    screen->handleToolTap(QStringLiteral("rotate"));
    ASSERT_EQ(screen->session()->state().ui.selectedTool, QStringLiteral("rotate"));
    // The height is polled because it may take time to reach the handle.
    ASSERT_TRUE(spinUntil([&] { return timeline->currentHeight() == SlidingTimelinePanel::kHandleHeight; }, 3000));
    QWidget* panel = screen->toolPanel();
    ASSERT_NE(panel, nullptr);
    // Maps the panel's corner into the screen's coordinates so that its top can be compared with
    // the timeline's. The difference is the height left between them, which must be at least 120.
    const QRect panelOnScreen(panel->mapTo(screen, QPoint(0, 0)), panel->parentWidget()->size());
    EXPECT_GE(timeline->geometry().top() - panelOnScreen.top(), 120) << "room for the panel above the timeline";
    // The handle is as low as the timeline goes, so there is nothing further to lower.
    EXPECT_FALSE(timeline->lowerButton()->isEnabled());

    timeline->raiseButton()->click();
    // Raising from the handle leads to the lowest ordinary stop, where the panel's room is given
    // up again.
    ASSERT_TRUE(spinUntil([&] { return !timeline->isTucked() && timeline->currentHeight() == timeline->stops().min; }));
    // The preview keeps its playback bar below the picture at this size.
    QWidget* preview = screen->findChild<QWidget*>(QStringLiteral("videoEditorPreviewArea"));
    ASSERT_NE(preview, nullptr);
    EXPECT_GE(preview->height(), preview->minimumSizeHint().height());
}

// Leaving while an export runs asks first: staying lets it go on; leaving
// (after the unsaved-work question) stops FFmpeg and saves nothing.
TEST_F(VideoEditorScreenTest, LeavingDuringAnExportAsksBeforeCancellingIt) {
    ASSERT_NO_FATAL_FAILURE(startLongHdExport());
    VideoExportController& exporter = *screen->exporter();
    // Without this wait the close request could come before the export runs and bring up the other
    // question.
    ASSERT_TRUE(spinUntil([&] { return exporter.isExporting(); }));

    screen->closeEditor();
    auto* question = dialog<ExportRunningDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_NE(question->button(QStringLiteral("Cancelar exportación y salir")), nullptr);
    question->button(QStringLiteral("Seguir exportando"))->click();
    // Gives a wrongly started cancel time to take effect before the export is checked.
    test::runEventLoop(50);
    EXPECT_TRUE(exporter.isExporting());
    EXPECT_EQ(navigator.top(), screen);

    // Quitting the application asks the same.
    int proceeded = 0;
    EXPECT_FALSE(screen->confirmQuit([&] { ++proceeded; }));
    question = dialog<ExportRunningDialog>();
    ASSERT_NE(question, nullptr);
    question->button(QStringLiteral("Seguir exportando"))->click();
    test::runEventLoop(50);
    EXPECT_EQ(proceeded, 0);
    EXPECT_TRUE(exporter.isExporting());

    // Leaving, then staying at the unsaved-work question: the export goes on.
    screen->closeEditor();
    dialog<ExportRunningDialog>()->button(QStringLiteral("Cancelar exportación y salir"))->click();
    // The first answer must not stop the export yet: the unsaved-work question can still keep the
    // user in the editor, and a cancelled encode could not be resumed.
    auto* unsaved = dialog<UnsavedChangesDialog>();
    ASSERT_NE(unsaved, nullptr);
    unsaved->button(QStringLiteral("Cancelar"))->click();
    test::runEventLoop(50);
    EXPECT_TRUE(exporter.isExporting());

    screen->closeEditor();
    dialog<ExportRunningDialog>()->button(QStringLiteral("Cancelar exportación y salir"))->click();
    dialog<UnsavedChangesDialog>()->button(QStringLiteral("Descartar"))->click();
    // With both questions answered the editor leaves. FFmpeg is polled afterwards, because the
    // process may outlive the screen for a moment.
    ASSERT_TRUE(spinUntil([&] { return navigator.depth() == 1; }, 10000));
    EXPECT_TRUE(spinUntil([] { return test::childProcessCount(QStringLiteral("ffmpeg")) == 0; }, 10000));
    EXPECT_TRUE(QDir(QDir(fakes.folders->videosDir()).filePath(QStringLiteral("VORELA"))).entryList(QDir::Files).isEmpty());
}

TEST(TimelinePanelStops, StopsTapsAndFlings) {
    // Heights only, without a widget. The middle stop is halfway between the others: (550 + 944) /
    // 2 = 747.
    const TimelinePanelStops s = TimelinePanelStops::forHeight(1000);
    EXPECT_DOUBLE_EQ(s.min, 550);  // 1000 − 318 = 682, held at 0.55 × 1000
    EXPECT_DOUBLE_EQ(s.max, 944);
    EXPECT_DOUBLE_EQ(s.mid, 747);
    // 400 − 318 = 82 and 0.55 × 400 = 220, both under the floor, so 260 applies.
    EXPECT_DOUBLE_EQ(TimelinePanelStops::forHeight(400).min, 260);  // never below 260
    EXPECT_DOUBLE_EQ(s.clamp(0), s.min);                            // unset: the lowest stop
    struct Case {
        double height, speed, expected;
    };
    // A positive speed moves up, towards a taller panel. A fast release goes one stop in its
    // direction even when another is nearer: 555 at 900 goes to 747, although 550 is only 5 away.
    // A slow one takes the nearest: 777 at 100 returns to 747. The tie is (550 + 747) / 2 = 648.5,
    // which falls to 550.
    for (const Case& c : std::vector<Case>{
             {s.min + 5, 900, s.mid},     // a fling up from the lowest stop: the middle
             {s.mid, 900, s.max},         // a second one: the highest
             {s.max - 5, -900, s.mid},    // down from the top: the middle
             {s.mid, -900, s.min},        // down from the middle: the lowest
             {s.mid + 30, 100, s.mid},    // slow: the nearest stop
             {(s.min + s.mid) / 2, 0, s.min},  // a tie: the lower stop
         }) {
        EXPECT_DOUBLE_EQ(s.released(c.height, c.speed), c.expected) << c.height << " " << c.speed;
    }
    // A tap toggles between the two lower stops, 550 → 747 → 550, while lowered() and raised()
    // move a single stop: 944 → 747 and 550 → 747.
    EXPECT_DOUBLE_EQ(s.tapped(s.min), s.mid);
    EXPECT_DOUBLE_EQ(s.tapped(s.mid), s.min);
    EXPECT_DOUBLE_EQ(s.lowered(s.max), s.mid);
    EXPECT_DOUBLE_EQ(s.raised(s.min), s.mid);
}

}  // namespace
}  // namespace vorela
