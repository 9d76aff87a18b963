// The editor's tool panels drive the session: each control edits the open
// draft, Apply commits it as one undo step, Cancel (or leaving the tool)
// leaves the project as it was.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <numbers>
#include <vector>

#include "modules/video_editor/controllers/music_placement.h"
#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/screens/video_editor_areas.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/panels/audio_panel.h"
#include "modules/video_editor/widgets/panels/censor_settings.h"
#include "modules/video_editor/widgets/panels/layout_switch_panel.h"
#include "modules/video_editor/widgets/panels/panel_kit.h"
#include "modules/video_editor/widgets/panels/social_format_menu.h"
#include "modules/video_editor/widgets/panels/trim_panel.h"
#include "modules/video_editor/widgets/panels/watermark_panel.h"
#include "support/fakes/fake_services.h"
#include "support/input_events.h"

namespace vorela {
namespace {

using namespace timeline_ids;

// Holds a session with a 10 s video, its player and a parent window for the panels. The members
// are public because the lambdas in the case table reach them through a ToolPanels reference,
// which protected access would not allow from a derived test. The window is declared after the
// session and the playback, so panels still parented to it are destroyed while both exist.
class ToolPanels : public ::testing::Test {
public:
    test::ScopedFakeServices fakes;
    EditorSession session;
    PlaybackController playback{session};
    QWidget window;
    QStringList messages;

    void SetUp() override {
        QObject::connect(&session, &EditorSession::message, [this](const QString& m) { messages << m; });
        EditorProject p;
        p.video.sourceVideo = QStringLiteral("/videos/viaje.mp4");
        p.video.durationSeconds = 10;
        p.timeline.trimRange = {0, 10};
        p.audio.musicFile = QStringLiteral("/music/tema.mp3");
        session.replaceProject(p);
        // The player becomes ready through the event loop. The loop gives up after 100 rounds, and
        // the assertion after it then stops the test instead of letting it run without a player.
        for (int i = 0; i < 100 && !(session.mainPlayer() && session.mainPlayer()->isInitialized()); ++i)
            QApplication::processEvents();
        ASSERT_TRUE(session.mainPlayer() && session.mainPlayer()->isInitialized());
        // The main clip is selected so that the tools edit that clip; the applied checks below
        // look for their results on it.
        session.selectClip(kMainVideoClip, kMainVideoTrack);
        window.resize(1200, 800);
    }

    // The tool is chosen in the session before its panel is built, so the panel finds the right
    // state from the start. The window's width decides the layout: 1200 gives the desktop panel
    // and 700 the compact one, while the panel's own size stays the same. The window is the
    // parent, but callers delete the panel themselves before opening another.
    QWidget* openPanel(const QString& tool, int windowWidth = 1200) {
        window.resize(windowWidth, 800);
        session.handleBottomToolTap(tool);
        QWidget* panel = createToolPanel(tool, {session, playback}, &window);
        panel->resize(430, 1600);
        window.show();
        panel->show();
        QApplication::processEvents();
        return panel;
    }

    // The visible button with that text, tooltip or accessible name.
    static QAbstractButton* control(QWidget* panel, const QString& name) {
        for (QAbstractButton* b : panel->findChildren<QAbstractButton*>()) {
            // isVisibleTo asks about visibility relative to the panel, so controls of a hidden
            // layout or a closed section are skipped even if their names match.
            if (!b->isVisibleTo(panel)) continue;
            if (b->text() == name || b->toolTip() == name || b->accessibleName() == name) return b;
        }
        // A missing control is recorded as a failure and gives null. Callers that use the result
        // directly need the control to exist.
        ADD_FAILURE() << "no control " << name.toStdString();
        return nullptr;
    }
    static void press(QWidget* panel, const QString& name) {
        if (QAbstractButton* b = control(panel, name)) {
            // click() does nothing on a disabled button, so without this check a disabled control
            // would show up just as a puzzling mismatch later.
            EXPECT_TRUE(b->isEnabled()) << name.toStdString() << " is disabled";
            b->click();
        }
    }

