// One user's way through the video editor, end to end, with the real
// FFmpeg, OpenCV and (where it runs) mpv: a generated video with a moving
// face is dropped on the editor, an overlay and music are added, the video
// is split and the overlay moved on the timeline, a watermark and the
// automatic face censor are applied, and the project is exported at HD.
// The MP4 is checked against what the session says (length, size, streams,
// the overlay where and when the session places it, the watermark, the face
// pixelated only in the censored piece). Then the project is saved, opened
// in a fresh editor and exported again: both files have the same length and
// the same pictures.

#include <gtest/gtest.h>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <opencv2/core.hpp>

#include "core/platform/impl/mpv_players.h"
#include "core/platform/services.h"
#include "core/platform/video_player.h"
#include "modules/video_editor/controllers/playback_controller.h"
#include "modules/video_editor/controllers/video_export_controller.h"
#include "modules/video_editor/models/timeline_ids.h"
#include "modules/video_editor/screens/video_editor_screen.h"
#include "modules/video_editor/services/clip_picture_geometry.h"
#include "modules/video_editor/services/editor_render_engine.h"
#include "modules/video_editor/services/export_test_support.h"
#include "modules/video_editor/services/video_face_detection.h"
#include "modules/video_editor/session/editor_project_document.h"
#include "modules/video_editor/session/editor_session.h"
#include "modules/video_editor/widgets/workspace/workspace_dialogs.h"
#include "support/fakes/fake_services.h"
#include "support/fixture_files.h"
#include "support/media_fixtures.h"
#include "support/navigation_driver.h"
#include "ui/navigation/navigator.h"
#include "vision/yunet_face_detector.h"

namespace vorela {
namespace {

using namespace vorela::timeline_ids;

constexpr double kSeconds = 4.0;
const QRgb kBackground = qRgb(0x40, 0x60, 0x7a);  // the generated video's plain picture
const QRgb kLayerColour = qRgb(0xe0, 0xd0, 0x20);  // the overlay clip's picture

// Runs the event loop until done() holds; false after limitMs (it only
// stops a broken test, it measures nothing).
bool spinUntil(const std::function<bool()>& done, int limitMs = 60000) { return test::waitUntil(done, limitMs); }

QList<TrackedFaceBox> facesIn(const QImage& picture) {
    if (picture.isNull()) return {};
    const QImage rgb = picture.convertToFormat(QImage::Format_BGR888);
    const cv::Mat frame(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()),
                        size_t(rgb.bytesPerLine()));
    auto detector = makeVideoFaceDetector(test::yunetModelPath(), frame.size());
    return detectVideoFrameFaces(*detector, frame.clone());
}

QRgb meanColour(const QImage& image, const QRect& area) {
    qint64 r = 0, g = 0, b = 0, n = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            r += qRed(c), g += qGreen(c), b += qBlue(c), ++n;
        }
    }
    return n ? qRgb(int(r / n), int(g / n), int(b / n)) : 0;
}

// The mean step between horizontally neighbouring pixels: a picture's
// detail, nearly none inside a mosaic of flat blocks.
double detail(const QImage& image, const QRect& area) {
    const QRect inside = area.intersected(image.rect());
    double sum = 0;
    qint64 n = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x < inside.right(); ++x) {
            sum += test::colorDistance(image.pixel(x, y), image.pixel(x + 1, y));
            ++n;
        }
    }
    return n ? sum / double(n) : 0;
}

// The share of the area's pixels that are near white (watermark text).
double brightShare(const QImage& image, const QRect& area) {
    const QRect inside = area.intersected(image.rect());
    qint64 bright = 0, n = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            bright += std::min({qRed(c), qGreen(c), qBlue(c)}) > 180;
            ++n;
        }
    }
    return n ? double(bright) / double(n) : 0;
}

// Mean absolute difference per channel of two pictures of one size.
double meanDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) sum += test::colorDistance(a.pixel(x, y), b.pixel(x, y)) / 3.0;
    }
    return sum / double(a.width() * a.height());
}

class VideoEditorEndToEnd : public ::testing::Test {
protected:
    QTemporaryDir dir;
    test::ScopedFakeServices fakes;
    Navigator navigator;
    bool realPlayers = false;

    void SetUp() override {
        // Real mpv players where libmpv runs (silent); else the fakes.
        if (makeMpvVideoPlayer({.audioOutput = "null"})) {
            Services real = fakes.services();
            real.makeVideoPlayer = [] { return makeMpvVideoPlayer({.audioOutput = "null"}); };
            registerServices(real);
            realPlayers = true;
        } else {
            fakes.video->durationMs = qint64(kSeconds * 1000);
        }
        navigator.setAnimationsEnabled(false);
        navigator.resize(1280, 720);
        navigator.show();
        navigator.push(new Screen);
    }

