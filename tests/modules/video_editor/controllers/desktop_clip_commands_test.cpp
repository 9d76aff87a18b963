/*
 * Checks when the editor's desktop clip commands are enabled and what their keyboard shortcuts do
 * to a session. Each test starts from the same small project and changes the selection, playhead,
 * clipboard or busy state through the session. It then asks a command whether it is enabled, or
 * sends a key combination to runDesktopShortcut(), whose result tells whether the key was taken.
 * Effects are read back from the project's tracks and from the messages the session emitted.
 */
#include <gtest/gtest.h>

#include <functional>

#include "modules/video_editor/controllers/desktop_clip_commands.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/session/editor_session.h"
#include "support/fakes/fake_services.h"

namespace vorela {
namespace {

using namespace vorela::timeline_ids;

const QString kLayer = QStringLiteral("video-overlay-1");

// Makes a 2 s clip that uses its id as its name and file name too. The tests below use the ids and
// the lock; the file path is only text.
TimelineClip overlayClip(const QString& id, double start, bool locked = false) {
    return TimelineClip({.id = id, .type = TimelineClipType::video, .name = id,
                         .sourceFile = QStringLiteral("/media/") + id + QStringLiteral(".mp4"),
                         .startSeconds = start, .durationSeconds = 2, .locked = locked})
        .normalized();
}

// A loaded 20 s video and an overlay layer holding a, b and a locked c.
class DesktopClipCommandsTest : public ::testing::Test {
protected:
    // The fakes come before the session, so they are in place when it is built and still there
    // when it is destroyed.
    test::ScopedFakeServices fakes;
    EditorSession session;
    QStringList messages;

    void SetUp() override {
        // The fake player's length matches the project's 20 s, so the player and the project agree
        // on where the video ends.
        fakes.video->durationMs = 20'000;
        QObject::connect(&session, &EditorSession::message, [this](const QString& m) { messages << m; });
        EditorProject p;
        p.video.sourceVideo = QStringLiteral("/videos/viaje.mp4");
        p.video.durationSeconds = 20;
        p.timeline.trimRange = {0, 20};
        session.replaceProject(p);
        // The overlay is added as an edit after the project is in place. Its clips lie at 0 to 2,
        // 4 to 6 and 8 to 10 s, so they do not overlap.
        session.perform([](EditorProject& p) {
            p.timeline.tracks.append(TimelineTrack(kLayer, TimelineTrackType::video, QStringLiteral("CAPA 1"),
                                                   {overlayClip("a", 0), overlayClip("b", 4),
                                                    overlayClip("c", 8, true)}));
        });
    }