    // The first piece in time order, read anew on each call. After a split this is the left piece.
    TimelineClip mainClip() const { return session.project().timeline.trackById(kMainVideoTrack)->orderedClips().first(); }
    qsizetype steps() const { return session.history().undoStack.size(); }
};

// Every panel: its controls change only the draft; leaving the tool drops
// the draft without trace; Apply is one undo step with the change.
TEST_F(ToolPanels, EachPanelEditsItsDraftAndAppliesAsOneStep) {
    const QRectF preview(0, 0, 640, 360);
    // `edit` runs twice per case, once to be dropped and once to be applied, so it has to produce
    // its change from a freshly opened panel both times. `applied` sees the committed project and
    // not the draft.
    struct Case {
        const char* tool;
        int width;
        std::function<void(ToolPanels&, QWidget*)> edit;  // changes the draft through the panel
        std::function<void(ToolPanels&, QWidget*)> apply;
        std::function<bool(const EditorProject&)> applied;
    };
    const std::vector<Case> cases = {
        {"audio", 1200,
         [](ToolPanels& t, QWidget* p) {
             // The section is opened first, then the group, then the effect, because control()
             // finds a button only once it is visible.
             t.press(p, "Efectos de voz");
             t.press(p, "Cambio de voz");
             t.press(p, "Robot");
             EXPECT_EQ(t.session.drafts().audio->effectChain, QStringList{"robot"});
         },
         [](ToolPanels& t, QWidget* p) { t.press(p, "Aplicar"); },
         [](const EditorProject& p) {
             return p.timeline.trackById(kMainVideoTrack)->clips().first().audioEffects() == QStringList{"robot"};
         }},
        {"watermark", 1200,
         [](ToolPanels& t, QWidget* p) {
             t.press(p, "Agregar dato");
             auto* text = p->findChild<QLineEdit*>(QStringLiteral("watermarkText"));
             // A new mark already carries text, so it is selected first and typing replaces it
             // instead of adding to it.
             text->selectAll();
             text->setFocus();
             test::typeText(text, "@ana");
             EXPECT_EQ(t.session.drafts().watermark->elements.first().text(), "@ana");
         },
         [](ToolPanels& t, QWidget* p) { t.press(p, "Aplicar"); },
         [](const EditorProject& p) {
             const auto marks = p.timeline.trackById(kMainVideoTrack)->clips().first().watermarks();
             return marks.size() == 1 && marks.first().text() == "@ana";
         }},
        {"social", 1200,
         [](ToolPanels& t, QWidget* p) {
             t.press(p, "9:16 Vertical");
             // Choosing a format changes the draft and the status line; the committed format is
             // compared after Aplicar.
             EXPECT_EQ(t.session.drafts().social->format, SocialFormat::vertical916);
             EXPECT_EQ(t.session.state().ui.status, "Vista previa 9:16. Haz clic en Aplicar para confirmar.");
         },
         [](ToolPanels& t, QWidget* p) { t.press(p, "Aplicar"); },
         [](const EditorProject& p) { return p.social.committedSocialFormat == SocialFormat::vertical916; }},
        {"censor", 1200,
         [preview](ToolPanels& t, QWidget* p) {
             t.press(p, "Manual");
             // The gesture on the preview, as the preview makes it.
             t.session.startManualCensorDraw({100, 100}, preview);
             t.session.updateManualCensorDraw({300, 200}, preview);
             t.session.endManualCensorDraw();
             // The hint counts the areas drawn so far, so it must say 1 after one finished
             // gesture.
             EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("censorHint"))->text(),
                       "Cincel activo: dibuja en la vista previa. Áreas: 1");
             // Stepping back removes the only area, and with none left there is nothing to apply.
             // The area is then drawn again so that `edit` ends with exactly one for the apply
             // step.
             t.press(p, "Retroceso");
             EXPECT_TRUE(t.session.drafts().censor->manualCensorAreas.isEmpty());
             EXPECT_FALSE(t.control(p, "Aplicar censura manual")->isEnabled());
             t.session.startManualCensorDraw({100, 100}, preview);
             t.session.updateManualCensorDraw({300, 200}, preview);
             t.session.endManualCensorDraw();
         },
         [](ToolPanels& t, QWidget* p) { t.press(p, "Aplicar censura manual"); },
         [](const EditorProject& p) { return p.timeline.trackById(kMainVideoTrack)->clips().first().censorAreas().size() == 1; }},
    };
    for (const Case& c : cases) {
        const QString tool = QString::fromLatin1(c.tool);
        // Both baselines are read inside the loop because earlier cases have already committed
        // their changes and undo steps.
        const EditorProject before = session.project();
        const qsizetype stepsBefore = steps();

        QWidget* panel = openPanel(tool, c.width);
        c.edit(*this, panel);
        // Checked while the draft is still open, so an edit that leaked into the project is told
        // apart from one that dropping the draft failed to take back.
        EXPECT_TRUE(session.project().sameContent(before)) << c.tool << ": the panel changed the project";
        session.handleBottomToolTap(QStringLiteral("trim"));  // leaving the tool drops the draft
        EXPECT_FALSE(session.drafts().anyOpen()) << c.tool;
        EXPECT_TRUE(session.project().sameContent(before)) << c.tool;
        EXPECT_EQ(steps(), stepsBefore) << c.tool;
        delete panel;

        panel = openPanel(tool, c.width);
        c.edit(*this, panel);
        c.apply(*this, panel);
        // Lets pending events run before the committed state is read.
        QApplication::processEvents();
        EXPECT_FALSE(session.drafts().anyOpen()) << c.tool;
        EXPECT_TRUE(c.applied(session.project())) << c.tool;
        // However many controls the edit touched, the history grows by one. The applied change and
        // the return to the trim tool are part of the same commit check.
        EXPECT_EQ(steps(), stepsBefore + 1) << c.tool;
        EXPECT_EQ(session.state().ui.selectedTool, "trim") << c.tool;
        delete panel;
    }
}

