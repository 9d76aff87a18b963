// The video editor's tool panels on a loaded project, each open in both
// layouts: clip actions (compact: trim), rotation, canvas formats,
// watermarks with a mark being edited, audio with its placement and its
// effects open, and the censor menu with a hand-drawn area.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QRectF>

#include "modules/video_editor/screens/video_editor_screen.h"
#include "modules/video_editor/session/editor_session.h"
#include "shot_registry.h"
#include "video_editor_fixture.h"

namespace vorela::screenshots {
namespace {

constexpr int kDesktopFrom = VideoEditorScreen::kDesktopFromWidth;

// Loads the project, taps the tool and runs pending events once, so that queued layout work is
// done before a caller looks for controls in the panel. The returned session belongs to the editor
// and must not be used after the screen is gone.
EditorSession& openTool(Screen& s, const char* tool) {
    loadFixtureProject(videoEditor(s));
    videoEditor(s).handleToolTap(QString::fromLatin1(tool));
    QApplication::processEvents();
    return *videoEditor(s).session();
}

// Clicks the visible panel control with that text (section headers, chips)
// and lets a section's opening animation end.
void press(Screen& s, const QString& text) {
    // Takes the first button that is visible and enabled and whose text or accessible name equals
    // the label exactly. Labels are the Spanish interface texts, so a change of wording there has
    // to be repeated here. When nothing matches, the function returns without an error, unlike
    // clickChild().
    for (QAbstractButton* b : s.findChildren<QAbstractButton*>()) {
        if (b->isVisible() && b->isEnabled() && (b->text() == text || b->accessibleName() == text)) {
            b->click();
            QElapsedTimer opening;
            opening.start();
            // Keeps events flowing for 300 ms, because the opening animation advances only while
            // the event loop runs.
            while (opening.elapsed() < 300) {
                QApplication::processEvents(QEventLoop::AllEvents, 20);
                QThread::msleep(10);
            }
            // Leaves at once: the click may have changed the panel, and the list was collected
            // before it.
            return;
        }
    }
}

void watermark(Screen& s) {
    EditorSession& session = openTool(s, "watermark");
    // setWatermarkText() takes no mark, so each text is set right after its own add; adding both
    // marks first would lose that pairing.
    session.addVideoWatermark();
    session.setWatermarkText(QStringLiteral("@ana_streams"));
    session.addVideoWatermark();
    session.setWatermarkText(QStringLiteral("No compartir"));
}

void audioPlacement(Screen& s) {
    openTool(s, "audio");
    press(s, QStringLiteral("Posición y recorte"));
}

void audioEffects(Screen& s) {
    EditorSession& session = openTool(s, "audio");
    // These are toggles, so the result depends on the effects being off in the freshly loaded
    // project.
    session.toggleAudioEffect(QStringLiteral("echo"));
    session.toggleAudioEffect(QStringLiteral("robot"));
    session.toggleAudioEffect(QStringLiteral("fadeIn"));
    press(s, QStringLiteral("Efectos de voz"));
    press(s, QStringLiteral("Transiciones"));
    press(s, QStringLiteral("Ambiente"));
}

void censor(Screen& s) {
    EditorSession& session = openTool(s, "censor");
    session.enableManualCensor();
    // The drag is given against a nominal 640 × 360 rectangle, not the widget's real one. From
    // (380, 60) to (520, 200) it is 140 pixels square, covering about 59 % to 81 % of the width
    // and 17 % to 56 % of the height. Start, update and end follow the order of a real mouse drag.
    const QRectF preview(0, 0, 640, 360);
    session.startManualCensorDraw({380, 60}, preview);
    session.updateManualCensorDraw({520, 200}, preview);
    session.endManualCensorDraw();
}

void social(Screen& s) {
    EditorSession& session = openTool(s, "social");
    session.selectSocialFormat(SocialFormat::vertical916);
}

// The lambdas discard the session that openTool() returns, since opening the panel is all those
// shots need.
std::vector<Shot> panelShots() {
    return {
        {QStringLiteral("video-panel-edit"), makeVideoEditorScreen, [](Screen& s) { openTool(s, "trim"); }, kDesktopFrom},
        {QStringLiteral("video-panel-rotate"), makeVideoEditorScreen, [](Screen& s) { openTool(s, "rotate"); },
         kDesktopFrom},
        {QStringLiteral("video-panel-social"), makeVideoEditorScreen, social, kDesktopFrom},
        {QStringLiteral("video-panel-watermark"), makeVideoEditorScreen, watermark, kDesktopFrom},
        {QStringLiteral("video-panel-audio"), makeVideoEditorScreen, audioPlacement, kDesktopFrom},
        {QStringLiteral("video-panel-audio-effects"), makeVideoEditorScreen, audioEffects, kDesktopFrom},
        {QStringLiteral("video-panel-censor"), makeVideoEditorScreen, censor, kDesktopFrom},
    };
}

const ShotRegistration registration("video-panels", panelShots);

}  // namespace
}  // namespace vorela::screenshots
