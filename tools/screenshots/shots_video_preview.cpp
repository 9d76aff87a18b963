// The video editor's preview on the loaded fixture project: paused with the
// overlay layer selected, with a hand-drawn censor area while the censor
// panel draws, and the fullscreen page.
#include <QApplication>

#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/screens/video_editor_screen.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/preview/video_preview.h"
#include "shot_registry.h"
#include "video_editor_fixture.h"
#include "ui/navigation/screen.h"

namespace vorela::screenshots {
namespace {

// Finds the widget afresh on each call, so no pointer is kept across layout changes, and throws
// when the screen has none.
VideoPreview& preview(Screen& screen) {
    auto* found = static_cast<QWidget&>(screen).findChild<VideoPreview*>();
    if (!found) throw std::runtime_error("preview shot: no preview on the screen");
    return *found;
}

// The overlay (from 3 s) on screen, selected.
void showOverlay(Screen& screen) {
    VideoEditorScreen& editor = videoEditor(screen);
    loadFixtureProject(editor);
    // Second 4 lies past the overlay's start at 3, so the overlay belongs to the frame shown.
    editor.playback()->previewAt(4.0);
    for (const TimelineTrack& track : editor.session()->project().timeline.tracks) {
        // Skips non-video tracks, the main track and empty tracks. There is no break, so with
        // several overlay tracks the last one's first clip ends up selected.
        if (!track.isVideo() || track.id() == timeline_ids::kMainVideoTrack || track.clips().isEmpty()) continue;
        editor.session()->selectClip(track.clips().first().id(), track.id());
    }
    // The layers can arrive after the seek, so the preview is polled until it has at least one.
    waitForVideoShot([&] { return !preview(screen).composition().layers().isEmpty(); }, "the overlay layer");
}

std::vector<Shot> previewShots() {
    return {
        {QStringLiteral("video-preview-overlay"), makeVideoEditorScreen, showOverlay, 900},
        {QStringLiteral("video-preview-censor-drawing"), makeVideoEditorScreen,
         [](Screen& s) {
             showOverlay(s);
             EditorSession& session = *videoEditor(s).session();
             // showOverlay() left the overlay clip selected; the main clip is selected before the
             // censor menu opens so that the area is drawn with that clip current.
             session.selectClip(timeline_ids::kMainVideoClip, timeline_ids::kMainVideoTrack);
             session.openCensorMenu();
             session.enableManualCensor();
             const QRectF r = preview(s).videoRect();
             // Points are offset from the video's top left, since the picture need not start at
             // the widget's corner. In an 800 × 450 rectangle at the origin the drag goes from
             // (80, 67.5) to (280, 225).
             session.startManualCensorDraw(r.topLeft() + QPointF(r.width() * 0.1, r.height() * 0.15), r);
             session.updateManualCensorDraw(r.topLeft() + QPointF(r.width() * 0.35, r.height() * 0.5), r);
             session.endManualCensorDraw();
         },
         900},
        {QStringLiteral("video-preview-fullscreen"), makeVideoEditorScreen,
         [](Screen& s) {
             showOverlay(s);
             // Opened last, once the overlay layer is in the composition.
             preview(s).openFullscreen();
         },
         900},
    };
}

const ShotRegistration registration("video-preview", previewShots);

}  // namespace
}  // namespace vorela::screenshots