    VideoEditorScreen* openEditor() {
        VideoEditorScreen::Options options;
        options.recoveryRoot = QDir(fakes.folders->root()).filePath(QStringLiteral("recuperacion"));
        options.offerRecovery = false;
        auto* screen = new VideoEditorScreen(options);
        navigator.push(screen);
        test::settleNavigation(navigator);
        return screen;
    }

    // Drops files on the editor at a point of the screen, as from a file
    // manager.
    static void drop(VideoEditorScreen* screen, const QString& file, QPoint at) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(screen, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(screen, &dropped);
    }

    static QPushButton* panelButton(VideoEditorScreen* screen, const QString& text) {
        if (!screen->toolPanel()) return nullptr;
        for (QPushButton* button : screen->toolPanel()->findChildren<QPushButton*>())
            if (button->text() == text && button->isEnabled()) return button;
        return nullptr;
    }

    static bool idle(VideoEditorScreen* screen) { return !screen->session()->state().ui.busy; }

    // Exports at HD through the preset sheet; the exported file, or empty.
    QString exportHd(VideoEditorScreen* screen) {
        screen->exportCurrentVideo();
        ExportPresetSheet* sheet = nullptr;
        spinUntil([&] {
            for (ExportPresetSheet* s : navigator.findChildren<ExportPresetSheet*>())
                if (s->isOpen()) sheet = s;
            return sheet != nullptr;
        }, 10000);
        if (!sheet) return {};
        sheet->choose(QStringLiteral("HD"));
        VideoExportController& exporter = *screen->exporter();
        spinUntil([&] { return exporter.isExporting(); }, 10000);
        if (!spinUntil([&] { return !exporter.isExporting(); }, 120000)) return {};
        return screen->session()->state().media.outputVideo.value_or(QString());
    }

    QImage frame(const QString& file, double t) {
        return test::frameAt(file, t, dir.filePath(QStringLiteral("cuadro_%1_%2.png").arg(QFileInfo(file).baseName()).arg(t)));
    }
};

