/*
 * Tests obtaining the face model and finding faces with it. A usable stored copy is taken first,
 * then the copy shipped with the program, and last a download, here answered by a server on the
 * local machine. Failures arrive as PhotoError texts, so many checks compare the exact message.
 * The services scope supplies the folders and the log that the checks look into, and takes the
 * network client where a test brings its own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/platform/impl/network_http_client.h"
#include "vision/face_detection.h"
#include "vision/face_model.h"
#include "media/photo_error.h"
#include "modules/photo_editor/photo_test_images.h"
#include "modules/photo_editor/photo_test_services.h"
#include "modules/photo_editor/loopback_http.h"
#include "support/fakes/fake_services.h"
#include "support/fixture_files.h"

namespace vorela {
namespace {

// Runs f and returns the text of the PhotoError it throws, or an empty string when it throws
// nothing; exceptions of other types pass through and fail the test.
QString errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const PhotoError& e) {
        return e.message();
    }
    return {};
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Points the model download at a local server with a short time limit. http is declared before
// scope because members are built in that order and scope takes the client.
class FaceModelTest : public ::testing::Test {
protected:
    std::shared_ptr<NetworkHttpClient> http = std::make_shared<NetworkHttpClient>();
    test::PhotoServicesScope scope{http};
    test::LoopbackHttpServer server;
    PhotoEditorSettings settings;
    QStringList messages;

    void SetUp() override {
        settings.modelHost = server.host();
        settings.modelDownloadTimeoutMs = 400;
        settings.bundledModel.clear();  // these tests are about the download
    }
    QString modelFile() { return yunetModelPath(); }
    // Waits for the model and returns its path; a failure comes out as an exception, and progress
    // texts pile up in messages.
    QString ensure() {
        return test::wait(ensureYunetModel(settings, [this](const QString& m) { messages << m; }));
    }
};

// The size limit decides whether a stored file is used: 200001 bytes pass without any request,
// while 200000 bytes count as no model and start the download.
TEST_F(FaceModelTest, StoredModelSizeRule) {
    EXPECT_EQ(modelFile(), scope.folders->applicationSupportDir() +
                               QStringLiteral("/models/face_detection_yunet_2023mar.onnx"));
    QDir().mkpath(QFileInfo(modelFile()).path());
    // The content is no real model, so at this stage only the size is looked at.
    ASSERT_TRUE(test::writeBytes(modelFile(), QByteArray(200001, 'x')));
    EXPECT_EQ(ensure(), modelFile());
    EXPECT_EQ(server.requests, 0);
    EXPECT_TRUE(messages.isEmpty());

    ASSERT_TRUE(test::writeBytes(modelFile(), QByteArray(200000, 'x')));
    server.status = 404;
    EXPECT_EQ(errorOf([&] { ensure(); }),
              QStringLiteral("No se pudo descargar el modelo facial de Windows (HTTP 404)."));
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(server.lastRequestLine,
              QByteArray("GET /opencv/face_detection_yunet/resolve/main/face_detection_yunet_2023mar.onnx HTTP/1.1"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Preparando detector facial de Windows...")});
}

// Each row makes the download fail differently: 199999 bytes are too few, 300000 bytes pass the
// size rule but are no model, status 500 is refused despite a large body, and a silent server runs
// into the 400 ms limit. reported is the status named in the message, with 0 for no answer.
TEST_F(FaceModelTest, DownloadFailuresTable) {
    struct Case {
        const char* what;
        int status;
        QByteArray body;
        bool silent;
        int reported;
    } cases[] = {
        {"short body", 200, QByteArray(199999, 'a'), false, 200},
        {"big but not a model", 200, QByteArray(300000, 'a'), false, 200},
        {"server error", 500, QByteArray(300000, 'a'), false, 500},
        {"timeout", 200, {}, true, 0},
    };
    for (const Case& c : cases) {
        server.status = c.status;
        server.body = c.body;
        server.silent = c.silent;
        // No answer at all names the network's reason rather than "HTTP 0".
        const QString detail = c.reported ? QStringLiteral("HTTP %1").arg(c.reported)
                                          : QStringLiteral("sin respuesta del servidor: se agotó el tiempo de espera");
        EXPECT_EQ(errorOf([&] { ensure(); }),
                  QStringLiteral("No se pudo descargar el modelo facial de Windows (%1).").arg(detail))
            << c.what;
        EXPECT_FALSE(QFileInfo::exists(modelFile())) << c.what;
        // No partial download may remain under another name either.
        EXPECT_TRUE(QDir(QFileInfo(modelFile()).path()).entryList(QDir::Files).isEmpty()) << c.what;
    }
}

TEST_F(FaceModelTest, DownloadsTheRealModelOnce) {
    const QString real = test::yunetModelPath();
    server.body = readAll(real);
    EXPECT_EQ(ensure(), modelFile());
    EXPECT_EQ(readAll(modelFile()), server.body);
    // The second call finds the stored file, so the request count stays at one.
    EXPECT_EQ(ensure(), modelFile());
    EXPECT_EQ(server.requests, 1);
    EXPECT_TRUE(isUsableYunetModel(server.body));
}

// Without a usable stored copy the model shipped with the program is
// installed first; a shipped copy that is missing, too small or not a model
// leads to the download, and nothing unusable is ever stored.
TEST_F(FaceModelTest, InstallsTheBundledCopyBeforeAnyDownload) {
    // Large enough for the size rule, so only a look at the content can refuse it.
    const QString junk = QDir(scope.folders->sub(QStringLiteral("in"))).filePath(QStringLiteral("junk.onnx"));
    ASSERT_TRUE(test::writeBytes(junk, QByteArray(300000, 'x')));
    const QString shipped = PhotoEditorSettings().bundledModel;
    ASSERT_EQ(readAll(shipped), readAll(test::yunetModelPath()));
    struct Case {
        QString bundled;
        bool installed;
    } cases[] = {
        {shipped, true},
        {test::yunetModelPath(), true},
        {junk, false},
        {QStringLiteral("/nonexistent/face.onnx"), false},
    };
    // Every download fails, so a case can succeed only through the shipped copy.
    server.status = 503;
    QDir().mkpath(QFileInfo(modelFile()).path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundled.toStdString());
        QFile::remove(modelFile());
        ASSERT_TRUE(test::writeBytes(modelFile(), QByteArray(1000, 'x')));  // too small: not a model
        // Both add up over calls, so they start afresh for each case.
        server.requests = 0;
        messages.clear();
        settings.bundledModel = c.bundled;
        if (c.installed) {
            EXPECT_EQ(ensure(), modelFile());
            EXPECT_EQ(readAll(modelFile()), readAll(test::yunetModelPath()));
            EXPECT_EQ(server.requests, 0);
            EXPECT_TRUE(messages.isEmpty());
        } else {
            EXPECT_EQ(errorOf([&] { ensure(); }),
                      QStringLiteral("No se pudo descargar el modelo facial de Windows (HTTP 503)."));
            EXPECT_EQ(server.requests, 1);
            // The failed download leaves the old file as it was, 1000 bytes long.
            EXPECT_EQ(readAll(modelFile()).size(), 1000);
        }
    }
}

// A first run without network: empty support folder, every request fails,
// and the first detection still finds the astronaut's face.
TEST(FaceDetectionOfflineTest, FirstDetectionUsesTheShippedModel) {
    auto http = std::make_shared<test::FakeHttpClient>();
    // Any request would fail, so a detected face shows that the model was installed without the
    // network.
    http->fallback = HttpResponse{0, {}, false, QStringLiteral("Host unreachable")};
    test::PhotoServicesScope scope{http};
    ASSERT_TRUE(QDir(scope.folders->applicationSupportDir()).isEmpty());
    QStringList messages;
    const QList<FaceBox> boxes = test::wait(detectFaceBoxesForCensor(
        test::fixturePath(QStringLiteral("photos/face_astronaut.png")), {},
        [&](const QString& m) { messages << m; }));
    ASSERT_EQ(boxes.size(), 1);
    // The box is widened around its centre: 178 + 45 = 223 is the middle of the raw face, and half
    // of 1.08 × 90 is 48.6, so left lies near 174.4.
    EXPECT_NEAR(boxes[0].left, 178 + 45 - 0.54 * 90, 6);
    EXPECT_TRUE(http->requested.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(QFileInfo(yunetModelPath()).size() > kYunetModelMinimumBytes);
}

class FaceDetectionTest : public ::testing::Test {
protected:
    test::PhotoServicesScope scope;
    // Built from scope, so it must be declared after it.
    QString dir = scope.folders->sub(QStringLiteral("in"));
};

TEST_F(FaceDetectionTest, LoadImageFailureTexts) {
    const QString empty = QDir(dir).filePath(QStringLiteral("vacia.jpg"));
    const QString text = QDir(dir).filePath(QStringLiteral("nota.png"));
    const QString truncated = QDir(dir).filePath(QStringLiteral("cortada.jpg"));
    ASSERT_TRUE(test::writeBytes(empty, {}));
    ASSERT_TRUE(test::writeBytes(text, "no soy una foto"));
    std::vector<uchar> jpeg;
    imageEncode(".jpg", test::gradientImage(200, 200), jpeg);
    // Keeps the first 300 bytes; the encoded picture has to be longer than that for the file to be
    // a truncated one.
    ASSERT_TRUE(test::writeBytes(truncated, QByteArray(reinterpret_cast<const char*>(jpeg.data()), 300)));
    // A truncated JPEG is refused with the decoding text, not half decoded.
    const std::pair<QString, QString> cases[] = {
        {QDir(dir).filePath(QStringLiteral("nada.jpg")), QStringLiteral("La fotografía seleccionada ya no existe en el dispositivo.")},
        {empty, QStringLiteral("La fotografía seleccionada está vacía.")},
        {text, QStringLiteral("No se pudo interpretar la fotografía seleccionada como JPG o PNG.")},
        {truncated, QStringLiteral("No se pudo interpretar la fotografía seleccionada como JPG o PNG.")},
    };
    for (const auto& [path, message] : cases) EXPECT_EQ(errorOf([&] { loadImageForOpenCv(path); }), message);
    // The temporary copy never stays behind.
    EXPECT_TRUE(QDir(scope.folders->temporaryDir()).entryList({QStringLiteral("vorela_face_*")}).isEmpty());
}

TEST_F(FaceDetectionTest, FindsTheAstronautAndNoFaceInTheCoffee) {
    const QString model = test::yunetModelPath();
    const QString face = test::fixturePath(QStringLiteral("photos/face_astronaut.png"));
    const QString coffee = test::fixturePath(QStringLiteral("photos/no_face_coffee.png"));
    // The model comes from the application-support folder.
    QDir().mkpath(QFileInfo(yunetModelPath()).path());
    // QFile::copy neither creates folders nor overwrites a file, so the folder is made first and
    // the model must not be there yet.
    ASSERT_TRUE(QFile::copy(model, yunetModelPath()));

    const QList<FaceBox> boxes = test::wait(detectFaceBoxesForCensor(face));
    ASSERT_EQ(boxes.size(), 1);
    // Raw face about (178, 63) 90 × 113, enlarged by 8 % and 13 %.
    EXPECT_NEAR(boxes[0].left, 178 + 45 - 0.54 * 90, 6);
    // About 97.2 wide and 127.7 high.
    EXPECT_NEAR(boxes[0].width(), 1.08 * 90, 6);
    EXPECT_NEAR(boxes[0].height(), 1.13 * 113, 6);
    EXPECT_EQ(scope.log->lines().last(), QStringLiteral("Face censor Windows YuNet: 1"));

    EXPECT_TRUE(test::wait(detectFaceBoxesForCensor(coffee)).isEmpty());
    // Finding no face is a normal result: an empty list and a logged 0, not an error.
    EXPECT_EQ(scope.log->lines().last(), QStringLiteral("Face censor Windows YuNet: 0"));

    // A 1 × 1 picture runs through without a face.
    const QString tiny = QDir(dir).filePath(QStringLiteral("tiny.png"));
    ASSERT_TRUE(test::writeImage(tiny, cv::Mat(1, 1, CV_8UC3, cv::Scalar::all(120))));
    EXPECT_TRUE(test::wait(detectFaceBoxesForCensor(tiny)).isEmpty());
    // A picture that does not decode reports the loader's text.
    const QString text = QDir(dir).filePath(QStringLiteral("nota.png"));
    ASSERT_TRUE(test::writeBytes(text, "hola"));
    EXPECT_EQ(errorOf([&] { test::wait(detectFaceBoxesForCensor(text)); }),
              QStringLiteral("No se pudo interpretar la fotografía seleccionada como JPG o PNG."));
}

// A stored model that passes the size rule but does not load is replaced by
// the shipped copy at the first search, not used (and failing) for ever;
// a model under a folder name outside ASCII is read all the same.
TEST_F(FaceDetectionTest, ADamagedStoredModelIsReplacedAndUnicodeFoldersWork) {
    const QString face = test::fixturePath(QStringLiteral("photos/face_astronaut.png"));
    QDir().mkpath(QFileInfo(yunetModelPath()).path());
    // 300000 bytes pass the size rule, so the damage shows only when the model is loaded.
    ASSERT_TRUE(test::writeBytes(yunetModelPath(), QByteArray(300000, 'x')));
    const QList<FaceBox> boxes = test::wait(detectFaceBoxesForCensor(face));
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(readAll(yunetModelPath()), readAll(test::yunetModelPath()));
    EXPECT_TRUE(scope.log->lines().contains(QStringLiteral("Face model: the stored copy does not load; it is replaced")));

    const QString unicodeFolder = scope.folders->sub(QStringLiteral("José Müller/modelos"));
    const QString unicodeModel = QDir(unicodeFolder).filePath(QStringLiteral("yunet ñ.onnx"));
    ASSERT_TRUE(QFile::copy(test::yunetModelPath(), unicodeModel));
    // Takes the model path directly, so the stored copy plays no part here.
    EXPECT_EQ(test::wait(detectFaceBoxesWithModel(face, unicodeModel)).size(), 1);
}

}  // namespace
}  // namespace vorela
