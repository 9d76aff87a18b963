/*
 * Sends unreadable and one-pixel files through decoding, rendering and censoring, and checks that
 * the three agree on whether a picture can be read. An unreadable file gives an empty optional
 * from decodeOriginal and from the render pipeline, while the censor worker throws a PhotoError
 * with its message. The result of decodeOriginal sets what the other two are held to.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "modules/photo_editor/face_censor_worker.h"
#include "modules/photo_editor/photo_analyzer.h"
#include "media/photo_error.h"
#include "modules/photo_editor/photo_render_pipeline.h"
#include "modules/photo_editor/photo_test_images.h"
#include "modules/photo_editor/photo_test_services.h"

namespace vorela {
namespace {

// Broken or odd pictures through every entry point: each answers nothing or
// its own message, never a crash.
TEST(PhotoBadInputTest, EveryEntryPointCopes) {
    test::PhotoServicesScope scope;
    const QDir dir(scope.folders->sub(QStringLiteral("in")));
    std::vector<uchar> jpeg;
    imageEncode(".jpg", test::gradientImage(300, 200), jpeg);
    // The encoded JPEG has to be longer than 400 bytes, because the copy takes that many from the
    // buffer without checking.
    const QByteArray truncated(reinterpret_cast<const char*>(jpeg.data()), 400);
    ASSERT_TRUE(test::writeBytes(dir.filePath(QStringLiteral("vacia.jpg")), {}));
    ASSERT_TRUE(test::writeBytes(dir.filePath(QStringLiteral("cortada.jpg")), truncated));
    ASSERT_TRUE(test::writeBytes(dir.filePath(QStringLiteral("texto.png")), "esto es texto"));
    ASSERT_TRUE(test::writeImage(dir.filePath(QStringLiteral("punto.png")), cv::Mat(1, 1, CV_8UC3, cv::Scalar(1, 2, 3))));
    struct Case {
        const char* name;
        bool decodes;  // whether the picture can be read at all
    } cases[] = {{"vacia.jpg", false}, {"cortada.jpg", false}, {"texto.png", false}, {"punto.png", true}, {"falta.jpg", false}};
    // The last name, falta.jpg, is not written above, so it stands for a missing file.
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        SCOPED_TRACE(c.name);
        // A truncated JPEG is refused like any other unreadable picture.
        const auto original = decodeOriginal(path);
        // Later checks use the actual result rather than the table, so one wrong decode is
        // reported once and not again by each following step.
        const bool decodes = original.has_value();
        EXPECT_EQ(decodes, c.decodes);
        if (decodes) {
            // One pixel leaves nothing to sample: the default diagnosis.
            EXPECT_EQ(original->width, 1);
            EXPECT_EQ(original->height, 1);
            EXPECT_EQ(PhotoAnalyzer::analyze(original->image, original->width, original->height), PhotoDiagnosis{});
        }
        for (AiTool tool : {AiTool::custom, AiTool::enhance, AiTool::clean}) {
            // A new pipeline for each tool keeps one render from leaning on state left by another.
            auto pipeline = std::make_shared<PhotoRenderPipeline>();
            PhotoEditSettings s;
            s.sourcePath = path;
            s.aiTool = tool;
            // The crop and the watermark make the one-pixel picture pass through those steps too.
            s.squareCrop = true;
            s.watermarks = {WatermarkElement::newElement(0)};
            const auto out = test::wait(pipeline->renderEditedImage(s));
            EXPECT_EQ(out.has_value(), decodes);
        }
        const QString censored = automaticCensorOutputPath();
        try {
            FaceCensorWorker::run({{0, 0, 1, 1}}, censored, path, 0);
            // Reached when run() returned normally, which is right just for a readable picture;
            // the catch block covers the opposite case.
            EXPECT_TRUE(decodes);
        } catch (const PhotoError& e) {
            EXPECT_FALSE(decodes);
            EXPECT_EQ(e.message(), QStringLiteral("No se pudo leer la imagen"));
        }
    }
}

}  // namespace
}  // namespace vorela
