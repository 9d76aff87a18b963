#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QFileInfo>
#include <QTemporaryDir>

#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/services/media_fixtures.h"
#include "modules/video_editor/session/editor_session.h"
#include "support/fakes/fake_services.h"
#include "support/fixture_files.h"
#include "support/media_fixtures.h"

namespace vorela {
namespace {

using namespace vorela::timeline_ids;

test::FakeVideoPlayer* fake(VideoPlayer* player) { return static_cast<test::FakeVideoPlayer*>(player); }

// After the automatic face censor (real FFmpeg and YuNet) the preview plays
// the censored copy of the clip's part, placed by where that part starts in
// the file; the pieces of a later split share it; a piece that loses the
// censor plays the uncensored video again.
TEST(PlaybackCensorPreview, TheCensoredClipPlaysItsCensoredCopy) {
    QTemporaryDir dir;
    const QString video = dir.filePath("rostro.mp4");
    QString log;
    ASSERT_TRUE(test::makeMovingFaceVideo(video, test::fixturePath("photos/face_astronaut.png"), 4, 640, 360, 256, &log))
        << qPrintable(log);
    test::ScopedFakeServices fakes;
    fakes.video->durationMs = 4000;
    EditorSession session;
    PlaybackController playback(session);
    ASSERT_TRUE(QCoro::waitFor(session.loadVideo(video)));
    VideoPlayer* mainPlayer = session.mainPlayer();

    // The clip shows 1 s .. 3 s of its file, censored.
    const TimelineClip clip = *session.timelineClipById(kMainVideoClip);
    ASSERT_TRUE(session.updateClip(clip.copyWith({.durationSeconds = 2.0, .trimStartSeconds = 1.0, .trimEndSeconds = 3.0}),
                                   kMainVideoTrack));
    playback.previewAt(0.5);
    ASSERT_EQ(playback.activeSequenceController(), mainPlayer);
    EXPECT_EQ(mainPlayer->positionMs(), 1500);
    session.selectClip(kMainVideoClip, kMainVideoTrack);
    session.openCensorMenu();
    session.toggleAutoCensorDraft();
    QCoro::waitFor(session.applyManualCensorVideo());
    const QString copy = session.censoredPreviews().value(kMainVideoClip);
    ASSERT_TRUE(QFileInfo(copy).isFile());

    ASSERT_TRUE(test::waitUntil([&] { return playback.censoredCopyPlayedFor(kMainVideoClip) == copy; }, 10'000));
    auto* own = fake(playback.playerForClip(kMainVideoClip));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->openedPath, copy);
    EXPECT_EQ(playback.activeSequenceController(), own);
    EXPECT_EQ(own->positionMs(), 500) << "the copy starts where the clip's part does";
    playback.previewAt(1.25);
    EXPECT_EQ(own->positionMs(), 1250);

    // Split at 1 s: the second piece plays the same copy from its middle.
    session.setPlayhead(1.0);
    session.splitDesktopSelectedClip();
    const QList<TimelineClip> pieces = session.project().timeline.trackById(kMainVideoTrack)->orderedClips();
    ASSERT_EQ(pieces.size(), 2);
    const QString secondId = pieces.at(1).id();
    ASSERT_TRUE(test::waitUntil([&] { return playback.censoredCopyPlayedFor(secondId) == copy; }, 10'000));
    playback.previewAt(1.5);
    VideoPlayer* secondPlayer = playback.playerForClip(secondId);
    EXPECT_EQ(playback.activeSequenceController(), secondPlayer);
    EXPECT_EQ(secondPlayer->positionMs(), 1500);

    // The first piece without the censor: the uncensored video again.
    ASSERT_TRUE(session.updateClip(pieces.at(0).copyWith({.autoFaceCensorEnabled = false}), kMainVideoTrack));
    ASSERT_TRUE(test::waitUntil([&] { return playback.playerForClip(pieces.at(0).id()) == nullptr; }, 10'000));
    playback.previewAt(0.5);
    EXPECT_EQ(playback.activeSequenceController(), mainPlayer);
    EXPECT_EQ(mainPlayer->positionMs(), 1500);
    EXPECT_EQ(playback.censoredCopyPlayedFor(secondId), copy);
}

}  // namespace
}  // namespace vorela