// The panels' own cancel controls drop the draft as switching tools does.
TEST_F(ToolPanels, CancelControlsDropTheDraft) {
    struct Case {
        const char* tool;
        const char* cancel;
    };
    // The social panel has two ways out and both are tried, each with a newly opened panel.
    for (const Case& c : {Case{"social", "Cancelar"}, Case{"social", "Cerrar"}, Case{"censor", "Salir"}}) {
        const EditorProject before = session.project();
        QWidget* panel = openPanel(QString::fromLatin1(c.tool));
        if (QLatin1String(c.tool) == QLatin1String("social")) press(panel, "1:1 Cuadrado");
        else press(panel, "Automática");
        // Without an open draft the checks after the cancel would pass without proving anything.
        ASSERT_TRUE(session.drafts().anyOpen()) << c.tool;
        press(panel, QString::fromLatin1(c.cancel));
        EXPECT_FALSE(session.drafts().anyOpen()) << c.tool << " " << c.cancel;
        EXPECT_TRUE(session.project().sameContent(before)) << c.tool << " " << c.cancel;
        EXPECT_EQ(session.state().ui.selectedTool, "trim");
        delete panel;
    }
}

// Commands that act at once: one step each.
TEST_F(ToolPanels, RotationSocialButtonsAndClipActionsRunTheirCommands) {
    QWidget* rotate = openPanel(QStringLiteral("rotate"));
    press(rotate, "90°");
    // The button speaks in degrees and the clip stores radians, so 90° is pi / 2. Rotation and
    // flip commit without Apply, one step each.
    EXPECT_NEAR(mainClip().rotation(), std::numbers::pi / 2, 1e-12);
    press(rotate, "Voltear H");
    EXPECT_TRUE(mainClip().flipHorizontal());
    EXPECT_EQ(steps(), 2);
    delete rotate;

    // At 700 px the compact layout commits the format on the press itself: no draft opens, and the
    // step count goes from 2 to 3. The desktop layout tested above waits for Aplicar.
    QWidget* social = openPanel(QStringLiteral("social"), 700);  // compact: applied at once
    ASSERT_FALSE(static_cast<LayoutSwitchPanel*>(social)->showsDesktop());
    press(social, "1:1");
    EXPECT_EQ(session.project().social.committedSocialFormat, SocialFormat::square11);
    EXPECT_FALSE(session.drafts().anyOpen());
    EXPECT_EQ(steps(), 3);
    delete social;

    QWidget* actions = openPanel(QStringLiteral("trim"));
    ASSERT_TRUE(static_cast<LayoutSwitchPanel*>(actions)->showsDesktop());
    EXPECT_FALSE(control(actions, "Dividir")->isEnabled()) << "the playhead is at the clip's start";
    EXPECT_FALSE(control(actions, "Pegar")->isEnabled());
    // 4 s lies inside the 10 s clip, so the split becomes possible. No events are processed before
    // the press, so the button has to follow the playhead at once.
    playback.previewAt(4);
    press(actions, "Dividir");
    EXPECT_EQ(session.project().timeline.trackById(kMainVideoTrack)->clips().size(), 2);
    EXPECT_EQ(messages.last(), "Clip dividido en el cabezal de reproducción.");
    // The split left two pieces, so the left one is selected by its own id before copying.
    session.selectClip(mainClip().id(), kMainVideoTrack);
    QApplication::processEvents();
    press(actions, "Copiar");
    // Pegar was disabled before the copy, so its change here comes from Copiar. Grouping stays off
    // because it needs more than the one selected clip.
    EXPECT_TRUE(control(actions, "Pegar")->isEnabled());
    EXPECT_FALSE(control(actions, "Agrupar")->isEnabled()) << "one clip selected";
    session.clearSelection();
    QApplication::processEvents();
    // Pegar is not in this list: the copy above enabled it, and its state without a selection is
    // not checked here.
    for (const char* row : {"Dividir", "Duplicar", "Copiar", "Agrupar", "Desagrupar", "Eliminar"})
        EXPECT_FALSE(control(actions, QString::fromUtf8(row))->isEnabled()) << row << " with nothing selected";
    delete actions;
}

