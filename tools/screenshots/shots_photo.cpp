// The photo editor: empty, with a photo (analysed, enhanced, with
// watermarks, busy searching faces), the censor choice, the face review,
// the manual censor screen and the watermark editor.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPushButton>
#include <QThread>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "core/platform/services.h"
#include "media/photo_image_io.h"
#include "modules/photo_editor/photo_editor_session.h"
#include "modules/photo_editor/screens/manual_face_censor_screen.h"
#include "modules/photo_editor/screens/photo_editor_screen.h"
#include "modules/photo_editor/screens/watermark_editor_screen.h"
#include "modules/photo_editor/widgets/photo_dialogs.h"
#include "shot_registry.h"
#include "support/fixture_files.h"

namespace vorela::screenshots {
namespace {

constexpr int kEditorDesktopFrom = 980;

// Polls done() while running the event loop, so that timers and queued signals from worker threads
// can bring the condition about. The condition is tested before the deadline, so one that already
// holds returns without processing any events. After 120 seconds it throws, with what naming the
// missing step.
template <class Done>
void waitFor(Done done, const char* what) {
    QDeadlineTimer limit(120000);
    while (!done()) {
        if (limit.hasExpired()) throw std::runtime_error(std::string("photo shot: ") + what + " never happened");
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
}

QString astronaut() { return test::fixturePath(QStringLiteral("photos/face_astronaut.png")); }

// A 24 MP group picture (the astronaut at several sizes over a gradient),
// written once: large enough for the face search to show its progress.
QString groupPhoto() {
    // The picture is made on the first call and later calls just return its path. If making it
    // throws, the static stays uninitialised and the next call tries again.
    static const QString path = [] {
        const QString p = QDir(services().folders->temporaryDir()).filePath(QStringLiteral("grupo_24mp.jpg"));
        cv::Mat face = decodePhotoFile(astronaut());
        // The face must have the same three-channel type as group. With another type, copyTo would
        // allocate a new buffer for the temporary region and leave group unchanged.
        if (face.channels() == 4) cv::cvtColor(face, face, cv::COLOR_BGRA2BGR);
        cv::Mat group(4000, 6000, CV_8UC3);
        // Pixels are in BGR order. Blue runs from 40 at the left edge to 139 at the right (40 +
        // 5999 / 60), green from 30 at the top to 129 at the bottom, and red stays at 90, so
        // nothing overflows a byte.
        for (int y = 0; y < group.rows; ++y)
            for (int x = 0; x < group.cols; ++x)
                group.at<cv::Vec3b>(y, x) = cv::Vec3b(uchar(40 + x / 60), uchar(30 + y / 40), uchar(90));
        // The left edges come out at 60, 620, 1340 and 2440, with 200 pixels between faces. The
        // last face ends at 3840, inside the 6000 columns. Each one stands on row 3800, and the
        // tallest starts at row 2400. A larger side or a further face must still fit, because
        // OpenCV rejects a region that leaves the picture.
        int x = 60;
        for (const int side : {360, 520, 900, 1400}) {
            cv::Mat scaled;
            cv::resize(face, scaled, cv::Size(side, side), 0, 0, cv::INTER_CUBIC);
            scaled.copyTo(group(cv::Rect(x, 4000 - side - 200, side, side)));
            x += side + 200;
        }
        writeFileBytes(p, encodeJpeg(group, 90));
        return p;
    }();
    return path;
}

QList<WatermarkElement> sampleWatermarks() {
    WatermarkElement single = WatermarkElement::newElement(0);
    single.text = QStringLiteral("@valen.stream · 17/05 · no compartir");
    single.y = 0.86;
    single.sizeRatio = 0.04;
    single.rotation = 0;
    WatermarkElement tiled = WatermarkElement::newElement(1);
    tiled.text = QStringLiteral("solo para @mateo");
    tiled.repeated = true;
    tiled.opacity = 0.35;
    tiled.sizeRatio = 0.045;
    return {single, tiled};
}

// The cast is unchecked, so this is for shots whose factory makes a PhotoEditorScreen. The manual
// censor and watermark shots start on other screens and use casts of their own.
PhotoEditorScreen& editor(Screen& s) { return static_cast<PhotoEditorScreen&>(s); }

void openPhoto(Screen& s, const QString& path) {
    PhotoEditorScreen& screen = editor(s);
    screen.session()->openPhoto(path);
    // Waits for the preview, the diagnosis and the end of the analysis together, since the steps
    // built on this one act on the session straight away.
    waitFor([&] { return screen.previewIsCurrent() && screen.session()->diagnosis() && !screen.session()->analyzing(); },
            "the photo opening");
}

void loaded(Screen& s) { openPhoto(s, astronaut()); }

void enhanced(Screen& s) {
    loaded(s);
    editor(s).session()->applyAiTool(AiTool::enhance);
}

void withWatermarks(Screen& s) {
    loaded(s);
    editor(s).session()->setWatermarks(sampleWatermarks());
}

void searching(Screen& s) {
    openPhoto(s, groupPhoto());
    PhotoEditorSession* session = editor(s).session();
    editor(s).openFaceCensor();
    // The sheet is searched for from the window, not from s, and no events run after
    // openFaceCensor(), so it has to exist by the time that call returns.
    auto* sheet = s.window()->findChild<FaceCensorChoiceSheet*>();
    if (!sheet) throw std::runtime_error("photo shot: no choice sheet");
    sheet->choose(FaceCensorStyle::pixel);
    // Missing progress counts as 0 and keeps the wait going. The function returns with the search
    // still running, which is what the picture is meant to show; a small photo could finish before
    // 25 % is ever observed.
    waitFor([&] { return session->busyProgress().value_or(0) >= 0.25; }, "the face search's progress");
}

void choiceSheet(Screen& s) {
    loaded(s);
    editor(s).openFaceCensor();
    waitFor([&] { return s.window()->findChild<FaceCensorChoiceSheet*>() != nullptr; }, "the choice sheet");
}

void faceReview(Screen& s) {
    loaded(s);
    editor(s).openFaceCensor();
    auto* sheet = s.window()->findChild<FaceCensorChoiceSheet*>();
    if (!sheet) throw std::runtime_error("photo shot: no choice sheet");
    sheet->choose(FaceCensorStyle::pixel);
    // The review screen is looked up again on each poll because it appears some time after the
    // choice. Its own readiness is not enough: the editor's session must have stopped being busy
    // too.
    waitFor([&] {
        auto* review = s.window()->findChild<ManualFaceCensorScreen*>();
        return review && review->isReady() && !editor(s).session()->busy();
    }, "the face review");
}

Screen* manualCensor() { return new ManualFaceCensorScreen(astronaut(), FaceCensorStyle::pixel, {}, true); }

void manualReady(Screen& s) {
    waitFor([&] { return static_cast<ManualFaceCensorScreen&>(s).isReady(); }, "the manual screen's picture");
}

Screen* watermarkEditor() { return new WatermarkEditorScreen(astronaut(), sampleWatermarks()); }

void watermarkReady(Screen& s) {
    waitFor([&] { return static_cast<WatermarkEditorScreen&>(s).isReady(); }, "the watermark editor's picture");
}

// The manual censor and watermark editor shots build their screens directly with a photo path,
// without going through the photo editor. A threshold of 0 leaves the layout out of the file name,
// while "photo-loaded" at 800 × 600 becomes "photo-loaded-compact-800x600.png".
std::vector<Shot> photoShots() {
    const auto make = [] { return static_cast<Screen*>(new PhotoEditorScreen); };
    return {
        {QStringLiteral("photo-empty"), make, {}, 0},
        {QStringLiteral("photo-loaded"), make, loaded, kEditorDesktopFrom},
        {QStringLiteral("photo-enhanced"), make, enhanced, kEditorDesktopFrom},
        {QStringLiteral("photo-watermarks"), make, withWatermarks, kEditorDesktopFrom},
        {QStringLiteral("photo-busy"), make, searching, kEditorDesktopFrom},
        {QStringLiteral("photo-censor-choice"), make, choiceSheet, kEditorDesktopFrom},
        {QStringLiteral("photo-face-review"), make, faceReview, 0},
        {QStringLiteral("photo-manual-censor"), manualCensor, manualReady, 0},
        {QStringLiteral("photo-watermark-editor"), watermarkEditor, watermarkReady, 900},
    };
}

// Runs before main(), so it stores the function alone; the shots are built later by
// registeredShots().
const ShotRegistration registration("photo", photoShots);

}  // namespace
}  // namespace vorela::screenshots
