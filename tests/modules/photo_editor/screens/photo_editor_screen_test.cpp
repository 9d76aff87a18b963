/*
 * Drives the photo editing screen as a user would, with clicks, slider moves, drops and shortcuts,
 * and checks that session, widgets and navigator messages agree afterwards. The fixture registers
 * fake services before it builds the screen, so saves and file picks end in objects the test can
 * read or steer. Opening, rendering and saving finish later, so the tests run the event loop until
 * a condition on the screen or session holds instead of sleeping for a fixed time. Test photos are
 * written under the fake folders' root and then opened by path.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QShortcut>
#include <QUrl>
#include <QSemaphore>
#include <QSlider>
#include <QThread>

#include "media/photo_image_io.h"
#include "modules/photo_editor/photo_editor_session.h"
#include "modules/photo_editor/photo_test_images.h"
#include "modules/photo_editor/photo_test_services.h"
#include "modules/photo_editor/screens/manual_face_censor_screen.h"
#include "modules/photo_editor/screens/photo_editor_screen.h"
#include "modules/photo_editor/widgets/busy_overlay.h"
#include "modules/photo_editor/widgets/photo_action_button.h"
#include "modules/photo_editor/widgets/photo_dialogs.h"
#include "modules/photo_editor/widgets/photo_preview_view.h"
#include "modules/photo_editor/widgets/photo_tool_button.h"
#include "modules/photo_editor/widgets/photo_tools_panel.h"
#include "support/fakes/fake_services.h"
#include "support/fixture_files.h"
#include "ui/kit/buttons.h"
#include "ui/navigation/navigator.h"

using namespace vorela;

namespace {

// Runs the event loop until done() holds; false after a generous limit (the
// limit only stops a broken test, it measures nothing).
template <class Done>
bool spinUntil(Done done) {
    QDeadlineTimer limit(60000);
    while (!done()) {
        if (limit.hasExpired()) return false;
        // Work finished elsewhere reaches the widgets through this thread's event loop, so
        // sleeping alone would never make done() true. The short sleep after it keeps the wait
        // from taking a whole core.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// A gallery that holds the save until the test lets it go.
class HeldGallery : public GalleryChannel {
public:
    // Starts at zero; saveImage adds a permit on arrival. The test only looks at available(), so
    // the permit stays and the check can be repeated.
    QSemaphore entered;
    // Also starts at zero, so saveImage blocks until the test adds a permit. The save must
    // therefore run off the test's thread: run from inside processEvents it would wait for a
    // release that can't come.
    QSemaphore release;
    std::optional<QString> saveImage(const QString&, const QString& name, const QString&) override {
        entered.release();
        release.acquire();
        return QStringLiteral("/galeria/") + name;
    }
};

class PhotoEditorScreenTest : public ::testing::Test {
protected:
    // Services are registered before the screen is built, so nothing it looks up on the way comes
    // from another set. The navigator has to be shown, because isVisible() is false for a widget
    // whose window is hidden. Its width of 1280 is above the 980 pixel switch, so tests begin in
    // the wide layout.
    void SetUp() override {
        Services s = fakes.services();
        s.clock = std::make_shared<test::SteppingClock>();
        registerServices(s);
        navigator.setAnimationsEnabled(false);
        navigator.resize(1280, 720);
        navigator.show();
        screen = new PhotoEditorScreen;
        navigator.push(screen);
    }

    // Returns void because a failing ASSERT leaves its function with a plain return. The open and
    // the preview are waited for separately: the session can have its photo while the preview
    // still has to catch up.
    void openPhoto() {
        const QString path = QDir(fakes.folders->root()).filePath(QStringLiteral("foto.png"));
        ASSERT_TRUE(test::writeImage(path, test::gradientImage(300, 200)));
        test::wait(screen->session()->openPhoto(path));
        ASSERT_TRUE(spinUntil([&] { return screen->previewIsCurrent(); }));
    }

    // Declared before the navigator and so destroyed after it: the fakes are still there while the
    // widgets are torn down.
    test::ScopedFakeServices fakes;
    Navigator navigator;
    PhotoEditorScreen* screen = nullptr;
};

TEST_F(PhotoEditorScreenTest, EmptyScreenOffersToPickAPhoto) {
    EXPECT_TRUE(screen->emptyCard()->isVisible());
    EXPECT_FALSE(screen->preview()->isVisible());
    EXPECT_FALSE(screen->pickAnotherButton()->isVisible());
    const QString path = QDir(fakes.folders->root()).filePath(QStringLiteral("elegida.png"));
    ASSERT_TRUE(test::writeImage(path, test::gradientImage(80, 60)));
    // Has to be set before the click, which makes the screen ask the picker for a photo.
    fakes.filePicker->nextImage = path;
    screen->pickButton()->click();
    ASSERT_TRUE(spinUntil([&] { return screen->previewIsCurrent(); }));
    EXPECT_FALSE(screen->emptyCard()->isVisible());
    EXPECT_TRUE(screen->preview()->isVisible());
    EXPECT_TRUE(screen->pickAnotherButton()->isVisible());
    // Shown after the title bar was laid out, it still gets its room there.
    QCoreApplication::processEvents();
    // isVisible() is also true for a button squeezed to nothing or clipped away, so this asks for
    // real pixels on screen, after the pending layout events have run.
    EXPECT_FALSE(screen->pickAnotherButton()->visibleRegion().isEmpty());
}

TEST_F(PhotoEditorScreenTest, PreviewSitsBesideThePanelFrom980Pixels) {
    openPhoto();
    // 979 and 980 pin the switch to the exact pixel; going on to 800 and then 1920 also checks
    // that the layout changes back and forth on a living screen.
    const struct {
        int width;
        bool wide;
    } cases[] = {{979, false}, {980, true}, {800, false}, {1920, true}};
    for (const auto& c : cases) {
        navigator.resize(c.width, 720);
        QCoreApplication::processEvents();
        const QRect preview = screen->preview()->geometry();
        // geometry() is relative to the direct parent, so the panel's own rectangle can't be
        // compared with the preview's. The widget two levels up is the one placed against the
        // preview.
        const QRect panel = screen->toolsPanel()->parentWidget()->parentWidget()->geometry();
        EXPECT_EQ(screen->usesWideLayout(), c.wide) << c.width;
        EXPECT_EQ(screen->toolsPanel()->isCompact(), !c.wide) << c.width;
        if (c.wide) {
            EXPECT_LE(preview.right(), panel.left()) << c.width;
            EXPECT_EQ(panel.width(), 410) << c.width;
            // QRect::right() is the last pixel inside, one less than left plus width, hence the +
            // 1. The limit matters at 1920, where the pair must not fill the whole window.
            EXPECT_LE(panel.right() - preview.left() + 1, 1540) << c.width;
        } else {
            EXPECT_LE(preview.bottom(), panel.top()) << c.width;
            // At this height the share is 396 pixels, and one more is allowed for rounding, so the
            // panel may take up to 397.
            EXPECT_LE(panel.height(), int(720 * 0.55) + 1) << c.width;
        }
    }
}

TEST_F(PhotoEditorScreenTest, PanelControlsDriveTheSession) {
    openPhoto();
    PhotoToolsPanel* panel = screen->toolsPanel();
    // Four quarter turns must come back to 0 rather than count up to 4, or an unturned photo would
    // be reported as edited.
    for (int i = 0; i < 4; ++i) panel->rotateChip()->click();
    EXPECT_EQ(screen->session()->settings().rotationTurns, 0);
    EXPECT_FALSE(hasEdits(screen->session()->settings()));

    panel->toolButton(QStringLiteral("Mejorar"))->click();
    EXPECT_TRUE(panel->toolButton(QStringLiteral("Mejorar"))->isHighlighted());
    EXPECT_EQ(screen->preview()->state().badge, QStringLiteral("Mejorar foto IA"));
    // Moving a slider by hand ends the preset: the badge changes and the preset's button loses its
    // highlight, though it was not clicked again.
    panel->sliders()[0]->setValue(900);  // "Brillo"
    EXPECT_EQ(screen->preview()->state().badge, QStringLiteral("Ajuste manual"));
    EXPECT_FALSE(panel->toolButton(QStringLiteral("Mejorar"))->isHighlighted());

    panel->compareChip()->click();
    EXPECT_EQ(panel->compareChip()->text(), QStringLiteral("Ver mejora"));
    EXPECT_EQ(screen->preview()->state().badge, QStringLiteral("Original"));

    // Set on the session without touching the panel, so the panel has to follow the session's
    // state. The button is fetched by position because its text is what changes.
    screen->session()->setWatermarks({WatermarkElement::newElement(0)});
    EXPECT_EQ(panel->toolButtons()[3]->text(), QStringLiteral("Protección activa"));
    EXPECT_TRUE(panel->toolButtons()[3]->isHighlighted());
}

TEST_F(PhotoEditorScreenTest, WhileSavingTheBottomButtonsAreDimmedAndInert) {
    auto gallery = std::make_shared<HeldGallery>();
    // Starts from the registered set, so only the gallery is replaced. The screen already exists
    // by now, but the save is yet to come and must reach this gallery.
    Services s = services();
    s.gallery = gallery;
    registerServices(s);
    openPhoto();
    PhotoToolsPanel* panel = screen->toolsPanel();
    panel->sliders()[1]->setValue(800);  // an edit, so the save renders
    panel->saveButton()->click();
    // From here until the release below, the save is held inside saveImage, so the checks see the
    // busy state without racing against its end.
    ASSERT_TRUE(spinUntil([&] { return gallery->entered.available() > 0; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->session()->busy());
    EXPECT_TRUE(screen->busyOverlay()->isVisible());
    // Lets mouse events through to what lies beneath, which the sliders need to stay usable while
    // the overlay is up.
    EXPECT_TRUE(screen->busyOverlay()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(screen->busyOverlay()->message(), QStringLiteral("Guardando el archivo..."));
    for (PhotoActionButton* b : {panel->resetButton(), panel->saveButton(), panel->shareButton()})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(panel->saveButton()->isSpinning());

    const PhotoEditSettings before = screen->session()->settings();
    // A disabled button ignores click(), so this alone would not test the session. The direct
    // resetEditor() call after it does: while busy, the session must keep its settings.
    panel->resetButton()->click();
    test::wait(screen->session()->resetEditor());
    EXPECT_DOUBLE_EQ(screen->session()->settings().adjustments.contrast, before.adjustments.contrast);
    // The sliders stay usable and only change the next render's settings.
    panel->sliders()[2]->setValue(700);
    EXPECT_NE(screen->session()->settings().adjustments.saturation, before.adjustments.saturation);

    // Must come before the wait on busy(), which can't end while saveImage is blocked.
    gallery->release.release();
    ASSERT_TRUE(spinUntil([&] { return !screen->session()->busy(); }));
    EXPECT_FALSE(screen->busyOverlay()->isVisible());
    EXPECT_TRUE(panel->saveButton()->isEnabled());
    EXPECT_EQ(navigator.currentMessage(), QStringLiteral("Foto guardada en la carpeta de salida con calidad alta."));
}

// "Censurar rostro" opens its choice inside the window; the search then
// runs as a job whose progress and "Cancelar" sit on the busy overlay, and
// a cancelled search leads nowhere: no review, no manual offer.
TEST_F(PhotoEditorScreenTest, TheFaceSearchCanBeCancelledFromTheOverlay) {
    const QString path = QDir(fakes.folders->root()).filePath(QStringLiteral("astronauta.png"));
    ASSERT_TRUE(test::writeImage(path, decodePhotoFile(test::fixturePath(QStringLiteral("photos/face_astronaut.png")))));
    test::wait(screen->session()->openPhoto(path));
    ASSERT_TRUE(spinUntil([&] { return screen->previewIsCurrent(); }));
    screen->toolsPanel()->toolButton(QStringLiteral("Censurar rostro"))->click();
    // The sheet is found only if it is a descendant of the navigator; isWindow() then tells a
    // sheet drawn inside the window from a separate top-level one.
    auto* sheet = navigator.findChild<FaceCensorChoiceSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->isWindow());
    EXPECT_TRUE(sheet->isVisible());
    sheet->choose(FaceCensorStyle::pixel);
    QPushButton* cancel = screen->busyOverlay()->cancelButton();
    ASSERT_TRUE(spinUntil([&] { return cancel->isVisible(); }));
    EXPECT_TRUE(screen->session()->busy());
    EXPECT_FALSE(cancel->isWindow());
    cancel->click();
    ASSERT_TRUE(spinUntil([&] { return !screen->session()->busy(); }));
    // Gives a late result the chance to open something before the checks below look for screens
    // that must not be there.
    QCoreApplication::processEvents();
    EXPECT_FALSE(screen->busyOverlay()->isVisible());
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_EQ(navigator.findChild<ManualFaceCensorScreen*>(), nullptr);
    EXPECT_EQ(navigator.findChild<ManualCensorOfferDialog*>(), nullptr);
    EXPECT_EQ(navigator.currentMessage(), QStringLiteral("Búsqueda de rostros cancelada."));
    EXPECT_EQ(*screen->session()->settings().sourcePath, path);
}

// A photo dropped on the window opens; Ctrl+O, Ctrl+S and Ctrl+Z are the
// picker, the save and the undo.
TEST_F(PhotoEditorScreenTest, DropAndShortcutsDriveTheEditor) {
    const QString dropped = QDir(fakes.folders->root()).filePath(QStringLiteral("soltada.png"));
    ASSERT_TRUE(test::writeImage(dropped, test::gradientImage(90, 60)));
    // The drag and drop events only point to the mime data, so the test owns it and deletes it
    // after both have been handled.
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(dropped)});
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers before it returns, so the accepted flag can be read at once. In a real
    // drag, a refused enter means no drop arrives.
    QCoreApplication::sendEvent(screen, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(screen, &drop);
    ASSERT_TRUE(spinUntil([&] { return screen->previewIsCurrent(); }));
    EXPECT_EQ(*screen->session()->settings().sourcePath, dropped);
    delete mime;

    // Finds a shortcut by its key sequence and gives null if the screen has none, which is why the
    // three keys are asserted before anything is emitted.
    const auto shortcut = [&](QKeySequence::StandardKey key) -> QShortcut* {
        for (QShortcut* s : screen->findChildren<QShortcut*>())
            if (s->key() == QKeySequence(key)) return s;
        return nullptr;
    };
    for (auto key : {QKeySequence::Open, QKeySequence::Save, QKeySequence::Undo}) ASSERT_NE(shortcut(key), nullptr);

    const QString censored = QDir(fakes.folders->root()).filePath(QStringLiteral("censura.png"));
    ASSERT_TRUE(test::writeImage(censored, test::noiseImage(90, 60)));
    ASSERT_TRUE(screen->session()->acceptCensorResult(screen->session()->origin(), censored));
    // Emits the signal directly, since a simulated key press would also depend on window
    // activation and focus.
    emit shortcut(QKeySequence::Undo)->activated();
    ASSERT_TRUE(spinUntil([&] { return !screen->session()->analyzing(); }));
    EXPECT_EQ(*screen->session()->settings().sourcePath, dropped);

    emit shortcut(QKeySequence::Save)->activated();
    // This wait means something only if the save marks the session busy during the emit; otherwise
    // the first check would pass before the save began.
    ASSERT_TRUE(spinUntil([&] { return !screen->session()->busy(); }));
    EXPECT_EQ(fakes.gallery->saved.size(), 1u);

    const QString picked = QDir(fakes.folders->root()).filePath(QStringLiteral("elegida.png"));
    ASSERT_TRUE(test::writeImage(picked, test::gradientImage(70, 50)));
    fakes.filePicker->nextImage = picked;
    emit shortcut(QKeySequence::Open)->activated();
    // The path is compared too, because previewIsCurrent() can still hold for the previous photo
    // just after the emit.
    ASSERT_TRUE(spinUntil([&] { return screen->previewIsCurrent() && *screen->session()->settings().sourcePath == picked; }));
}

TEST_F(PhotoEditorScreenTest, UndoButtonShowsOnlyWithACensorToUndo) {
    openPhoto();
    PhotoToolsPanel* panel = screen->toolsPanel();
    EXPECT_FALSE(panel->undoButton()->isVisible());
    const QString result = QDir(fakes.folders->root()).filePath(QStringLiteral("censura.png"));
    ASSERT_TRUE(test::writeImage(result, test::noiseImage(300, 200)));
    // The button appears with the accepted result and goes once the undo has put the earlier photo
    // back, so it is checked before, between and after.
    ASSERT_TRUE(screen->session()->acceptCensorResult(screen->session()->origin(), result));
    EXPECT_TRUE(panel->undoButton()->isVisible());
    panel->undoButton()->click();
    ASSERT_TRUE(spinUntil([&] { return !screen->session()->analyzing(); }));
    EXPECT_FALSE(panel->undoButton()->isVisible());
}

}  // namespace