    bool enabled(const char* id) const { return desktopClipCommand(QString::fromLatin1(id)).enabled(session); }
    const TimelineTrack& track(const QString& id) const {
        for (const TimelineTrack& t : session.project().timeline.tracks)
            if (t.id() == id) return t;
        // There is no track to return a reference to, and the exception makes googletest fail the
        // test that asked for it.
        throw std::runtime_error("no track");
    }
};

TEST_F(DesktopClipCommandsTest, EnablingRules) {
    // Each row prepares the session with setup, then compares the enabled state of the command
    // with expected; what only labels a failure.
    struct Case {
        const char* what;
        std::function<void(EditorSession&)> setup;
        const char* command;
        bool expected;
    };
    const auto selectMain = [](EditorSession& s) { s.selectClip(kMainVideoClip, kMainVideoTrack); };
    // Builds a setup that selects the main clip and puts the playhead at t. It captures by value
    // because the returned function runs later, from the table.
    const auto at = [selectMain](double t) {
        return [selectMain, t](EditorSession& s) {
            selectMain(s);
            s.setPlayhead(t);
        };
    };
    // Both parts of a split must last at least 0.25 s: on the 20 s clip the playhead may stand
    // from 0.25 to 19.75. The locked clip is tried at 9 s, the middle of c, so the lock alone
    // refuses that split.
    const std::vector<Case> cases{
        {"split 0.2 s after the start", at(0.2), "split", false},
        {"split 0.25 s after the start", at(0.25), "split", true},
        {"split 0.25 s before the end", at(19.75), "split", true},
        {"split 0.2 s before the end", at(19.8), "split", false},
        {"nothing selected: duplicate", [](EditorSession&) {}, "duplicate", false},
        {"nothing selected: delete", [](EditorSession&) {}, "delete", false},
        {"a clip selected: copy", selectMain, "copy", true},
        {"a locked clip: copy", [](EditorSession& s) { s.selectClip("c", kLayer); }, "copy", false},
        {"a locked clip: split", [](EditorSession& s) { s.selectClip("c", kLayer); s.setPlayhead(9); }, "split", false},
        {"busy: delete", [selectMain](EditorSession& s) { selectMain(s); s.setBusy(true); }, "delete", false},
        {"busy: split", [at](EditorSession& s) { at(5)(s); s.setBusy(true); }, "split", false},
        {"empty clipboard: paste", selectMain, "paste", false},
        {"copied and a track: paste",
         [](EditorSession& s) { s.copyClip("a", kLayer); s.selectTrack(kLayer); }, "paste", true},
        {"copied, busy: paste",
         [](EditorSession& s) { s.copyClip("a", kLayer); s.selectTrack(kLayer); s.setBusy(true); }, "paste", false},
        {"one selected: group", [](EditorSession& s) { s.selectClip("a", kLayer); }, "group", false},
        {"two selected: group",
         [](EditorSession& s) { s.selectClip("a", kLayer); s.toggleClipSelection("b", kLayer); }, "group", true},
        {"not grouped: ungroup",
         [](EditorSession& s) { s.selectClip("a", kLayer); s.toggleClipSelection("b", kLayer); }, "ungroup", false},
        {"grouped: ungroup",
         [](EditorSession& s) {
             // The reset between cases does not undo a grouping, so this case has to stay after
             // the one that needs a and b ungrouped.
             s.selectClip("a", kLayer);
             s.toggleClipSelection("b", kLayer);
             s.groupClips("a", kLayer);
         },
         "ungroup", true},
    };
    for (const Case& c : cases) {
        EditorSession& s = session;
        // Clears what an earlier case may have left: the busy state, the selection and the copied
        // clips. The playhead is not put back, so a case that depends on it must set it.
        s.setBusy(false);
        s.clearSelection();
        s.performWithoutHistory([](EditorProject& p) { p.timeline.clipboardClips.clear(); });
        c.setup(s);
        EXPECT_EQ(enabled(c.command), c.expected) << c.what;
    }
}

TEST_F(DesktopClipCommandsTest, ShortcutsAreRefusedWhileTypingOrBusyAndRunOtherwise) {
    session.selectClip(kMainVideoClip, kMainVideoTrack);
    // 5 s is well inside the main clip, so S could split it here, and the refusals below come from
    // typing or being busy alone.
    session.setPlayhead(5);
    const int revision = session.revision();

    session.setTextEditing(true);
    for (const DesktopShortcut& shortcut : desktopShortcuts())
        EXPECT_FALSE(runDesktopShortcut(session, shortcut.keys)) << shortcut.operation.toStdString();
    session.setTextEditing(false);
    session.setBusy(true);
    EXPECT_FALSE(runDesktopShortcut(session, QKeyCombination(Qt::Key_S)));
    session.setBusy(false);
    // An unchanged revision and an empty message list show that the refused keys neither edited
    // the project nor told the user anything.
    EXPECT_EQ(session.revision(), revision);
    EXPECT_TRUE(messages.isEmpty());

    ASSERT_TRUE(runDesktopShortcut(session, QKeyCombination(Qt::Key_S)));
    EXPECT_EQ(track(kMainVideoTrack).clips().size(), 2);
    EXPECT_EQ(messages.last(), "Clip dividido en el cabezal de reproducción.");
    // The clip count follows the history: 2 after the split, 1 after undo and 2 again after redo.
    ASSERT_TRUE(runDesktopShortcut(session, Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(track(kMainVideoTrack).clips().size(), 1);
    EXPECT_EQ(messages.last(), "Acción deshecha.");
    ASSERT_TRUE(runDesktopShortcut(session, Qt::CTRL | Qt::Key_Y));
    EXPECT_EQ(track(kMainVideoTrack).clips().size(), 2);
    EXPECT_EQ(messages.last(), "Acción rehecha.");
    // An unbound key is not taken.
    EXPECT_FALSE(runDesktopShortcut(session, Qt::CTRL | Qt::Key_K));
}

TEST_F(DesktopClipCommandsTest, SelectAllCountsOnlyEditableClips) {
    session.selectClip("a", kLayer);
    ASSERT_TRUE(runDesktopShortcut(session, Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(messages.last(), "2 clips seleccionados.");  // the locked c is left out
    // The last clip added to the selection becomes the selected one, which is b because c is
    // locked.
    EXPECT_EQ(session.project().timeline.selectedClipId, QStringLiteral("b"));
    session.selectClip(kMainVideoClip, kMainVideoTrack);
    // Select all stays within the track of the selected clip: the main track gives 1 clip,
    // although a and b on the layer could be edited too.
    ASSERT_TRUE(runDesktopShortcut(session, Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(messages.last(), "1 clip seleccionado.");
    ASSERT_TRUE(runDesktopShortcut(session, QKeyCombination(Qt::Key_Escape)));
    // Escape empties the optional clip id.
    EXPECT_FALSE(session.project().timeline.selectedClipId);
    EXPECT_EQ(session.project().timeline.selectedTrackId, kMainVideoTrack);  // the track stays
}

}  // namespace
}  // namespace vorela