TEST_F(ToolPanels, CompactTrimShowsAndSetsTheRange) {
    QWidget* host = openPanel(QStringLiteral("trim"), 700);
    auto* trim = host->findChild<TrimPanel*>();
    ASSERT_NE(trim, nullptr);
    ASSERT_TRUE(trim->isVisibleTo(host));
    EXPECT_EQ(trim->findChild<QLabel*>(QStringLiteral("trimTimes"))->text(), "0:00  →  0:10   ·   Duración: 0:10");
    // The end of 59.6 s is held to the video's 10 s, so the length is 10 - 2.4 = 7.6 s, shown as
    // 0:08.
    session.setTrimRange({2.4, 59.6});
    EXPECT_EQ(trim->findChild<QLabel*>(QStringLiteral("trimTimes"))->text(), "0:02  →  0:10   ·   Duración: 0:08")
        << "thumbs are held to the source's length";
    // rangeText itself does not hold the end to a source. Length is rounded from the true
    // difference, not from the rounded ends: 59.6 - 2.4 = 57.2 s gives 0:57, although 1:00 minus
    // 0:02 would suggest 0:58.
    EXPECT_EQ(TrimPanel::rangeText(2.4, 59.6), "0:02  →  1:00   ·   Duración: 0:57");
    delete host;
}

// While the editor is busy the panel is faded and nothing reacts.
TEST_F(ToolPanels, BusyFadesEveryPanelAndDisablesItsControls) {
    for (const char* tool : {"trim", "audio", "watermark", "rotate", "social", "censor"}) {
        QWidget* host = openPanel(QString::fromLatin1(tool));
        // Set after the panel is open, so the test covers a panel that has to react to the change
        // rather than one built while busy.
        session.setBusy(true);
        QApplication::processEvents();
        QList<QWidget*> widgets = host->findChildren<QWidget*>();
        // findChildren leaves out the host itself, which may be the widget that carries the
        // effect.
        widgets << host;
        int faded = 0;
        for (QWidget* panel : widgets) {
            if (!panel->graphicsEffect() || !panel->isVisibleTo(host)) continue;
            EXPECT_TRUE(panel->graphicsEffect()->isEnabled()) << tool;
            ++faded;
        }
        // Exactly one visible widget may fade: none would leave the panel looking active, and two
        // nested effects would fade it twice.
        EXPECT_EQ(faded, 1) << tool;
        for (QAbstractButton* b : host->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(host)) continue;
            EXPECT_FALSE(b->isEnabled()) << tool << " " << b->text().toStdString();
        }
        // Busy is cleared before the tool is left, so the next tool opens on an idle session.
        session.setBusy(false);
        session.handleBottomToolTap(QStringLiteral("trim"));
        delete host;
    }
}

