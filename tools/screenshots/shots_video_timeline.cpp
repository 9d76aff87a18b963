// The video editor's timeline region on a loaded project (a generated 12 s
// video cut in two, an overlay layer and music, with their filmstrips and
// the waveform): the overview with the detailed editor open, a trim in
// progress, a clip being moved with its snap guide, and the region before
// any video is loaded.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/platform/video_player.h"
#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/controllers/timeline_view_state.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/screens/video_editor_areas.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/timeline/premium_editor_timeline.h"
#include "modules/video_editor/widgets/timeline/timeline_thumbnail_cache.h"
#include "modules/video_editor/widgets/timeline/track_detail_editor.h"
#include "shot_registry.h"
#include "video_editor_fixture.h"
#include "support/media_fixtures.h"
#include "ui/navigation/screen.h"

namespace vorela::screenshots {
namespace {

using namespace timeline_ids;

template <class Done>
void waitFor(Done done, const char* what) {
    QDeadlineTimer limit(120000);
    while (!done()) {
        if (limit.hasExpired()) throw std::runtime_error(std::string("timeline shot: ") + what + " never happened");
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
}

// Generated media, made once per run.
struct TimelineMedia {
    QTemporaryDir dir;
    QString video = dir.filePath(QStringLiteral("viaje_playa.mp4"));
    QString layer = dir.filePath(QStringLiteral("reaccion.mp4"));
    QString music = dir.filePath(QStringLiteral("tema_verano.mp3"));
    TimelineMedia() {
        if (!test::makeTestClip(video, 640, 360, 12) || !test::makeTestClip(layer, 480, 270, 4) ||
            !test::makeTone(music, 20)) {
            throw std::runtime_error("timeline shot: FFmpeg could not make the media");
        }
    }
};

const TimelineMedia& media() {
    static const TimelineMedia made;
    return made;
}

// The timeline region alone on the editor's dark background, over its own
// session and playback.
class TimelineShotScreen : public Screen {
public:
    TimelineShotScreen() : playback_(session_) {
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("background: #07071A;"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->addWidget(createTimelineArea({session_, playback_}, this));
    }
    EditorSession& session() { return session_; }
    PremiumEditorTimeline* timeline() { return findChild<PremiumEditorTimeline*>(); }

private:
    EditorSession session_;
    PlaybackController playback_;
};

TimelineShotScreen& shotScreen(Screen& s) { return static_cast<TimelineShotScreen&>(s); }

void loadProject(Screen& s) {
    EditorSession& session = shotScreen(s).session();
    {
        auto loading = session.loadVideo(media().video);
        waitFor([&] { return session.mainPlayer() && session.mainPlayer()->isInitialized(); }, "the video loading");
    }
    {
        auto adding = session.addSecondaryVideoFile(media().layer, true);
        waitFor([&] { return !session.state().ui.busy; }, "the overlay");
    }
    {
        auto music = session.setMusicFile(media().music);
        waitFor([&] { return session.project().audio.musicFile.has_value() && !session.state().ui.busy; },
                "the music");
    }
    session.editAudioSettings([](EditorAudioState& a) { a.musicOffsetSeconds = 3; });
    session.splitClip(kMainVideoClip, kMainVideoTrack, 5);
    session.setPlayhead(6.5);
    waitFor([&] { return !session.state().media.timelineThumbnails.isEmpty() &&
                         !session.state().media.timelineThumbnailsLoading &&
                         !session.state().media.originalAudioWaveformLoading; },
            "the filmstrip and the waveform");
    PremiumEditorTimeline* timeline = shotScreen(s).timeline();
    if (!timeline) throw std::runtime_error("timeline shot: no timeline");
    timeline->setDetailExpanded(true);
    const auto main = session.project().timeline.trackById(kMainVideoTrack)->orderedClips();
    timeline->viewState().selectTrack(kMainVideoTrack, main.last().id());
    waitFor([&] { return !session.secondaryThumbnails().isEmpty(); }, "the overlay filmstrip");
    QApplication::processEvents();
    // Paint once so every frame is asked for, then wait for them.
    timeline->grab();
    timeline->thumbnails().waitForPending();
}

void trimming(Screen& s) {
    loadProject(s);
    TimelineViewState& view = shotScreen(s).timeline()->viewState();
    const auto clip = view.mainTrimClip();
    view.startTrim(kMainVideoTrack, clip->id(), timeline_trim::Handle::end);
    view.updateTrim(-60, 120);
}

void moving(Screen& s) {
    loadProject(s);
    TimelineViewState& view = shotScreen(s).timeline()->viewState();
    const auto music = view.track(kMusicTrack)->clips().first();
    view.startClipMove(kMusicTrack, music.id());
    view.updateClipMove(3.4 * view.pixelsPerSecond());  // its start near the playhead: it snaps there
}

// The whole editor on the shared fixture project, its timeline with the
// detailed editor open and the main clip's handles showing.
void editorWithDetail(Screen& s) {
    loadFixtureProject(videoEditor(s));
    auto* timeline = s.findChild<PremiumEditorTimeline*>();
    if (!timeline) throw std::runtime_error("timeline shot: the editor shows no timeline");
    timeline->setDetailExpanded(true);
    timeline->viewState().selectTrack(kMainVideoTrack, kMainVideoClip);
    QApplication::processEvents();
    timeline->grab();
    timeline->thumbnails().waitForPending();
}

std::vector<Shot> timelineShots() {
    const auto make = [] { return static_cast<Screen*>(new TimelineShotScreen); };
    return {
        {QStringLiteral("video-timeline-empty"), make},
        {QStringLiteral("video-timeline"), make, loadProject},
        {QStringLiteral("video-timeline-trim"), make, trimming},
        {QStringLiteral("video-timeline-move"), make, moving},
        {QStringLiteral("video-timeline-editor"), makeVideoEditorScreen, editorWithDetail, 900},
    };
}

const ShotRegistration registration("video-timeline", timelineShots);

}  // namespace
}  // namespace vorela::screenshots
