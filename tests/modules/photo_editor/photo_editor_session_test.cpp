/*
 * Drives a PhotoEditorSession through opening, editing, censoring, undoing, saving and sharing,
 * with fake services in place of the picker, gallery and share sheet. Results are read from the
 * session's state, from the messages it emits and from what the fakes recorded. A censor or face
 * search carries the PhotoOrigin it started from, and the session drops its result when another
 * photo has been opened since. Background work runs as jobs and needs the event loop, which
 * test::wait and processUntil keep turning.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include "modules/photo_editor/face_censor_review.h"
#include "modules/photo_editor/photo_editor_session.h"
#include "media/jobs/job_runner.h"
#include "media/photo_files.h"
#include "media/photo_image_io.h"
#include "modules/photo_editor/photo_test_images.h"
#include "modules/photo_editor/photo_test_services.h"
#include "support/fakes/fake_services.h"
#include "support/fixture_files.h"

using namespace vorela;

namespace {

// Every text a session says, in order.
struct Messages {
    // The lambdas keep this object's address and no context object ends the connections, so it
    // must stay in place and the session must not emit once it is gone. Tests declare it right
    // after the session.
    explicit Messages(PhotoEditorSession& session) {
        QObject::connect(&session, &PhotoEditorSession::message, [this](const QString& t) { texts << t; });
        QObject::connect(&session, &PhotoEditorSession::saveAsOffered, [this](const QString& f) { offers << f; });
    }
    QString last() const { return texts.isEmpty() ? QString() : texts.last(); }
    QStringList texts;
    QStringList offers;
};

// A file that can't be opened gives an empty array, the same as an empty file.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fake services with a clock that moves on at every reading, so files named
// after the time never clash.
class PhotoEditorSessionTest : public ::testing::Test {
protected:
    // Runs before the test body, so the stepping clock is registered by the time a session is
    // created.
    void SetUp() override {
        Services s = fakes.services();
        s.clock = std::make_shared<test::SteppingClock>();
        registerServices(s);
    }

    QString photo(const QString& name, const cv::Mat& image) {
        const QString path = QDir(fakes.folders->root()).filePath(name);
        // EXPECT is used because ASSERT returns without a value and doesn't compile in a function
        // that returns a path. Writing the same name twice replaces the earlier file.
        EXPECT_TRUE(test::writeImage(path, image));
        return path;
    }

    // What a censor writes: a real, different picture.
    QString censorResult(const QString& name) { return photo(name, test::noiseImage(64, 48, int(name.size()))); }

    test::ScopedFakeServices fakes;
};

TEST_F(PhotoEditorSessionTest, PickingAPhotoStartsFromNeutralAndAnalysesIt) {
    PhotoEditorSession session;
    fakes.filePicker->nextImage = photo(QStringLiteral("a.png"), test::gradientImage(120, 80));
    test::wait(session.pickImage());
    ASSERT_TRUE(session.hasPhoto());
    EXPECT_EQ(session.settings().aiTool, AiTool::none);
    ASSERT_TRUE(session.diagnosis().has_value());
    EXPECT_EQ(session.diagnosis()->width, 120);
    // The awaited pick ends after the analysis, so the diagnosis can be read without a further
    // wait.
    EXPECT_FALSE(session.analyzing());

    // Cancelling the picker changes nothing.
    const int generation = session.photoGeneration();
    test::wait(session.pickImage());
    EXPECT_EQ(session.photoGeneration(), generation);
}

TEST_F(PhotoEditorSessionTest, FourTurnsLeaveNoEdit) {
    PhotoEditorSession session;
    test::wait(session.openPhoto(photo(QStringLiteral("a.png"), test::gradientImage(40, 30))));
    for (int i = 1; i <= 4; ++i) {
        session.rotate();
        // The turns wrap round: 1, 2, 3 and then 0, where the settings equal those of an unedited
        // photo and hasEdits must say so.
        EXPECT_EQ(session.settings().rotationTurns, i % 4);
        EXPECT_EQ(hasEdits(session.settings()), i % 4 != 0);
    }
}

TEST_F(PhotoEditorSessionTest, ASliderAfterAToolSwitchesTheBadgeToManual) {
    PhotoEditorSession session;
    test::wait(session.openPhoto(photo(QStringLiteral("a.png"), test::gradientImage(40, 30))));
    EXPECT_EQ(session.badgeText(), QStringLiteral("Original"));
    session.applyAiTool(AiTool::enhance);
    EXPECT_EQ(session.badgeText(), QStringLiteral("Mejorar foto IA"));
    // Kept to show that moving one slider changes that value alone. The badge turns manual, but
    // the tool's contrast stays in force.
    const double enhancedContrast = session.settings().adjustments.contrast;
    session.setSlider(PhotoSlider::brightness, 0.2);
    EXPECT_EQ(session.badgeText(), QStringLiteral("Ajuste manual"));
    EXPECT_DOUBLE_EQ(session.settings().adjustments.brightness, 0.2);
    EXPECT_DOUBLE_EQ(session.settings().adjustments.contrast, enhancedContrast);
    // Showing the original changes the badge although the adjustments are still set.
    session.toggleShowOriginal();
    EXPECT_EQ(session.badgeText(), QStringLiteral("Original"));
}

TEST_F(PhotoEditorSessionTest, TwoCensorsUndoneTwiceReturnThePickedPhoto) {
    PhotoEditorSession session;
    Messages messages(session);
    const QString picked = photo(QStringLiteral("picked.png"), test::gradientImage(40, 30));
    test::wait(session.openPhoto(picked));
    // The names differ in length on purpose: censorResult passes the length, 6 and then 7, to
    // noiseImage, so the two results are different pictures.
    const QString first = censorResult(QStringLiteral("c1.png"));
    const QString second = censorResult(QStringLiteral("c22.png"));
    ASSERT_TRUE(session.acceptCensorResult(session.origin(), first));
    EXPECT_EQ(session.settings().aiTool, AiTool::custom);
    // The origin is read again for the second censor, since accepting the first has already
    // changed the photo shown.
    ASSERT_TRUE(session.acceptCensorResult(session.origin(), second));
    // The stack holds the replaced versions, oldest first. The photo on display is not on it, so
    // two censors leave two entries.
    EXPECT_EQ(session.undoStack(), (QStringList{picked, first}));

    test::wait(session.undoLastDestructiveEdit());
    EXPECT_EQ(*session.settings().sourcePath, first);
    test::wait(session.undoLastDestructiveEdit());
    EXPECT_EQ(*session.settings().sourcePath, picked);
    EXPECT_TRUE(session.undoStack().isEmpty());
    // Accepting a censor set the tool to custom; undoing back to the picked photo must clear that
    // as well.
    EXPECT_EQ(session.settings().aiTool, AiTool::none);
    EXPECT_EQ(messages.last(), QStringLiteral("Volviste a la versión anterior."));
}

TEST_F(PhotoEditorSessionTest, ResetReturnsThePickedPhotoInOneStep) {
    PhotoEditorSession session;
    Messages messages(session);
    const QString picked = photo(QStringLiteral("picked.png"), test::gradientImage(40, 30));
    test::wait(session.openPhoto(picked));
    // With no censor accepted, a reset clears the adjustments and reports just that. After a
    // censor it also brings back the picked file, and the message differs.
    session.setSlider(PhotoSlider::contrast, 1.3);
    test::wait(session.resetEditor());
    EXPECT_EQ(messages.last(), QStringLiteral("Ajustes restablecidos."));
    EXPECT_FALSE(hasEdits(session.settings()));

    ASSERT_TRUE(session.acceptCensorResult(session.origin(), censorResult(QStringLiteral("c1.png"))));
    ASSERT_TRUE(session.acceptCensorResult(session.origin(), censorResult(QStringLiteral("c22.png"))));
    // Watermarks are settings rather than part of the file, so the reset has to clear them in
    // addition to changing the path.
    session.setWatermarks({WatermarkElement::newElement(0)});
    test::wait(session.resetEditor());
    EXPECT_EQ(*session.settings().sourcePath, picked);
    EXPECT_TRUE(session.undoStack().isEmpty());
    EXPECT_TRUE(session.settings().watermarks.isEmpty());
    EXPECT_EQ(messages.last(), QStringLiteral("Foto restablecida al original."));
}

TEST_F(PhotoEditorSessionTest, UndoToADeletedVersionSaysSoAndDropsIt) {
    PhotoEditorSession session;
    Messages messages(session);
    const QString picked = photo(QStringLiteral("picked.png"), test::gradientImage(40, 30));
    test::wait(session.openPhoto(picked));
    const QString result = censorResult(QStringLiteral("c1.png"));
    ASSERT_TRUE(session.acceptCensorResult(session.origin(), result));
    // The undo entry now points to a file that is gone. The undo keeps the censored photo on
    // display and removes the entry, so a second undo doesn't run into it again.
    QFile::remove(picked);
    test::wait(session.undoLastDestructiveEdit());
    EXPECT_EQ(*session.settings().sourcePath, result);
    EXPECT_TRUE(session.undoStack().isEmpty());
    EXPECT_EQ(messages.last(), QStringLiteral("No encontré la versión anterior."));
}

TEST_F(PhotoEditorSessionTest, ACensorOfAnotherPhotoIsDropped) {
    PhotoEditorSession session;
    Messages messages(session);
    test::wait(session.openPhoto(photo(QStringLiteral("a.png"), test::gradientImage(40, 30))));
    // Taken before the second photo is opened, as a censor does when it starts, and handed back
    // afterwards as a late result.
    const PhotoOrigin startedOnA = session.origin();
    const QString b = photo(QStringLiteral("b.png"), test::gradientImage(50, 30));
    test::wait(session.openPhoto(b));

    const QString result = censorResult(QStringLiteral("c1.png"));
    // The last argument is the success message, which must not be shown for a dropped result.
    test::wait(session.finishCensor(startedOnA, result, QStringLiteral("Censura manual aplicada.")));
    EXPECT_EQ(*session.settings().sourcePath, b);
    EXPECT_TRUE(session.undoStack().isEmpty());
    EXPECT_EQ(session.settings().aiTool, AiTool::none);
    EXPECT_NE(messages.last(), QStringLiteral("Censura manual aplicada."));

    // Picking the very same file again is another photo too: the censor
    // was made before the edits were reset.
    test::wait(session.openPhoto(b));
    // Both openings share one path, so an origin has to tell them apart by more than the file
    // name.
    const PhotoOrigin startedOnB = session.origin();
    test::wait(session.openPhoto(b));
    EXPECT_FALSE(session.acceptCensorResult(startedOnB, result));
}

TEST_F(PhotoEditorSessionTest, AnUntouchedPngIsSavedByteIdenticalAsPng) {
    PhotoEditorSession session;
    Messages messages(session);
    const QString picked = photo(QStringLiteral("picked.png"), test::gradientImage(64, 40));
    test::wait(session.openPhoto(picked));
    test::wait(session.saveOnly());
    ASSERT_EQ(fakes.gallery->saved.size(), 1u);
    const auto& call = fakes.gallery->saved.front();
    EXPECT_TRUE(call.displayName.startsWith(QStringLiteral("GL_")));
    EXPECT_TRUE(call.displayName.endsWith(QStringLiteral(".png")));
    EXPECT_EQ(call.mimeType, QStringLiteral("image/png"));
    // With no edits the picked file is saved as it is. Encoding it again could change its bytes
    // even if the pixels stayed equal.
    EXPECT_EQ(fileBytes(call.path), fileBytes(picked));
    EXPECT_EQ(messages.last(),
              QStringLiteral("Foto guardada en la carpeta de salida con calidad alta."));
    EXPECT_FALSE(session.busy());
}

TEST_F(PhotoEditorSessionTest, AFailedCopyIsNotReportedAsSavedAndOffersSaveAs) {
    PhotoEditorSession session;
    Messages messages(session);
    test::wait(session.openPhoto(photo(QStringLiteral("a.png"), test::gradientImage(64, 40))));
    // An edit is needed here, because an untouched photo would be saved as a plain copy of its
    // file.
    session.setSlider(PhotoSlider::brightness, 0.1);
    // Makes the fake gallery refuse the file while rendering itself still succeeds.
    fakes.gallery->errorMessage = QStringLiteral("disco lleno");
    test::wait(session.saveOnly());
    ASSERT_EQ(messages.offers.size(), 1);
    // The offer carries the path of the finished render. That file must outlive the failed save,
    // because saveCopyAs copies it to the chosen place.
    const QString rendered = messages.offers.first();
    EXPECT_TRUE(isNonEmptyFile(rendered));
    const QString text = messages.last();
    EXPECT_FALSE(text.contains(QStringLiteral("quedó guardada")));
    EXPECT_TRUE(text.contains(QStringLiteral("Guardar como")));
    EXPECT_TRUE(fakes.debugLog->lines.contains(QStringLiteral("Gallery save error: disco lleno")));

    const QString target = QDir(fakes.folders->root()).filePath(QStringLiteral("elegida.jpg"));
    EXPECT_TRUE(test::wait(session.saveCopyAs(rendered, target)));
    EXPECT_EQ(fileBytes(target), fileBytes(rendered));
}

TEST_F(PhotoEditorSessionTest, WithoutAGalleryTheSaveFails) {
    Services s = fakes.services();
    s.gallery = nullptr;
    // The list of services is built afresh, without the clock set in SetUp, so the stepping clock
    // has to be put in again.
    s.clock = std::make_shared<test::SteppingClock>();
    registerServices(s);
    PhotoEditorSession session;
    Messages messages(session);
    test::wait(session.openPhoto(photo(QStringLiteral("a.png"), test::gradientImage(64, 40))));
    test::wait(session.saveOnly());
    EXPECT_EQ(messages.last(), QStringLiteral("No pude guardar la foto."));
    // The user sees a general message, and the cause goes to the debug log.
    EXPECT_TRUE(fakes.debugLog->lines.last().startsWith(QStringLiteral("Photo save error: ")));
}

TEST_F(PhotoEditorSessionTest, ShareSendsTheRenderWithItsText) {
    PhotoEditorSession session;
    test::wait(session.openPhoto(photo(QStringLiteral("a.png"), test::gradientImage(64, 40))));
    session.setWatermarks({WatermarkElement::newElement(0)});
    test::wait(session.share());
    ASSERT_EQ(fakes.shareSheet->shared.size(), 1u);
    EXPECT_TRUE(fakes.shareSheet->shared.front().first.endsWith(QStringLiteral(".png")));
    EXPECT_EQ(fakes.shareSheet->shared.front().second, QStringLiteral("Editado con VORELA"));
}

TEST_F(PhotoEditorSessionTest, SaveAndCensorRefuseToStartWhileBusyButSlidersStillWork) {
    PhotoEditorSession session;
    test::wait(session.openPhoto(photo(QStringLiteral("a.png"), test::gradientImage(64, 40))));
    // A QCoro task starts at the call and runs to its first suspension, so the session is already
    // busy on the next line although nothing has been awaited.
    auto saving = session.saveOnly();  // runs until its background steps answer
    ASSERT_TRUE(session.busy());
    // The refused save ends without reaching the gallery; the count of one at the end of the test
    // shows it.
    test::wait(session.saveOnly());
    const FaceSearchOutcome refused = test::wait(session.findFacesForCensor());
    EXPECT_TRUE(refused.dropped);
    session.setSlider(PhotoSlider::saturation, 1.2);
    EXPECT_DOUBLE_EQ(session.settings().adjustments.saturation, 1.2);
    // The first save must finish before the session goes out of scope, since its coroutine still
    // works on it.
    test::wait(std::move(saving));
    EXPECT_FALSE(session.busy());
    EXPECT_EQ(fakes.gallery->saved.size(), 1u);
}

// Waits (without a time limit of its own) until the condition holds.
template <class Condition>
bool processUntil(Condition condition) {
    // The limit of 120 seconds stops a hang from blocking the run. Events are handled in rounds of
    // at most 20 ms, and the condition is tested once more at the end so that a late success still
    // counts.
    QDeadlineTimer generous(120000);
    while (!condition() && !generous.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// Save, share and the face search run as jobs of the application's runner;
// each can be cancelled from the overlay and then changes nothing: no file
// reaches the gallery or the share sheet, no face list comes back, the
// photo and its settings stay.
TEST_F(PhotoEditorSessionTest, BusyWorkRunsAsACancellableJob) {
    struct Case {
        const char* what;
        const char* jobTitle;
        const char* cancelledMessage;
    } cases[] = {{"save", "Guardar foto", "Guardado cancelado."},
                 {"share", "Preparar foto para compartir", "Cancelaste la preparación de la foto."},
                 {"search", "Buscar rostros", "Búsqueda de rostros cancelada."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhotoEditorSession session;
        Messages messages(session);
        // The photo has a face that an uncancelled search finds, so an empty list in the search
        // case is the effect of cancelling.
        const QString picked = photo(QStringLiteral("%1.png").arg(c.what),
                                     decodePhotoFile(test::fixturePath(QStringLiteral("photos/face_astronaut.png"))));
        test::wait(session.openPhoto(picked));
        session.setSlider(PhotoSlider::brightness, 0.1);
        const PhotoEditSettings before = session.settings();
        // Filled by the search case alone, so the checks on it are skipped for save and share.
        std::optional<FaceSearchOutcome> searched;
        // The coroutine reaches its captures through this lambda object, so the lambda has to live
        // until the task has ended. Calling a temporary lambda here would leave the references
        // dangling.
        auto run = [&]() -> QCoro::Task<> {
            if (QLatin1String(c.what) == QLatin1String("save")) {
                auto t = session.saveOnly();
                co_await t;
            } else if (QLatin1String(c.what) == QLatin1String("share")) {
                auto t = session.share();
                co_await t;
            } else {
                auto t = session.findFacesForCensor();
                searched = co_await t;
            }
        };
        auto running = run();
        ASSERT_TRUE(session.busy());
        // The session is busy at once, but the job to cancel may appear only after the event loop
        // has turned, so the test waits for it before it cancels.
        ASSERT_TRUE(processUntil([&] { return session.canCancelBusyWork(); }));
        const QList<std::shared_ptr<Job>> jobs = jobRunner().jobs();
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_EQ(jobs.first()->title(), QString::fromUtf8(c.jobTitle));
        session.cancelBusyWork();
        // A request to cancel counts at once: it can't be repeated even while the job is still
        // winding down.
        EXPECT_FALSE(session.canCancelBusyWork());
        test::wait(std::move(running));
        EXPECT_FALSE(session.busy());
        // The last message must be the one for cancelling, not a success or an error that arrives
        // afterwards.
        EXPECT_EQ(messages.last(), QString::fromUtf8(c.cancelledMessage));
        EXPECT_TRUE(fakes.gallery->saved.empty());
        EXPECT_TRUE(fakes.shareSheet->shared.empty());
        if (searched) {
            EXPECT_TRUE(searched->dropped);
            EXPECT_TRUE(searched->boxes.isEmpty());
            EXPECT_FALSE(searched->manualOfferMessage.has_value());
        }
        EXPECT_EQ(session.settings().sourcePath, before.sourcePath);
        EXPECT_DOUBLE_EQ(session.settings().adjustments.brightness, before.adjustments.brightness);
        EXPECT_EQ(session.settings().aiTool, before.aiTool);
        // The runner is shared by the cases, and a job may leave its list a little after the
        // session is free. Without this wait the next case could count two jobs.
        EXPECT_TRUE(processUntil([] { return jobRunner().jobs().isEmpty(); }));
    }
}

// The picker stays usable while the face search runs: faces found on the
// photo shown when the search began are dropped once another is shown.
TEST_F(PhotoEditorSessionTest, FacesFoundAfterAnotherPhotoWasPickedAreDropped) {
    PhotoEditorSession session;
    const QString astronaut = photo(QStringLiteral("astronauta.png"),
                                    decodePhotoFile(test::fixturePath(QStringLiteral("photos/face_astronaut.png"))));
    const QString other = photo(QStringLiteral("otra.png"), test::gradientImage(90, 60));
    test::wait(session.openPhoto(astronaut));
    auto searching = session.findFacesForCensor();
    ASSERT_TRUE(session.busy());
    // Opening a photo is accepted while the search is running, unlike saving or a second search.
    test::wait(session.openPhoto(other));
    const FaceSearchOutcome outcome = test::wait(std::move(searching));
    EXPECT_TRUE(outcome.dropped);
    // The outcome names the photo it was started on, which tells the caller that it doesn't belong
    // to the one on display.
    EXPECT_EQ(outcome.origin.sourcePath, astronaut);
    EXPECT_EQ(*session.settings().sourcePath, other);
    EXPECT_TRUE(session.undoStack().isEmpty());

    // Left alone, the same search finds the astronaut.
    test::wait(session.openPhoto(astronaut));
    const FaceSearchOutcome found = test::wait(session.findFacesForCensor());
    EXPECT_FALSE(found.dropped);
    EXPECT_EQ(found.boxes.size(), 1);
}

// A picture refused before decoding is not opened: its reason is the message.
TEST_F(PhotoEditorSessionTest, AnOversizedPictureIsRefusedWithItsReason) {
    PhotoEditorSession session;
    Messages messages(session);
    // A real 16 × 16 JPEG whose frame header declares 30000 × 30000.
    std::vector<uchar> buffer;
    imageEncode(".jpg", test::gradientImage(16, 16), buffer);
    QByteArray bytes(reinterpret_cast<const char*>(buffer.data()), qsizetype(buffer.size()));
    // Finds the marker of a baseline frame header. After its two bytes come two for the length and
    // one for the precision, so the height sits at offset 5 and the width at 7, both big-endian.
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    // Only the declared size changes; the pixel data stays that of a 16 × 16 picture. 30000 ×
    // 30000 makes the 900 megapixels named in the message.
    qToBigEndian(quint16(30000), bytes.data() + sof + 5);
    qToBigEndian(quint16(30000), bytes.data() + sof + 7);
    const QString bomb = QDir(fakes.folders->root()).filePath(QStringLiteral("bomba.jpg"));
    ASSERT_TRUE(test::writeBytes(bomb, bytes));
    test::wait(session.openPhoto(bomb));
    EXPECT_FALSE(session.hasPhoto());
    EXPECT_TRUE(messages.last().contains(QStringLiteral("900 megapíxeles"))) << messages.last().toStdString();
}

TEST(PhotoEditorMime, ByExtension) {
    // The extension is matched without regard to case, and an unlisted or empty one falls back to
    // image/jpeg, so bmp does too.
    const std::pair<const char*, const char*> cases[] = {
        {"png", "image/png"}, {"PNG", "image/png"},   {"webp", "image/webp"}, {"heic", "image/heic"},
        {"heif", "image/heif"}, {"jpg", "image/jpeg"}, {"bmp", "image/jpeg"}, {"", "image/jpeg"},
    };
    for (const auto& [ext, mime] : cases)
        EXPECT_EQ(mimeForExtension(QString::fromUtf8(ext)), QString::fromUtf8(mime)) << ext;
}

}  // namespace
