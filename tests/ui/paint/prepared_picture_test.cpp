/*
 * Checks the ready-to-use picture format, a 16-byte header followed by premultiplied pixels, and
 * the loader that prefers such a copy over decoding the PNG. The loader is asked for the PNG's
 * path in either case; malformed bytes and missing pictures must give a null image.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QResource>

#include "ui/paint/prepared_picture.h"

namespace vorela {
namespace {

// The splash's prepared copy is embedded uncompressed and holds exactly the
// PNG's pixels, so the first frame shows the same picture without decoding.
TEST(PreparedPicture, TheSplashIsEmbeddedPreparedWithThePngsPixels) {
    const QResource prepared(QStringLiteral(":/assets/images/splash.vraw"));
    ASSERT_TRUE(prepared.isValid());
    EXPECT_EQ(prepared.compressionAlgorithm(), QResource::NoCompression);
    const QImage fast = loadPreparedPicture(QStringLiteral(":/assets/images/splash.png"));
    const QImage decoded =
        QImage(QStringLiteral(":/assets/images/splash.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Without this, two null images would compare equal below and the test would pass with no
    // picture at all.
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(fast.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(fast, decoded);
    // Shared with the embedded bytes, not copied.
    EXPECT_EQ(static_cast<const void*>(fast.constBits()),
              static_cast<const void*>(prepared.data() + 16));
}

TEST(PreparedPicture, BytesThatAreNotAPreparedPictureGiveNoPicture) {
    QImage image(5, 3, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30, 128));
    const QByteArray good = preparedPictureBytes(image);
    ASSERT_EQ(good.size(), 16 + 5 * 3 * 4);
    EXPECT_EQ(preparedPictureFromBytes(good), image.convertToFormat(QImage::Format_ARGB32_Premultiplied));

    // Overwrites one 32-bit header field, lowest byte first, in a copy, so `good` stays intact for
    // the other cases. The cases use offset 4 for the width, 8 for the height and 12 for the bytes
    // per row.
    const auto withField = [&](int offset, quint32 value) {
        QByteArray b = good;
        for (int i = 0; i < 4; ++i) b[offset + i] = char((value >> (8 * i)) & 0xFF);
        return b;
    };
    // A valid row here takes 5 * 4 = 20 bytes, so 16 is too short and 22 is no multiple of 4.
    // Height 0x40000001 times 20 wraps to just 20 in 32 bits, so a size computed that narrowly
    // would look small enough to fit.
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"header only", good.left(16)},
        {"one byte short", good.chopped(1)},
        {"one byte too many", good + 'x'},
        {"another magic", QByteArray("PNG!") + good.mid(4)},
        {"zero width", withField(4, 0)},
        {"zero height", withField(8, 0)},
        {"rows narrower than the width", withField(12, 16)},
        {"rows not a whole number of pixels", withField(12, 22)},
        {"a side beyond any picture", withField(4, 0x7FFFFFFF)},
        {"a height whose rows overflow the size", withField(8, 0x40000001)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(preparedPictureFromBytes(c.bytes).isNull());
    }
}

TEST(PreparedPicture, APngWithoutPreparedCopyIsDecoded) {
    const QImage logo = loadPreparedPicture(QStringLiteral(":/assets/images/logo.png"));
    EXPECT_EQ(logo.size(), QSize(512, 512));
    EXPECT_TRUE(loadPreparedPicture(QStringLiteral(":/assets/images/none.png")).isNull());
}

}  // namespace
}  // namespace vorela
