/*
 * Drives an editor session through its public commands and checks what each one leaves in the
 * project, the undo history, the drafts, the status text and the messages. The fixture loads a 20
 * s video with music and collects the messages in order. Most edits go straight into the project,
 * while panel edits stay in a draft until they are applied. Clip commands need a selection first,
 * so the tests select before they open a panel. The video players are fakes, which lets the tests
 * read the volume and path they were given.
 */
#include <gtest/gtest.h>

#include <QRectF>
#include <functional>
#include <numbers>
#include <vector>

#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/session/editor_session.h"
#include "support/fakes/fake_services.h"

namespace vorela {
namespace {

using namespace vorela::timeline_ids;

// Each test gets its own fakes, session and message list. The fakes come before the session, so
// they are in place when it is built and still there when it is destroyed.
class EditorSessionTest : public ::testing::Test {
protected:
    test::ScopedFakeServices fakes;
    EditorSession session;
    QStringList messages;

    // The signal is connected before the project is loaded, so a message sent by loading would be
    // collected too. A test that expects an empty list therefore also relies on loading being
    // silent.
    void SetUp() override {
        QObject::connect(&session, &EditorSession::message, [this](const QString& m) { messages << m; });
        EditorProject p;
        p.video.sourceVideo = QStringLiteral("/videos/viaje.mp4");
        p.video.durationSeconds = 20;
        p.timeline.trimRange = {0, 20};
        p.audio.musicFile = QStringLiteral("/music/tema.mp3");
        session.replaceProject(p);
    }

