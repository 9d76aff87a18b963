// Watermarks are read from the list they are written to: a clip's panel
// edits the clip's own marks, the project's panel the project's, so no mark
// is ever drawn twice.

#include <gtest/gtest.h>

#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/session/editor_session.h"
#include "support/fakes/fake_services.h"

namespace vorela {
namespace {

using namespace timeline_ids;

QStringList texts(const QList<VideoWatermarkElement>& marks) {
    QStringList out;
    for (const VideoWatermarkElement& mark : marks) out << mark.text();
    return out;
}

TEST(EditorSessionWatermarks, EachListIsReadWhereItIsWrittenAndDrawnOnce) {
    test::ScopedFakeServices fakes;
    EditorSession session;
    EditorProject p;
    p.video.sourceVideo = QStringLiteral("/videos/viaje.mp4");
    p.video.durationSeconds = 10;
    p.timeline.trimRange = {0, 10};
    p.watermark.videoWatermarks = {VideoWatermarkElement::newElement(0)};  // "VORELA" over the whole video
    session.replaceProject(p);

    // With the main clip selected the panel edits the clip's own (empty) list.
    session.selectClip(kMainVideoClip, kMainVideoTrack);
    session.openWatermarkMenu();
    ASSERT_TRUE(session.drafts().watermark.has_value());
    EXPECT_TRUE(session.drafts().watermark->elements.isEmpty());
    session.addVideoWatermark();
    session.setWatermarkText(QStringLiteral("@ana"));
    const TimelineClip drafted = *session.timelineClipById(kMainVideoClip);
    EXPECT_EQ(texts(session.previewClipWatermarks(drafted)), QStringList{"@ana"});
    EXPECT_EQ(texts(session.previewProjectWatermarks()), QStringList{"VORELA"});
    session.finishWatermarkEditing();

    const TimelineClip clip = *session.timelineClipById(kMainVideoClip);
    EXPECT_EQ(texts(clip.watermarks()), QStringList{"@ana"});
    EXPECT_EQ(texts(session.project().watermark.videoWatermarks), QStringList{"VORELA"});
    // What the export draws: every text once.
    const EditorRenderPlan plan = EditorRenderEngine::plan(session.project(), 10);
    QStringList drawn = texts(plan.projectWatermarks);
    for (const EditorRenderWatermarkLayer& layer : plan.watermarkLayers) drawn += texts(layer.watermarks);
    drawn.sort();
    EXPECT_EQ(drawn, (QStringList{"@ana", "VORELA"}));

    // Without a clip selected the panel edits the project's list.
    session.clearSelection();
    session.openWatermarkMenu();
    EXPECT_EQ(texts(session.drafts().watermark->elements), QStringList{"VORELA"});
    session.closeWatermarkMenu();
}

}  // namespace
}  // namespace vorela
