/*
 * Takes one clip through an apply-and-undo round trip and checks at both ends which player leads
 * the sequence. The session owns the rendering and announces its result in effectPreviewFiles(),
 * keyed by clip id, while the playback controller answers which player shows the clip. Each half
 * therefore waits on that map before it asks the controller about players.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QFileInfo>
#include <QTemporaryDir>

#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/session/editor_session.h"
#include "support/fakes/fake_services.h"
#include "support/media_fixtures.h"

namespace vorela {
namespace {

using namespace vorela::timeline_ids;

// Effects applied to the main clip make the preview play a rendered copy
// (real FFmpeg) on the clip's own player; taking them off goes back to the
// main player and deletes the copy.
TEST(PlaybackEffectPreview, TheMainClipPlaysItsEffectsAndGoesBackWithoutThem) {
    QTemporaryDir dir;
    const QString video = dir.filePath("voz.mp4");
    ASSERT_TRUE(test::makeTestClip(video, 160, 90, 2.0));
    test::ScopedFakeServices fakes;
    EditorSession session;
    PlaybackController playback(session);
    ASSERT_TRUE(QCoro::waitFor(session.loadVideo(video)));
    playback.previewAt(0.5);
    // Kept so the later checks compare player identity: first that another player has taken over,
    // then that this same one leads again.
    VideoPlayer* mainPlayer = session.mainPlayer();
    ASSERT_EQ(playback.activeSequenceController(), mainPlayer);

    const TimelineClip clip = *session.timelineClipById(kMainVideoClip);
    ASSERT_TRUE(session.updateClip(clip.copyWith({.audioEffects = QStringList{"robot"}}), kMainVideoTrack));
    ASSERT_TRUE(test::waitUntil([&] { return session.effectPreviewFiles().contains(kMainVideoClip); }, 60'000));
    // Copied out now because undo drops the map entry, and the path is still needed to check that
    // the file is gone.
    const QString preview = session.effectPreviewFiles().value(kMainVideoClip);
    EXPECT_TRUE(QFileInfo(preview).isFile());
    EXPECT_TRUE(preview.endsWith(".mp4"));
    auto* own = static_cast<test::FakeVideoPlayer*>(playback.playerForClip(kMainVideoClip));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->openedPath, preview);
    // The clip starts at 0 with nothing trimmed, so the playhead at 0.5 s is 500 ms into the copy.
    EXPECT_EQ(own->positionMs(), 500) << "placed at the playhead";
    EXPECT_EQ(playback.activeSequenceController(), own);
    EXPECT_FALSE(session.state().ui.busy);
    EXPECT_EQ(session.state().ui.status, QStringLiteral("Efecto visible y guardado en voz.mp4."));

    session.undoTimelineEdit();
    ASSERT_TRUE(test::waitUntil([&] { return !session.effectPreviewFiles().contains(kMainVideoClip); }, 10'000));
    EXPECT_FALSE(QFileInfo::exists(preview));
    EXPECT_EQ(playback.playerForClip(kMainVideoClip), nullptr);
    EXPECT_EQ(playback.activeSequenceController(), mainPlayer);
}

}  // namespace
}  // namespace vorela