TEST_F(VideoEditorEndToEnd, EditExportSaveReopenAndExportAgain) {
    const QString video = dir.filePath(QStringLiteral("rostro.mp4"));
    const QString layer = dir.filePath(QStringLiteral("capa.mp4"));
    const QString music = dir.filePath(QStringLiteral("musica.m4a"));
    QString log;
    ASSERT_TRUE(test::makeMovingFaceVideo(video, test::fixturePath(QStringLiteral("photos/face_astronaut.png")), kSeconds,
                                          640, 360, 256, &log))
        << qPrintable(log);
    ASSERT_TRUE(test::makeTestVideo(layer, 2, 320, 180, true, QStringLiteral("color=c=0xE0D020")));
    ASSERT_TRUE(test::makeTestAudio(music, 3));

    VideoEditorScreen* screen = openEditor();
    EditorSession& session = *screen->session();
    PlaybackController& playback = *screen->playback();

    // The video, dropped on the editor, becomes the main video.
    const QPoint onPreview = screen->previewArea()->geometry().center();
    drop(screen, video, onPreview);
    ASSERT_TRUE(spinUntil([&] {
        return session.project().video.sourceVideo == video && session.mainPlayer() &&
               session.mainPlayer()->isInitialized() && idle(screen);
    }));
    // A second video dropped on the preview becomes an overlay layer at the
    // playhead (0 s); the music dropped anywhere becomes the music.
    drop(screen, layer, onPreview);
    std::optional<std::pair<QString, QString>> overlay;  // track, clip
    ASSERT_TRUE(spinUntil([&] {
        for (const TimelineTrack& track : session.project().timeline.tracks)
            if (track.isVideo() && track.id() != kMainVideoTrack && !track.clips().isEmpty())
                overlay = std::pair(track.id(), track.clips().first().id());
        return overlay && idle(screen);
    }));
    drop(screen, music, onPreview);
    ASSERT_TRUE(spinUntil([&] { return session.project().audio.musicFile == music && idle(screen); }));

    // Split the main video at 2 s (S on the selected clip at the playhead)
    // and drag the overlay to start at 1 s.
    session.selectClip(kMainVideoClip, kMainVideoTrack);
    playback.previewAt(2.0);
    screen->setFocus();
    QTest::keyClick(screen, Qt::Key_S);
    const QList<TimelineClip> pieces = session.project().timeline.trackById(kMainVideoTrack)->orderedClips();
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_NEAR(pieces.at(1).startSeconds(), 2.0, 1e-6);
    const QString drag = session.newGestureKey(QStringLiteral("move"));
    for (const double x : {0.4, 0.8, 1.0}) ASSERT_TRUE(session.moveClip(overlay->second, overlay->first, x, drag));
    const TimelineClip layerClip = *session.timelineClipById(overlay->second);
    ASSERT_NEAR(layerClip.startSeconds(), 1.0, 1e-6);
    ASSERT_NEAR(layerClip.durationSeconds(), 2.0, 0.05);

    // A watermark over the whole video, low on the left, filled and level.
    QTest::keyClick(screen, Qt::Key_Escape);  // nothing selected: the project's watermarks
    screen->handleToolTap(QStringLiteral("watermark"));
    QPushButton* add = panelButton(screen, QStringLiteral("Agregar dato"));
    ASSERT_NE(add, nullptr);
    add->click();
    const std::optional<VideoWatermarkElement> added = session.selectedVideoWatermark();
    ASSERT_TRUE(added);
    session.updateSelectedVideoWatermark(added->copyWith(
        {.text = QStringLiteral("PRUEBA"), .x = 0.3, .y = 0.88, .rotation = 0.0, .opacity = 1.0, .outlineOnly = false}));
    QPushButton* applyWatermark = panelButton(screen, QStringLiteral("Aplicar"));
    ASSERT_NE(applyWatermark, nullptr);
    applyWatermark->click();
    ASSERT_EQ(session.project().watermark.videoWatermarks.size(), 1);
    const VideoWatermarkElement watermark = session.project().watermark.videoWatermarks.first();

    // Automatic face censor on the first piece only.
    session.selectClip(pieces.at(0).id(), kMainVideoTrack);
    screen->handleToolTap(QStringLiteral("censor"));
    ASSERT_NE(screen->toolPanel(), nullptr);
    if (auto* pixelate = screen->toolPanel()->findChild<QPushButton*>(QStringLiteral("pixelateFacesButton"))) {
        pixelate->click();  // the side panel's one button: automatic censor, applied
    } else {
        auto* automatic = screen->toolPanel()->findChild<QPushButton*>(QStringLiteral("autoCensorButton"));
        auto* apply = screen->toolPanel()->findChild<QPushButton*>(QStringLiteral("applyCensorButton"));
        ASSERT_TRUE(automatic && apply);
        automatic->click();
        apply->click();
    }
    ASSERT_TRUE(spinUntil([&] { return idle(screen) && !session.censoredPreviews().isEmpty(); }));
    const TimelineClip censoredPiece = *session.timelineClipById(pieces.at(0).id());
    ASSERT_TRUE(censoredPiece.autoFaceCensorEnabled());
    EXPECT_FALSE(session.timelineClipById(pieces.at(1).id())->autoFaceCensorEnabled());

    // The preview plays the censored copy for that piece, the source for the
    // other one.
    const QString copy = session.censoredPreviews().value(censoredPiece.id());
    ASSERT_TRUE(spinUntil([&] { return playback.censoredCopyPlayedFor(censoredPiece.id()) == copy; }, 20000));
    playback.previewAt(1.0);
    EXPECT_NE(playback.activeSequenceController(), session.mainPlayer());
    playback.previewAt(3.0);
    EXPECT_EQ(playback.activeSequenceController(), session.mainPlayer());
    if (realPlayers) {
        // What the censored piece's player shows at 1 s has no face left.
        playback.previewAt(1.0);
        VideoPlayer* shown = playback.activeSequenceController();
        const bool framed = spinUntil(
            [&] { return !shown->currentFrame().isNull() && std::abs(shown->positionMs() - 1000) < 80; }, 5000);
        if (framed) {
            test::runEventLoop(150);
            EXPECT_TRUE(facesIn(shown->currentFrame()).isEmpty());
        } else {
            std::printf("mpv gave no picture here; the censored player is checked by its file only\n");
        }
    }

    // Export at HD.
    const double expectedSeconds = EditorRenderEngine::compositionDuration(session.project(), session.loadedVideoSeconds());
    EXPECT_NEAR(expectedSeconds, kSeconds, 0.1);
    const QString exported = exportHd(screen);
    ASSERT_TRUE(QFileInfo(exported).isFile()) << navigator.currentMessage().toStdString();
    EXPECT_TRUE(exported.startsWith(fakes.folders->videosDir()));
    const QString first = dir.filePath(QStringLiteral("primera.mp4"));
    ASSERT_TRUE(QFile::copy(exported, first));

    const test::ProbedExport probed = test::ffprobe(first);
    EXPECT_NEAR(probed.durationSeconds, expectedSeconds, 0.1);
    EXPECT_EQ(probed.video.value("codec_name").toString(), "h264");
    EXPECT_EQ(probed.video.value("width").toInt(), 1280);
    EXPECT_EQ(probed.video.value("height").toInt(), 720);
    EXPECT_EQ(probed.video.value("pix_fmt").toString(), "yuv420p");
    EXPECT_EQ(probed.audio.value("codec_name").toString(), "aac");

    // The overlay shows where the session places it, only while its clip
    // runs (1 s to 3 s).
    const QSizeF canvas(1280, 720);
    const QRect layerArea = clipPictureToCanvas(layerClip, session.clipPlacement(layerClip, canvas))
                                .mapRect(QRectF(0, 0, 1, 1))
                                .toAlignedRect();
    const QRect layerInside = layerArea.adjusted(layerArea.width() / 5, layerArea.height() / 5, -layerArea.width() / 5,
                                                 -layerArea.height() / 5);
    EXPECT_LT(test::colorDistance(meanColour(frame(first, 2.0), layerInside), kLayerColour), 40);
    EXPECT_LT(test::colorDistance(meanColour(frame(first, 0.5), layerInside), kBackground), 40);
    EXPECT_LT(test::colorDistance(meanColour(frame(first, 3.5), layerInside), kBackground), 40);

    // The watermark's text around its centre, all the time.
    const QRect textArea(int(watermark.x() * 1280) - 90, int(watermark.y() * 720) - 16, 180, 32);
    for (const double t : {0.5, 2.5}) EXPECT_GT(brightShare(frame(first, t), textArea), 0.05) << t;

    // The face: pixelated in the censored piece, untouched in the other.
    for (const double t : {0.5, 1.5}) {
        const QImage source = frame(video, t).scaled(1280, 720, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QList<TrackedFaceBox> inSource = facesIn(source);
        ASSERT_EQ(inSource.size(), 1) << t;
        const QRect face = QRectF(QPointF(inSource[0].left(), inSource[0].top()),
                                  QPointF(inSource[0].right(), inSource[0].bottom()))
                               .toAlignedRect()
                               .adjusted(8, 8, -8, -8);
        const QImage out = frame(first, t);
        EXPECT_TRUE(facesIn(out).isEmpty()) << t;
        EXPECT_LT(detail(out, face), 0.5 * detail(source, face)) << t;
    }
    for (const double t : {2.5, 3.5}) EXPECT_EQ(facesIn(frame(first, t)).size(), 1) << t;

    // Save, close, open the project in a fresh editor and export again.
    const QString projectFile = dir.filePath(QStringLiteral("viaje.vorela"));
    screen->setSavePathChooser([&](const QString&) { return std::optional<QString>(projectFile); });
    auto* save = screen->findChild<QAbstractButton*>(QStringLiteral("saveProjectButton"));
    ASSERT_NE(save, nullptr);
    save->click();
    ASSERT_TRUE(spinUntil([&] { return QFileInfo(projectFile).isFile() && !screen->document()->isModified(); }, 10000));
    screen->closeEditor();
    ASSERT_TRUE(spinUntil([&] { return navigator.depth() == 1; }, 10000));

    VideoEditorScreen* reopened = openEditor();
    reopened->openProject(projectFile);
    EditorSession& again = *reopened->session();
    // Media from the temporary folder was copied beside the project.
    const QString besideProject = dir.filePath(QStringLiteral("viaje - medios/rostro.mp4"));
    ASSERT_TRUE(spinUntil([&] {
        return again.project().video.sourceVideo == besideProject && again.mainPlayer() &&
               again.mainPlayer()->isInitialized() && idle(reopened);
    }, 20000)) << again.project().video.sourceVideo.value_or("none").toStdString();
    EXPECT_EQ(again.project().timeline.trackById(kMainVideoTrack)->clips().size(), 2);
    const QString second = exportHd(reopened);
    ASSERT_TRUE(QFileInfo(second).isFile()) << navigator.currentMessage().toStdString();
    ASSERT_NE(second, exported);

    const test::ProbedExport probedAgain = test::ffprobe(second);
    EXPECT_NEAR(probedAgain.durationSeconds, probed.durationSeconds, 0.001);
    const auto json = [](const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString(); };
    EXPECT_EQ(probedAgain.video, probed.video) << json(probedAgain.video) << " against " << json(probed.video);
    EXPECT_EQ(probedAgain.audio, probed.audio) << json(probedAgain.audio) << " against " << json(probed.audio);
    // The same pictures: the same project gives the encoder the same input,
    // and x264 codes it the same way, so the frames agree to the level; up
    // to one level of mean difference is let through for encoder noise
    // (a threaded encoder on another machine), far below what any change
    // of content (a missing watermark, overlay or mosaic) makes.
    for (const double t : {0.25, 1.0, 1.75, 2.5, 3.25, 3.9}) {
        const QImage before = frame(first, t), after = frame(second, t);
        const double difference = meanDifference(before, after);
        std::printf("t = %.2f s: mean difference %.3f levels (%dx%d against %dx%d)\n", t, difference, after.width(),
                    after.height(), before.width(), before.height());
        EXPECT_LE(difference, 1.0) << t;
    }
}

}  // namespace
}  // namespace vorela