    // Returns a reference into the session's current project, so use it before the next edit. An
    // unknown id throws, which fails the test at once instead of handing back some other track.
    const TimelineTrack& track(const QString& id) const {
        for (const TimelineTrack& t : session.project().timeline.tracks) {
            if (t.id() == id) return t;
        }
        throw std::runtime_error("no track");
    }
    // The index counts clips in timeline order, so after a split 0 is the left piece and 1 the
    // right one. The clip is a copy and keeps its old values after later edits.
    TimelineClip mainClip(int i = 0) const { return track(kMainVideoTrack).orderedClips().at(i); }
    qsizetype steps() const { return session.history().undoStack.size(); }
    // Fractions come from dividing pixels by the picture's size, so they are compared with a small
    // tolerance.
    static void expectRect(const FractionRect& actual, const FractionRect& expected) {
        EXPECT_NEAR(actual.left, expected.left, 1e-9);
        EXPECT_NEAR(actual.top, expected.top, 1e-9);
        EXPECT_NEAR(actual.right, expected.right, 1e-9);
        EXPECT_NEAR(actual.bottom, expected.bottom, 1e-9);
    }
};

TEST_F(EditorSessionTest, OnlyChangesRecordAStepAndSliderMovesShareOne) {
    int changedSignals = 0;
    QObject::connect(&session, &EditorSession::changed, [&] { ++changedSignals; });
    const int revision = session.revision();

    // The cut is a tenth of a second from the clip's start. A refusal must be invisible
    // everywhere: no step, no new revision and no changed signal.
    EXPECT_FALSE(session.splitClip(kMainVideoClip, kMainVideoTrack, 0.1));  // refused: nothing happens
    EXPECT_EQ(steps(), 0);
    EXPECT_EQ(session.revision(), revision);
    EXPECT_EQ(changedSignals, 0);

    session.selectClip(kMainVideoClip, kMainVideoTrack);  // selection: no step
    EXPECT_EQ(steps(), 0);
    ASSERT_TRUE(session.splitClip(kMainVideoClip, kMainVideoTrack, 5));
    EXPECT_EQ(steps(), 1);
    EXPECT_GT(session.revision(), revision);

    for (double end : {19.0, 18.0, 17.0}) session.setTrimRange({0, end});  // one drag of the handle
    session.setTrimRange({0, 17});                                          // no change: no step
    // One step for the split and one for the three trim moves together; the repeated 17 adds none.
    EXPECT_EQ(steps(), 2);
    session.undoTimelineEdit();
    // The shared step holds the state from before the first move, so one undo goes back to 20 and
    // not to 18.
    EXPECT_EQ(session.project().timeline.trimRange, (TimeRange{0, 20}));
    EXPECT_EQ(messages.last(), "Acción deshecha.");
}

TEST_F(EditorSessionTest, UndoAndRedoNeedAllowedShortcutsAndMoveThePlayers) {
    session.editAudioSettings([](EditorAudioState& a) { a.videoVolume = 0.4; });
    ASSERT_EQ(steps(), 1);

    // While text is being edited, undo must leave the project alone and stay silent.
    session.setTextEditing(true);
    session.undoTimelineEdit();
    EXPECT_EQ(session.project().audio.videoVolume, 0.4);
    EXPECT_TRUE(messages.isEmpty());
    session.setTextEditing(false);

    session.undoTimelineEdit();
    // The fixture sets no volume, so this is the default that a new project starts with.
    EXPECT_EQ(session.project().audio.videoVolume, 1.0);
    ASSERT_NE(session.mainPlayer(), nullptr);
    // The cast relies on the fake services having made the player. The player must follow undo and
    // redo, or the preview would sound different from the project.
    EXPECT_EQ(static_cast<test::FakeVideoPlayer*>(session.mainPlayer())->volume, 1.0);
    session.redoTimelineEdit();
    EXPECT_EQ(static_cast<test::FakeVideoPlayer*>(session.mainPlayer())->volume, 0.4);
    EXPECT_EQ(messages, (QStringList{"Acción deshecha.", "Acción rehecha."}));

    session.redoTimelineEdit();  // empty stack: nothing, no message
    EXPECT_EQ(messages.size(), 2);
}

TEST_F(EditorSessionTest, UndoBringsBackTheMainVideoAndItsPlayer) {
    // The edit writes only the video's fields and the trim range. The session has to bring the
    // main clip and the player in line with them, and again after undo.
    session.perform([](EditorProject& p) {
        p.video.processedVideo = QStringLiteral("/tmp/glimora_clip_1.mp4");
        p.video.durationSeconds = 10;
        p.timeline.trimRange = {0, 10};
    });
    EXPECT_EQ(mainClip().sourceFile(), "/tmp/glimora_clip_1.mp4");
    EXPECT_EQ(static_cast<test::FakeVideoPlayer*>(session.mainPlayer())->openedPath, "/tmp/glimora_clip_1.mp4");
    session.undoTimelineEdit();
    EXPECT_EQ(mainClip().sourceFile(), "/videos/viaje.mp4");
    EXPECT_EQ(mainClip().durationSeconds(), 20.0);
    EXPECT_EQ(static_cast<test::FakeVideoPlayer*>(session.mainPlayer())->openedPath, "/videos/viaje.mp4");
}

// Every panel: Cancel leaves the project as it was without a history step;
// Apply is exactly one step, undone in one go.
TEST_F(EditorSessionTest, PanelDraftsCancelWithoutTraceAndApplyAsOneStep) {
    // Holds one panel's actions as functions, so the same checks can run over all four panels.
    struct Panel {
        const char* name;
        std::function<void(EditorSession&)> edit;  // opens the panel and changes the draft
        std::function<void(EditorSession&)> apply;
        std::function<void(EditorSession&)> cancel;
    };
    const QRectF video(0, 0, 400, 225);  // the 16:9 picture fills the preview's canvas
    const std::vector<Panel> panels = {
        {"audio",
         [](EditorSession& s) {
             s.openAudioMenu();
             s.toggleAudioEffect("echo");
             s.editAudioSettings([](EditorAudioState& a) { a.musicVolume = 0.2; });
         },
         [](EditorSession& s) { s.applyAudioAndClose(); }, [](EditorSession& s) { s.closeAudioMenu(); }},
        {"watermark",
         [](EditorSession& s) {
             s.openWatermarkMenu();
             s.addVideoWatermark();
             s.setWatermarkText("@ana");
         },
         [](EditorSession& s) { s.finishWatermarkEditing(); }, [](EditorSession& s) { s.closeWatermarkMenu(); }},
        {"social",
         [](EditorSession& s) {
             s.openSocialMenu();
             s.selectSocialFormat(SocialFormat::square11);
         },
         [](EditorSession& s) { s.applySocialFormat(); }, [](EditorSession& s) { s.closeSocialMenu(); }},
        {"censor",
         [video](EditorSession& s) {
             s.openCensorMenu();
             s.enableManualCensor();
             // As fractions of the 400 by 225 picture, the drag starts at 10/400 = 0.025 and
             // 11.25/225 = 0.05, and ends at 110/400 = 0.275 and 67.5/225 = 0.3. The last check of
             // this test expects these four numbers.
             s.startManualCensorDraw({10, 11.25}, video);
             s.updateManualCensorDraw({110, 67.5}, video);
             s.endManualCensorDraw();
         },
         [](EditorSession& s) { auto t = s.applyManualCensorVideo(); },
         [](EditorSession& s) { s.handleBottomToolTap("trim"); }},
    };
    // Audio, watermark and censor changes go to the selected clip. Selecting before the loop also
    // keeps the selection out of the comparisons inside it.
    session.selectClip(kMainVideoClip, kMainVideoTrack);
    for (const Panel& panel : panels) {
        const EditorProject before = session.project();
        const qsizetype stepsBefore = steps();
        panel.edit(session);
        EXPECT_TRUE(session.drafts().anyOpen()) << panel.name;
        EXPECT_TRUE(session.project().sameContent(before)) << panel.name << ": a draft changed the project";
        panel.cancel(session);
        EXPECT_FALSE(session.drafts().anyOpen()) << panel.name;
        EXPECT_TRUE(session.project().sameContent(before)) << panel.name;
        EXPECT_EQ(steps(), stepsBefore) << panel.name;

        // The same edit runs a second time because the cancelled draft is gone, and this time it
        // is applied.
        panel.edit(session);
        panel.apply(session);
        EXPECT_FALSE(session.drafts().anyOpen()) << panel.name;
        EXPECT_FALSE(session.project().sameContent(before)) << panel.name << ": apply changed nothing";
        EXPECT_EQ(steps(), stepsBefore + 1) << panel.name;
        session.undoTimelineEdit();
        EXPECT_TRUE(session.project().sameContent(before)) << panel.name << ": undo left something behind";
        // Redo puts the change back, so the next panel starts on top of it and the checks after
        // the loop find all four results in one project.
        session.redoTimelineEdit();
    }
    EXPECT_EQ(mainClip().audioEffects(), QStringList{"echo"});
    EXPECT_EQ(session.project().audio.musicVolume, 0.2);
    EXPECT_EQ(mainClip().watermarks().last().text(), "@ana");
    EXPECT_EQ(session.project().social.committedSocialFormat, SocialFormat::square11);
    ASSERT_EQ(mainClip().censorAreas().size(), 1);
    expectRect(mainClip().censorAreas().first().rect(), {0.025, 0.05, 0.275, 0.3});
}

// Opens one panel after another without applying any. Each switch must close the draft before it,
// and the robot effect chosen in the first one must never reach the clip.
TEST_F(EditorSessionTest, OnlyOneDraftIsOpenAndSwitchingToolsDropsIt) {
    session.selectClip(kMainVideoClip, kMainVideoTrack);
    session.openAudioMenu();
    session.toggleAudioEffect("robot");
    session.handleBottomToolTap("social");
    EXPECT_FALSE(session.drafts().audio.has_value());
    ASSERT_TRUE(session.drafts().social.has_value());
    EXPECT_EQ(session.state().ui.selectedTool, "social");
    session.handleBottomToolTap("watermark");
    EXPECT_FALSE(session.drafts().social.has_value());
    EXPECT_TRUE(session.drafts().watermark.has_value());
    EXPECT_TRUE(mainClip().audioEffects().isEmpty());
}

// Each piece of the main video has its own sound clip on the original audio track, whose id is a
// prefix followed by the piece's id. Effects chosen on that sound clip are stored on the matching
// video piece.
TEST_F(EditorSessionTest, AudioEffectsOfTheMirroredSoundGoToTheMainClip) {
    session.selectClip(kMainVideoClip, kMainVideoTrack);
    ASSERT_TRUE(session.splitClip(kMainVideoClip, kMainVideoTrack, 8));
    const TimelineClip second = mainClip(1);
    session.selectClip(kOriginalAudioClipPrefix + second.id(), kOriginalAudioTrack);
    session.openAudioMenu();
    session.toggleAudioEffect("bass");
    session.toggleAudioEffect("echo");
    session.toggleAudioEffect("bass");  // twice: gone again
    session.applyAudioAndClose();
    EXPECT_EQ(mainClip(1).audioEffects(), QStringList{"echo"});
    EXPECT_TRUE(mainClip(0).audioEffects().isEmpty());
    EXPECT_EQ(messages.last(), "Cambios de audio aplicados al clip seleccionado.");
    EXPECT_EQ(session.state().ui.status, "Audio aplicado y visible en viaje.mp4.");

    // With nothing selected, opening the panel answers with a hint about what to select.
    session.clearSelection();
    session.openAudioMenu();
    EXPECT_EQ(messages.last(), "Selecciona en el timeline el video o audio que quieres editar.");
}

// The sound clip has no life of its own: deleting it sets the muted flag on the matching video
// piece, and the original audio track then lists just the piece that still sounds.
TEST_F(EditorSessionTest, DeletingOriginalSoundMutesOnlyThatClip) {
    session.selectClip(kMainVideoClip, kMainVideoTrack);
    ASSERT_TRUE(session.splitClip(kMainVideoClip, kMainVideoTrack, 8));
    const QString firstMirror = kOriginalAudioClipPrefix + mainClip(0).id();
    session.selectClip(firstMirror, kOriginalAudioTrack);
    // Takes no id and works on the selection, so the sound clip has to be selected just before.
    session.deleteDesktopSelectedClips();
    EXPECT_EQ(messages.last(), "Audio original eliminado del proyecto.");
    EXPECT_TRUE(mainClip(0).muted());
    EXPECT_FALSE(mainClip(1).muted());
    EXPECT_EQ(session.project().audio.videoVolume, 1.0);  // other clips and overlays keep their sound
    ASSERT_EQ(track(kOriginalAudioTrack).clips().size(), 1);
    EXPECT_EQ(track(kOriginalAudioTrack).clips().first().id(), kOriginalAudioClipPrefix + mainClip(1).id());
    session.undoTimelineEdit();
    EXPECT_FALSE(mainClip(0).muted());
    EXPECT_EQ(track(kOriginalAudioTrack).clips().size(), 2);
}

TEST_F(EditorSessionTest, TransformTurnsAndMirrorsTheSelectedVideo) {
    // Nothing is selected yet, so this turn only sends a hint and records no step.
    session.rotate90();
    EXPECT_EQ(messages.last(), "Selecciona el video que quieres modificar.");
    session.selectClip(kMainVideoClip, kMainVideoTrack);
    // Four quarter turns must end at zero again instead of adding up to a full circle.
    for (int i = 0; i < 4; ++i) session.rotate90();
    EXPECT_NEAR(mainClip().rotation(), 0.0, 1e-9);
    session.rotate270();
    // A turn of 270 degrees is stored as a quarter turn the other way, -90 degrees, and not as
    // three quarters of a circle.
    EXPECT_NEAR(mainClip().rotation(), -std::numbers::pi / 2, 1e-12);
    session.flipVertical();
    EXPECT_TRUE(mainClip().flipVertical());
    EXPECT_EQ(session.state().ui.status, "Volteo vertical guardado en viaje.mp4. Se aplicará al exportar.");
    // Four turns, the turn back and the flip make six. Unlike trim moves, repeated turns do not
    // share a step.
    EXPECT_EQ(steps(), 6);
}

TEST_F(EditorSessionTest, WatermarksStackDownAndTheCanvasPreviewFollowsTheDraft) {
    session.openWatermarkMenu();  // nothing selected: the project's marks
    for (int i = 0; i < 3; ++i) session.addVideoWatermark();
    EXPECT_DOUBLE_EQ(session.selectedVideoWatermark()->y(), 0.57);
    // The preview shows the three marks while they are still in the draft; the project gets them
    // when editing is finished.
    EXPECT_EQ(session.previewProjectWatermarks().size(), 3);
    EXPECT_TRUE(session.project().watermark.videoWatermarks.isEmpty());
    session.finishWatermarkEditing();
    EXPECT_EQ(session.project().watermark.videoWatermarks.size(), 3);
    EXPECT_EQ(messages.last(), "Marca de agua guardada para la exportación.");

    session.openSocialMenu();
    session.selectSocialFormat(SocialFormat::vertical916);
    // 9/16 is exactly 0.5625 in binary, so it can be compared without a tolerance.
    EXPECT_EQ(session.previewCanvasAspectRatio(), 0.5625);
    EXPECT_EQ(session.state().ui.status, "Vista previa 9:16. Haz clic en Aplicar para confirmar.");
    session.closeSocialMenu();
    // No value means that the canvas has no chosen format, as before the panel was opened.
    EXPECT_EQ(session.previewCanvasAspectRatio(), std::nullopt);
}

TEST_F(EditorSessionTest, ManualCensorDrawingIgnoresTinyDragsAndClipsToTheVideo) {
    // The picture does not start at the origin here, so a position must have the picture's corner
    // subtracted before it is divided by the size.
    const QRectF video(100, 50, 400, 225);
    session.selectClip(kMainVideoClip, kMainVideoTrack);
    session.openCensorMenu();
    session.enableManualCensor();
    EXPECT_EQ(messages.last(), "Cincel activo: dibuja sobre la vista previa.");
    session.startManualCensorDraw({200, 100}, video);
    session.updateManualCensorDraw({203, 103}, video);  // 3 pixels: nothing
    session.endManualCensorDraw();
    EXPECT_TRUE(session.drafts().censor->manualCensorAreas.isEmpty());
    // (400 - 100) / 400 and (218.75 - 50) / 225 both give 0.75. The far end lies outside the
    // picture and is cut to 1.0 on both axes.
    session.startManualCensorDraw({400, 218.75}, video);
    session.updateManualCensorDraw({900, 900}, video);  // beyond the video's corner
    session.endManualCensorDraw();
    ASSERT_EQ(session.drafts().censor->manualCensorAreas.size(), 1);
    expectRect(session.drafts().censor->manualCensorAreas.first().rect(), {0.75, 0.75, 1.0, 1.0});
    session.undoManualCensor();
    // The first call removed the only area, so this one finds nothing and says so.
    session.undoManualCensor();
    EXPECT_EQ(messages.last(), "No hay trazos para deshacer.");
    // With no area drawn and automatic censoring off, applying sends a hint about what is needed.
    auto applying = session.applyManualCensorVideo();
    EXPECT_EQ(messages.last(), "Dibuja un área o activa la censura automática.");
}

// Prepares a selection, a history step and an open draft, then checks that the reset clears the
// content, the history and the draft. The reset itself cannot be undone, and the empty project
// must still pass the consistency check.
TEST_F(EditorSessionTest, ANewProjectForgetsEverything) {
    session.selectClip(kMainVideoClip, kMainVideoTrack);
    ASSERT_TRUE(session.splitClip(kMainVideoClip, kMainVideoTrack, 5));
    session.openSocialMenu();
    const int generation = session.projectGeneration();
    session.resetEditorProject();
    EXPECT_EQ(messages.last(), "Proyecto nuevo listo.");
    EXPECT_FALSE(session.hasProjectContent());
    EXPECT_FALSE(session.history().canUndo());
    EXPECT_FALSE(session.drafts().anyOpen());
    EXPECT_GT(session.projectGeneration(), generation);
    EXPECT_TRUE(session.checkConsistency().isEmpty());
}

}  // namespace
}  // namespace vorela
