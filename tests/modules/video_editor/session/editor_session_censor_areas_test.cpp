// Hand-drawn censor areas keep covering what they covered when the canvas
// format, the clip's rotation or its mirroring change afterwards: on the
// preview and in a real export.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <qcoro/qcorotask.h>

#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/services/export_flow.h"
#include "modules/video_editor/services/export_test_support.h"
#include "modules/video_editor/session/editor_session.h"
#include "support/fakes/fake_services.h"

namespace vorela {
namespace {

using namespace timeline_ids;

const VideoEditorFfmpegService kFfmpeg;

// Share of 12 × 12 windows of the region whose luma spans more than 100:
// about 1 on the fine checkerboard, about 0 where it is pixelated.
double busyShare(const QImage& frame, const QRect& region) {
    int busy = 0;
    int windows = 0;
    for (int y = region.top(); y + 12 <= region.bottom(); y += 12) {
        for (int x = region.left(); x + 12 <= region.right(); x += 12, ++windows) {
            int low = 255, high = 0;
            for (int j = 0; j < 12; ++j) {
                for (int i = 0; i < 12; ++i) {
                    const int luma = qGray(frame.pixel(x + i, y + j));
                    low = std::min(low, luma);
                    high = std::max(high, luma);
                }
            }
            if (high - low > 100) ++busy;
        }
    }
    return windows ? double(busy) / windows : 0.0;
}

class EditorSessionCensorAreas : public ::testing::Test {
protected:
    test::ScopedFakeServices fakes;  // the main player reports a 16:9 picture, like the file
    QTemporaryDir dir;
    QString source;
    EditorSession session;

    void SetUp() override {
        // One second of a 1-pixel grey checkerboard, 320×180, stored losslessly
        // so that any pixelation shows.
        source = dir.filePath(QStringLiteral("tablero.mp4"));
        QString log;
        ASSERT_TRUE(test::runFfmpegDirectly(
            {"-f", "lavfi", "-i", "nullsrc=s=320x180:r=30:d=1,geq=lum='if(mod(X+Y,2),235,16)':cb=128:cr=128", "-c:v",
             "libx264", "-preset", "ultrafast", "-qp", "0", "-pix_fmt", "yuv420p", source},
            &log))
            << qPrintable(log);
        EditorProject p;
        p.video.sourceVideo = source;
        p.video.durationSeconds = 1;
        p.timeline.trimRange = {0, 1};
        session.replaceProject(p);
        session.selectClip(kMainVideoClip, kMainVideoTrack);
    }

    // Draws one area on a 640×360 preview over the picture's (0.25, 0.25) ..
    // (0.5, 0.75) and applies it.
    void drawAndApply() {
        const QRectF preview(0, 0, 640, 360);
        session.openCensorMenu();
        session.enableManualCensor();
        session.startManualCensorDraw({160, 90}, preview);
        session.updateManualCensorDraw({320, 270}, preview);
        session.endManualCensorDraw();
        QCoro::waitFor(session.applyManualCensorVideo());
        ASSERT_EQ(mainClip().censorAreas().size(), 1);
    }

    TimelineClip mainClip() const { return session.project().timeline.trackById(kMainVideoTrack)->clips().first(); }

