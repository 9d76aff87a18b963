/*
 * Builds the project that the video shots picture by driving a real editor session. Making a
 * screen first tries to put a libmpv player factory into the services. Loading a project then
 * generates the media files, or reuses them, and hands them to the session one at a time. Those
 * loads are asynchronous, so each is followed by a wait that spins the event loop; a failed
 * generation or a wait past its limit throws.
 */
#include "video_editor_fixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <stdexcept>

#include "core/platform/impl/mpv_players.h"
#include "core/platform/services.h"
#include "core/platform/video_player.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/screens/video_editor_screen.h"
#include "modules/video_editor/session/editor_session.h"
#include "support/media_fixtures.h"

namespace vorela::screenshots {
namespace {

// A file already at the path is reused without running make, so a changed recipe has no effect
// until the old file is gone or the name changes.
QString makeOnce(const QString& name, const std::function<bool(const QString&)>& make) {
    const QString path = QDir(services().folders->temporaryDir()).filePath(name);
    if (!QFileInfo(path).isFile() && !make(path))
        throw std::runtime_error("video shot: could not generate " + name.toStdString());
    return path;
}

// The real players show real frames; the fakes stay when libmpv cannot be
// opened here.
void useRealPlayersWhenPossible() {
    static bool tried = false;
    if (tried) return;
    // Set before the attempt, so a failed probe is not repeated for later screens.
    tried = true;
    const auto factory = [] {
        MpvVideoOptions options;
        options.audioOutput = "null";
        return makeMpvVideoPlayer(options);
    };
    // One player is made just to see whether libmpv opens; the copy below then swaps the factory
    // and keeps the other services as they were.
    if (!factory()) return;
    Services s = services();
    s.makeVideoPlayer = factory;
    registerServices(s);
}

}  // namespace

void waitForVideoShot(const std::function<bool()>& done, const char* what) {
    QDeadlineTimer limit(120000);
    while (!done()) {
        if (limit.hasExpired()) throw std::runtime_error(std::string("video shot: ") + what + " never happened");
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
}

const VideoFixtureMedia& videoFixtureMedia() {
    // If a recipe throws, the static stays uninitialised and the next call tries again, skipping
    // the files that already exist.
    static const VideoFixtureMedia media = [] {
        VideoFixtureMedia m;
        m.mainVideo = makeOnce(QStringLiteral("fixture_main.mp4"),
                               [](const QString& p) { return test::makeTestClip(p, 1280, 720, 12); });
        m.overlayVideo = makeOnce(QStringLiteral("fixture_overlay.mp4"), [](const QString& p) {
            return test::runFfmpeg({"-f", "lavfi", "-i", "smptebars=size=640x360:rate=30", "-f", "lavfi", "-i",
                                    "sine=frequency=660", "-t", "5", "-c:v", "libx264", "-preset", "ultrafast",
                                    "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", p});
        });
        m.music = makeOnce(QStringLiteral("fixture_music.mp3"), [](const QString& p) { return test::makeTone(p, 20); });
        return m;
    }();
    return media;
}

Screen* makeVideoEditorScreen() {
    useRealPlayersWhenPossible();
    VideoEditorScreen::Options options;
    options.offerRecovery = false;
    options.recoveryRoot = QDir(services().folders->temporaryDir()).filePath(QStringLiteral("shots-recovery"));
    return new VideoEditorScreen(options);
}

// Valid only for a screen that is a VideoEditorScreen, since the cast is not checked.
VideoEditorScreen& videoEditor(Screen& screen) { return static_cast<VideoEditorScreen&>(screen); }

void loadFixtureProject(VideoEditorScreen& screen) {
    const VideoFixtureMedia& media = videoFixtureMedia();
    EditorSession& session = *screen.session();
    auto loading = session.loadVideo(media.mainVideo);
    waitForVideoShot([&] { return loading.isReady(); }, "the main video loading");
    waitForVideoShot([&] { return session.mainPlayer() && session.mainPlayer()->isInitialized(); }, "the main player");
    const QString loadedStatus = session.state().ui.status;  // what the user sees after loading
    // The overlay goes in at the playhead, so this has to come before adding it.
    session.setPlayhead(3.0);
    auto adding = session.addSecondaryVideoFile(media.overlayVideo, true);
    waitForVideoShot([&] { return adding.isReady(); }, "the overlay");
    auto music = session.setMusicFile(media.music);
    waitForVideoShot([&] { return music.isReady(); }, "the music");
    if (session.drafts().audio) session.applyAudioAndClose();  // the music belongs to the project
    // The 5 s overlay put in at 3 s runs to 8 s, so it is under the playhead at 4 s.
    session.setPlayhead(4.0);
    session.selectClip(timeline_ids::kMainVideoClip, timeline_ids::kMainVideoTrack);
    waitForVideoShot([&] {
        const EditorState& s = session.state();
        return !s.media.timelineThumbnailsLoading && !s.media.originalAudioWaveformLoading && !s.ui.busy;
    }, "the filmstrip and the waveform");
    // The steps above may have replaced the status, so the one from the main load is put back
    // last.
    session.setStatus(loadedStatus);
}

}  // namespace vorela::screenshots