TEST_F(ToolPanels, WatermarkChipsNameBlankMarksAndBlankMarksDoNotApply) {
    QWidget* panel = openPanel(QStringLiteral("watermark"));
    EXPECT_FALSE(control(panel, "Aplicar")->isEnabled());
    press(panel, "Agregar dato");
    press(panel, "Agregar dato");
    // Adding a mark selects it, so the blank text goes to the second one. Its chip falls back to
    // its position, "Dato 2", while the first mark keeps the text it was created with.
    session.setWatermarkText(QStringLiteral("   "));
    QApplication::processEvents();
    EXPECT_NE(control(panel, "Dato 2"), nullptr);
    EXPECT_TRUE(control(panel, "Aplicar")->isEnabled()) << "the first mark has text";
    // Removes the blank second mark and leaves the first selected, so the next text change blanks
    // the one mark that remains.
    press(panel, "Eliminar seleccionado");
    session.setWatermarkText(QStringLiteral(" "));
    QApplication::processEvents();
    EXPECT_FALSE(control(panel, "Aplicar")->isEnabled()) << "only blank text is left";
    // The chip trims the spaces around the text and shows the rest; the index matters for blank
    // marks.
    EXPECT_EQ(WatermarkPanel::chipLabel(QStringLiteral("  @ana "), 0), "@ana");
    delete panel;
}

TEST(ToolPanelRules, SocialThumbnailsCensorTrackingAndTimes) {
    struct Thumb {
        SocialFormat format;
        double width;
        double height;
    };
    // Each width follows from the height and the format's ratio: 62 * 9 / 16 = 34.875, 38 * 16 / 9
    // = 67.56 and 52 * 4 / 5 = 41.6. The source format uses the same size as 16:9.
    for (const Thumb& t : {Thumb{SocialFormat::vertical916, 34.875, 62}, Thumb{SocialFormat::landscape169, 67.56, 38},
                           Thumb{SocialFormat::square11, 52, 52}, Thumb{SocialFormat::source, 67.56, 38},
                           Thumb{SocialFormat::portrait45, 41.6, 52}}) {
        const QSizeF size = SocialFormatOption::thumbnailSize(t.format);
        EXPECT_NEAR(size.width(), t.width, 0.01) << toString(t.format).toStdString();
        EXPECT_DOUBLE_EQ(size.height(), t.height);
    }
    // A higher slider means a smaller detection interval: 4 gives 2 and 1 gives 5, each pair
    // adding up to 6. Going back, an interval of 8 lies beyond the slider's range and is held at
    // 1.
    EXPECT_EQ(CensorSettings::detectEveryForSlider(4), 2);
    EXPECT_EQ(CensorSettings::trackingName(2), "alto");
    EXPECT_EQ(CensorSettings::detectEveryForSlider(1), 5);
    EXPECT_EQ(CensorSettings::trackingName(5), "bajo");
    EXPECT_EQ(CensorSettings::trackingName(3), "balanceado");
    EXPECT_EQ(CensorSettings::trackingSliderValue(8), 1);
    // Seconds are rounded before they are split, so 59.6 carries over to 1:00 rather than showing
    // 0:60. Negative and NaN values show 0:00, and huge ones stop at 5999:59.
    for (auto [seconds, text] : std::vector<std::pair<double, const char*>>{
             {59.6, "1:00"}, {75.4, "1:15"}, {-3, "0:00"}, {std::nan(""), "0:00"}, {1e12, "5999:59"}})
        EXPECT_EQ(panel_kit::minutesSeconds(seconds), text) << seconds;
}