    QImage exportedFrame(const QString& name) {
        ExportSettings settings;
        settings.loadedVideoSeconds = 1;
        settings.sourceAspectRatio = 16.0 / 9;
        ExportEnvironment env;
        env.ffmpeg = &kFfmpeg;
        env.saveTo = dir.filePath(name + QStringLiteral(".mp4"));
        const ExportOutcome outcome = QCoro::waitFor(exportProject(session.project(), settings, env));
        if (!outcome.succeeded()) {
            ADD_FAILURE() << outcome.message.toStdString();
            return {};
        }
        return test::frameAt(*outcome.outputVideo, 0.5, dir.filePath(name + QStringLiteral(".png")));
    }
};

TEST_F(EditorSessionCensorAreas, AreasFollowThePictureThroughFormatAndTransformChanges) {
    struct Case {
        const char* name;
        std::function<void(EditorSession&)> change;
        QRectF onPreview;  // where the area shows on the 640×360 preview
        QSize canvas;      // of the HD export
        QRect pixelated;   // inside the area's new place, outside its old one
        QRect detailed;    // outside the area (for the turn: its old place)
    };
    const Case cases[] = {
        {"as drawn", [](EditorSession&) {}, {160, 90, 160, 180}, {1280, 720}, {340, 200, 280, 320}, {700, 200, 500, 320}},
        {"turned 180°", [](EditorSession& s) { s.rotate180(); }, {320, 90, 160, 180}, {1280, 720},
         {670, 200, 260, 320}, {340, 200, 280, 320}},
        {"mirrored", [](EditorSession& s) { s.flipHorizontal(); }, {320, 90, 160, 180}, {1280, 720},
         {670, 200, 260, 320}, {340, 200, 280, 320}},
        // 9:16 fills the canvas with the picture's middle: the area now
        // reaches the canvas' left edge (x 0..360 of 720, y 320..960).
        {"format 9:16",
         [](EditorSession& s) {
             s.openSocialMenu();
             s.selectSocialFormat(SocialFormat::vertical916);
             s.applySocialFormat();
         },
         {}, {720, 1280}, {30, 360, 120, 540}, {400, 360, 300, 540}},
    };
    drawAndApply();
    const EditorProject drawn = session.project();
    for (const Case& c : cases) {
        session.replaceProject(drawn);
        session.selectClip(mainClip().id(), kMainVideoTrack);
        c.change(session);
        if (!c.onPreview.isEmpty()) {
            const QList<QPolygonF> shapes = session.censorAreasOnCanvas(mainClip(), QSizeF(640, 360));
            ASSERT_EQ(shapes.size(), 1) << c.name;
            const QRectF shown = shapes.first().boundingRect();
            EXPECT_NEAR(shown.left(), c.onPreview.left(), 0.01) << c.name;
            EXPECT_NEAR(shown.top(), c.onPreview.top(), 0.01) << c.name;
            EXPECT_NEAR(shown.width(), c.onPreview.width(), 0.01) << c.name;
            EXPECT_NEAR(shown.height(), c.onPreview.height(), 0.01) << c.name;
        }
        const QImage frame = exportedFrame(QString::fromUtf8(c.name).remove(u' ').remove(u':').remove(QChar(0xB0)));
        ASSERT_EQ(frame.size(), c.canvas) << c.name;
        EXPECT_LT(busyShare(frame, c.pixelated), 0.05) << c.name << ": the area no longer covers the picture there";
        EXPECT_GT(busyShare(frame, c.detailed), 0.9) << c.name << ": pixelated where nothing was drawn";
    }
}

TEST_F(EditorSessionCensorAreas, DrawingOnTheLetterboxOrOnATurnedClipStoresPictureFractions) {
    // The picture turned half a turn: a rectangle drawn on the preview's
    // right half covers the picture's left half.
    ASSERT_TRUE(session.updateClip(mainClip().copyWith({.rotation = 3.141592653589793}), kMainVideoTrack));
    const QRectF preview(20, 10, 640, 360);
    session.openCensorMenu();
    session.enableManualCensor();
    session.startManualCensorDraw({20 + 480, 10 + 90}, preview);
    session.updateManualCensorDraw({20 + 640, 10 + 270}, preview);
    session.endManualCensorDraw();
    ASSERT_EQ(session.drafts().censor->manualCensorAreas.size(), 1);
    const FractionRect r = session.drafts().censor->manualCensorAreas.first().rect();
    EXPECT_NEAR(r.left, 0.0, 1e-9);
    EXPECT_NEAR(r.right, 0.25, 1e-9);
    EXPECT_NEAR(r.top, 0.25, 1e-9);
    EXPECT_NEAR(r.bottom, 0.75, 1e-9);
    session.closeCensorMenu();

    // A square canvas letterboxes the 16:9 picture (bars above and below):
    // a drag over a bar only covers the picture's part of it, and a drag
    // wholly on a bar adds nothing.
    ASSERT_TRUE(session.updateClip(mainClip().copyWith({.rotation = 0.0}), kMainVideoTrack));
    const QRectF square(0, 0, 360, 360);  // picture rows 78.75 .. 281.25
    session.openCensorMenu();
    session.enableManualCensor();
    session.startManualCensorDraw({0, 10}, square);
    session.updateManualCensorDraw({90, 70}, square);
    session.endManualCensorDraw();
    EXPECT_TRUE(session.drafts().censor->manualCensorAreas.isEmpty());
    session.startManualCensorDraw({0, 0}, square);
    session.updateManualCensorDraw({180, 180}, square);
    session.endManualCensorDraw();
    ASSERT_EQ(session.drafts().censor->manualCensorAreas.size(), 1);
    const FractionRect half = session.drafts().censor->manualCensorAreas.first().rect();
    EXPECT_NEAR(half.left, 0.0, 1e-9);
    EXPECT_NEAR(half.top, 0.0, 1e-9);
    EXPECT_NEAR(half.right, 0.5, 1e-9);
    EXPECT_NEAR(half.bottom, 0.5, 1e-9);
}

// The panel's Apply goes to the clip it was opened on, even when another
// clip was selected meanwhile.
TEST_F(EditorSessionCensorAreas, ApplyGoesToTheClipThePanelWasOpenedOn) {
    ASSERT_TRUE(session.splitClip(kMainVideoClip, kMainVideoTrack, 0.5));
    const QList<TimelineClip> pieces = session.project().timeline.trackById(kMainVideoTrack)->orderedClips();
    ASSERT_EQ(pieces.size(), 2);
    session.selectClip(pieces[0].id(), kMainVideoTrack);
    session.openCensorMenu();
    session.enableManualCensor();
    session.startManualCensorDraw({10, 10}, QRectF(0, 0, 640, 360));
    session.updateManualCensorDraw({200, 200}, QRectF(0, 0, 640, 360));
    session.endManualCensorDraw();
    session.selectClip(pieces[1].id(), kMainVideoTrack);
    QCoro::waitFor(session.applyManualCensorVideo());
    const QList<TimelineClip> after = session.project().timeline.trackById(kMainVideoTrack)->orderedClips();
    EXPECT_EQ(after[0].censorAreas().size(), 1);
    EXPECT_TRUE(after[1].censorAreas().isEmpty());
    EXPECT_EQ(session.state().ui.selectedTool, "trim");

    session.selectClip(pieces[0].id(), kMainVideoTrack);
    session.openAudioMenu();
    session.toggleAudioEffect(QStringLiteral("robot"));
    session.selectClip(pieces[1].id(), kMainVideoTrack);
    session.applyAudioAndClose();
    const QList<TimelineClip> sounded = session.project().timeline.trackById(kMainVideoTrack)->orderedClips();
    EXPECT_EQ(sounded[0].audioEffects(), QStringList{"robot"});
    EXPECT_TRUE(sounded[1].audioEffects().isEmpty());
}

}  // namespace
}  // namespace vorela
