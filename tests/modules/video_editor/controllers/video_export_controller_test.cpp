/*
 * Follows the background reading of media that VideoExportController does for an EditorSession.
 * The test makes real clips with ffmpeg, puts two of them into the session by replacing the
 * project, waits for the reading job, and then adds a third through an edit. What was read is
 * looked up by file path in mediaProbes(). The work runs asynchronously, so each step waits for
 * its result before checking it.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "media/jobs/job.h"
#include "media/media_probe_batch.h"
#include "modules/video_editor/controllers/video_export_controller.h"
#include "modules/video_editor/services/export_test_support.h"
#include "modules/video_editor/session/editor_session.h"
#include "support/media_fixtures.h"

namespace vorela {
namespace {

using test::mediaClip;

// Media entering the project is read for the export in the background, so
// an export finds it known: an opened project's files, then a clip added
// later (only that file is read again).
TEST(VideoExportControllerMedia, ReadsTheProjectsFilesAheadOfTheExport) {
    QTemporaryDir dir;
    const QString first = dir.filePath("uno.mp4");
    const QString second = dir.filePath("dos sin sonido.mp4");
    const QString later = dir.filePath("después.mp4");
    ASSERT_TRUE(test::makeTestClip(first, 160, 90, 0.5));
    // Only a generated picture goes in, with no audio input, so this file must be reported without
    // sound. Its 96x128 size also tells it apart from the others.
    ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i", "testsrc=size=96x128:rate=30", "-t", "0.4", "-c:v", "libx264",
                                 "-preset", "ultrafast", "-pix_fmt", "yuv420p", second}));
    ASSERT_TRUE(test::makeTestClip(later, 160, 90, 0.5));

    EditorSession session;
    // The controller refers to the session, so it is declared after it and destroyed first.
    VideoExportController exporter(session);
    EditorProject project;
    project.timeline.tracks = {
        TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, "VIDEO",
                      {mediaClip("m1", TimelineClipType::video, first, 0, 0.5, 0.5),
                       mediaClip("m2", TimelineClipType::video, second, 0.5, 0.4, 0.4)})};
    session.replaceProject(project);
    ASSERT_TRUE(test::waitUntil([&] { return exporter.mediaProbing() != nullptr; }, 2000));
    // Holding the shared pointer keeps the job alive for the checks below, whatever the controller
    // does with its own.
    const std::shared_ptr<Job> opened = exporter.mediaProbing();
    EXPECT_EQ(opened->title(), "Leyendo medios");
    ASSERT_TRUE(test::waitUntil([&] { return opened->hasEnded(); }, 30000));
    const auto known = exporter.mediaProbes().find(first);
    ASSERT_TRUE(known.has_value());
    EXPECT_TRUE(known->hasAudio);
    ASSERT_TRUE(exporter.mediaProbes().find(second).has_value());
    EXPECT_FALSE(exporter.mediaProbes().find(second)->hasAudio);
    EXPECT_EQ(exporter.mediaProbes().find(second)->picture->codedSize, QSize(96, 128));

    session.perform([&](EditorProject& p) {
        p.timeline.tracks.append(TimelineTrack("video-overlay-1", TimelineTrackType::video, "CAPA 1",
                                               {mediaClip("o1", TimelineClipType::video, later, 0, 0.5, 0.5)}));
    });
    // Waits for the entry itself, so the test need not catch the second job while it runs.
    ASSERT_TRUE(test::waitUntil([&] { return exporter.mediaProbes().find(later).has_value(); }, 30000));
    // The two earlier entries must still be there beside the new one.
    EXPECT_EQ(exporter.mediaProbes().size(), 3);
}

}  // namespace
}  // namespace vorela