// The arguments are the video's length, the file's length, the fragment of the file and its offset
// on the video. For the first case the fragment lasts 7 - 3 = 4 s, so ending with the video means
// starting at 10 - 4 = 6 s.
TEST(MusicPlacementRules, PlacementAndTrimOfTheMusic) {
    // A 20 s file on a 10 s video with a 4 s fragment: "Al final" is 6 s.
    EXPECT_DOUBLE_EQ(MusicPlacement(10, 20, {3, 7}, 0).offsetAtEnd(), 6);
    // A range whose end met its start: start .. start + 0.1, or at the
    // file's end end - 0.1 .. end.
    EXPECT_EQ(MusicPlacement(10, 20, {5, 5}, 0).range(), (TimeRange{5, 5.1}));
    // The start is already at the file's end, so the 0.1 s is taken from before it: 19.9 to 20.
    const TimeRange atEnd = MusicPlacement(10, 20, {20, 20}, 0).range();
    EXPECT_DOUBLE_EQ(atEnd.start, 19.9);
    EXPECT_DOUBLE_EQ(atEnd.end, 20);
    // "Restar 0,1 s" on 0.05 s gives 0; "Sumar" stops at the video's end.
    EXPECT_DOUBLE_EQ(MusicPlacement(10, 20, {0, 4}, 0.05).steppedOffset(-0.1), 0);
    // 9.95 + 0.1 would be 10.05, past the 10 s video, so the offset stops at 10.
    EXPECT_DOUBLE_EQ(MusicPlacement(10, 20, {0, 4}, 9.95).steppedOffset(0.1), 10);
    // The fragment never gets shorter than 0.1 s or leaves the file.
    const MusicPlacement m(10, 20, {3, 7}, 0);
    // The edge that is not being moved stays fixed. A start of 9 would pass the end at 7 and stops
    // at 6.9, and an end of 1 would pass the start at 3 and stops at 3.1; -2 and 50 are held to
    // the file's 0 and 20.
    EXPECT_EQ(m.withStart(9), (TimeRange{6.9, 7}));
    EXPECT_EQ(m.withStart(-2), (TimeRange{0, 7}));
    EXPECT_EQ(m.withEnd(1), (TimeRange{3, 3.1}));
    EXPECT_EQ(m.withEnd(50), (TimeRange{3, 20}));
    EXPECT_EQ(m.wholeFile(), (TimeRange{0, 20}));
    // One step per 0.1 s, kept between 1 and 1000: 180 s would need 1800 and is capped, 0.01 s
    // still gets one step, and 12.34 s gives 123.
    EXPECT_EQ(MusicPlacement::sliderSteps(180), 1000);
    EXPECT_EQ(MusicPlacement::sliderSteps(0.01), 1);
    EXPECT_EQ(MusicPlacement::sliderSteps(12.34), 123);
}

// The audio panel's placement controls write the draft's music settings.
TEST_F(ToolPanels, AudioPlacementControlsWriteTheDraft) {
    QWidget* panel = openPanel(QStringLiteral("audio"));
    ASSERT_TRUE(session.drafts().audio.has_value());
    // Gives the draft a known 20 s file with a 4 s fragment, so the values the buttons should
    // write can be worked out.
    session.editAudioSettings([](EditorAudioState& a) {
        a.musicDurationSeconds = 20;
        a.musicTrimRange = {3, 7};
    });
    press(panel, "Posición y recorte");
    EXPECT_EQ(static_cast<DesktopAudioToolPanel*>(panel)->openSection(), "placement");
    press(panel, "Al final");
    // The fragment from 3 to 7 s lasts 4 s, which ends with the 10 s video when it starts at 6 s.
    EXPECT_DOUBLE_EQ(session.drafts().audio->settings.musicOffsetSeconds, 6);
    press(panel, "Usar audio completo");
    EXPECT_EQ(session.drafts().audio->settings.musicTrimRange, (TimeRange{0, 20}));
    // Pressing the header of the open section closes it, which leaves the section name empty.
    press(panel, "Posición y recorte");  // the open section closes again
    EXPECT_EQ(static_cast<DesktopAudioToolPanel*>(panel)->openSection(), "");
    // The project still holds the range it had after SetUp, which sets just the music file.
    // Neither the buttons nor the direct edit of the settings may reach it before Apply.
    EXPECT_TRUE(session.project().audio.musicTrimRange == (TimeRange{0, 30})) << "only the draft changed";
    delete panel;
}

}  // namespace
}  // namespace vorela
