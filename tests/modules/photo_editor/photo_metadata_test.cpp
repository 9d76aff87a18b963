/*
 * Builds small JPEG and PNG pictures with metadata spliced in by hand, then checks what the
 * stripping, decoding, preview and save code make of them. The byte helpers nest: exifTiff() makes
 * a TIFF block, which segment() wraps for JPEG or a chunk wraps for PNG, and the result is
 * inserted between the parts of a really encoded picture. The first tests call the metadata and
 * orientation functions directly. The last ones run an editor session over fake services and read
 * the file recorded in the fake gallery, so each must wait for opening and saving before it looks
 * there.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "modules/photo_editor/photo_editor_session.h"
#include "media/photo_image_io.h"
#include "media/photo_metadata.h"
#include "media/photo_orientation.h"
#include "modules/photo_editor/photo_preview_image.h"
#include "modules/photo_editor/photo_test_images.h"
#include "modules/photo_editor/photo_test_services.h"
#include "support/fakes/fake_services.h"

using namespace vorela;

namespace {

// Keeps the low 16 bits, high byte first: 0x8825 becomes 0x88 0x25.
QByteArray be16(int v) { return QByteArray(1, char(v >> 8)) + QByteArray(1, char(v & 0xFF)); }
QByteArray be32(quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian(v, reinterpret_cast<uchar*>(b.data()));
    return b;
}

// A big-endian TIFF block: orientation, camera make and a GPS block whose
// latitude reference is "N".
QByteArray exifTiff(int orientation) {
    // The explicit length keeps the NUL inside the literal. The offsets written below count from
    // this first byte, so adding or resizing an entry means recomputing both 50 and 68.
    QByteArray t("MM\0*", 4);
    t += be32(8);
    // IFD0 at 8: three entries, then the GPS IFD at 8 + 2 + 36 + 4 = 50 and
    // the make text at 50 + 2 + 12 + 4 = 68.
    t += be16(3);
    t += be16(0x010F) + be16(2) + be32(10) + be32(68);         // Make, ASCII, 10 chars at 68
    // A 16-bit value sits at the front of the four-byte value field, so the orientation comes
    // first and two zero bytes pad the entry to its 12 bytes.
    t += be16(0x0112) + be16(3) + be32(1) + be16(orientation) + be16(0);
    t += be16(0x8825) + be16(4) + be32(1) + be32(50);          // GPS IFD pointer
    t += be32(0);
    t += be16(1);
    // Two characters with their NUL fit in the value field, so the text is stored here and not at
    // an offset.
    t += be16(0x0001) + be16(2) + be32(2) + QByteArray("N\0\0\0", 4);  // GPSLatitudeRef
    t += be32(0);
    t += QByteArray("CamaraJose", 10);
    return t;
}

// The length field counts its own two bytes but not the marker, hence the + 2; a payload may
// therefore hold at most 65533 bytes.
QByteArray segment(int marker, const QByteArray& payload) {
    return QByteArray(1, char(0xFF)) + QByteArray(1, char(marker)) + be16(int(payload.size()) + 2) + payload;
}

// A real JPEG with EXIF (GPS, make, orientation), XMP, IPTC and a comment
// inserted after its first segment.
QByteArray jpegWithMetadata(int orientation) {
    const QByteArray plain = encodeJpeg(test::gradientImage(64, 40), 90);
    // Bytes 0-1 are the start marker, 2-3 the first segment's marker and 4-5 its length, which
    // counts from offset 4. A length of 16 thus ends the segment at 20. The quint8 casts stop
    // bytes above 0x7F from turning negative.
    const int firstEnd = 4 + ((quint8(plain[4]) << 8) | quint8(plain[5]));
    QByteArray meta = segment(0xE1, QByteArray("Exif\0\0", 6) + exifTiff(orientation));
    meta += segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) +
                              "<x:xmpmeta><dc:creator>Jose Dueno</dc:creator></x:xmpmeta>");
    meta += segment(0xED, QByteArray("Photoshop 3.0\0", 14) + "8BIM IPTC Jose");
    meta += segment(0xFE, "Comentario de Jose");
    return plain.left(firstEnd) + meta + plain.mid(firstEnd);
}

// Looks for the raw text that jpegWithMetadata() and the PNG test plant. "Exif" is not among the
// needles because a stripped picture may still carry its orientation.
bool carriesPersonalData(const QByteArray& bytes) {
    for (const char* needle : {"CamaraJose", "xmpmeta", "Photoshop", "Jose", "8BIM"})
        if (bytes.contains(needle)) return true;
    return false;
}

// Two pictures that both fail to decode do not count as equal, and the sizes are compared first
// because cv::norm needs matching ones. A zero NORM_INF means no channel of any pixel differs.
bool samePixels(const QByteArray& a, const QByteArray& b) {
    const cv::Mat x = decodePhoto(a), y = decodePhoto(b);
    return !x.empty() && x.size == y.size && cv::norm(x, y, cv::NORM_INF) == 0;
}

TEST(PhotoMetadata, JpegLosesItsMetadataButNotItsPixelsOrOrientation) {
    for (const int orientation : {1, 6}) {
        const QByteArray original = jpegWithMetadata(orientation);
        // Proves the handmade block is readable, so the checks after stripping don't pass on a
        // picture that never had an orientation.
        ASSERT_EQ(photoExifOrientation(original), orientation);
        const auto stripped = withoutPhotoMetadata(original);
        ASSERT_TRUE(stripped.has_value());
        EXPECT_FALSE(carriesPersonalData(*stripped)) << orientation;
        EXPECT_EQ(photoExifOrientation(*stripped), orientation);
        EXPECT_TRUE(samePixels(original, *stripped)) << orientation;
        // The compressed picture itself is left byte for byte.
        const qsizetype scan = original.indexOf(QByteArray("\xFF\xDA", 2));
        // The scan starts at the first FF DA marker; matching everything from there to the end
        // rules out a re-encode.
        EXPECT_TRUE(stripped->endsWith(original.mid(scan)));
    }
}

TEST(PhotoMetadata, PngLosesTextChunksAndKeepsOrientation) {
    const QByteArray plain = encodePng(test::gradientImage(32, 20));
    const auto chunk = [](const QByteArray& type, const QByteArray& data) {
        // The CRC is not checked by the stripper; any four bytes do.
        return be32(quint32(data.size())) + type + data + be32(0);
    };
    // 8 signature bytes plus the IHDR chunk: 4 length, 4 type, 13 data and 4 CRC, so 33. IHDR must
    // stay the first chunk.
    const qsizetype afterHeader = 8 + 25;
    const QByteArray withText = plain.left(afterHeader) + chunk("tEXt", QByteArray("Author\0Jose", 11)) +
                                chunk("eXIf", exifTiff(3)) + chunk("iTXt", "XML:com.adobe.xmp xmpmeta") +
                                plain.mid(afterHeader);
    const auto stripped = withoutPhotoMetadata(withText);
    ASSERT_TRUE(stripped.has_value());
    EXPECT_FALSE(carriesPersonalData(*stripped));
    EXPECT_EQ(photoExifOrientation(*stripped), 3);
    // With nothing to remove, the bytes come back identical.
    EXPECT_EQ(*withoutPhotoMetadata(plain), plain);
}

TEST(PhotoMetadata, BrokenStructureIsRefusedRatherThanPassedThrough) {
    QByteArray broken = jpegWithMetadata(1);
    // The Exif segment alone takes 88 bytes (4 of marker and length, 6 of prefix, 78 of TIFF), so
    // a cut at 30 always falls before its end.
    broken.truncate(30);
    EXPECT_FALSE(withoutPhotoMetadata(broken).has_value());
    EXPECT_EQ(*withoutPhotoMetadata(QByteArray("BM plain bitmap")), QByteArray("BM plain bitmap"));
}

// A picture whose four quadrants differ, so any turn or mirror shows.
cv::Mat quadrants() {
    // Channels are in BGR order, so (0, 0, 255) is red. The unequal sides make a quarter turn show
    // in the dimensions too.
    cv::Mat m(40, 60, CV_8UC3, cv::Scalar(0, 0, 0));
    m(cv::Rect(0, 0, 30, 20)).setTo(cv::Scalar(0, 0, 255));     // red top-left
    m(cv::Rect(30, 0, 30, 20)).setTo(cv::Scalar(0, 255, 0));    // green top-right
    m(cv::Rect(0, 20, 30, 20)).setTo(cv::Scalar(255, 0, 0));    // blue bottom-left
    m(cv::Rect(30, 20, 30, 20)).setTo(cv::Scalar(255, 255, 255));
    return m;
}

// The PNG chunk holds the bare TIFF block after the 33 bytes of signature and header, while JPEG
// needs the "Exif" prefix and takes the segment right after its two-byte start marker.
QByteArray withOrientation(const QByteArray& encoded, int orientation, bool png) {
    if (png) {
        const QByteArray data = exifTiff(orientation);
        const QByteArray chunk = be32(quint32(data.size())) + "eXIf" + data + be32(0);
        return encoded.left(33) + chunk + encoded.mid(33);
    }
    return encoded.left(2) + segment(0xE1, QByteArray("Exif\0\0", 6) + exifTiff(orientation)) + encoded.mid(2);
}

// The saved file and the preview agree on which way is up, for every
// format that carries an orientation.
TEST(PhotoOrientation, RenderAndPreviewTurnTheSameWay) {
    QTemporaryDir dir;
    const cv::Mat upright = quadrants();
    for (const bool png : {false, true}) {
        const QByteArray encoded = png ? encodePng(upright) : encodeJpeg(upright, 100);
        for (const int orientation : {1, 3, 6, 8}) {
            const QByteArray bytes = withOrientation(encoded, orientation, png);
            const QString path = QDir(dir.path()).filePath(QStringLiteral("o%1.%2").arg(orientation).arg(png ? "png" : "jpg"));
            ASSERT_TRUE(test::writeBytes(path, bytes));
            const cv::Mat decoded = decodePhoto(bytes);
            // Turned straight from the pixels in memory, so the reference doesn't depend on
            // reading the orientation out of the file.
            const cv::Mat expected = orientedMat(upright, orientation);
            ASSERT_EQ(decoded.cols, expected.cols) << png << orientation;
            ASSERT_EQ(decoded.rows, expected.rows) << png << orientation;
            const PreviewPhoto preview = loadPreviewPhoto(path, 400);
            // The preview must have the full turned size, which also lets the corner loop use the
            // same coordinates in all three pictures.
            ASSERT_EQ(preview.image.size(), QSize(expected.cols, expected.rows)) << png << orientation;
            EXPECT_EQ(preview.photoSize, QSize(expected.cols, expected.rows));
            // The red quadrant lands in the same corner in all three.
            const auto isRed = [](const cv::Vec3b& p) { return p[2] > 200 && p[1] < 60 && p[0] < 60; };
            // Points lie a few pixels inside each corner, well within one quadrant. Orientation 6
            // turns 60 × 40 into 40 × 60 and moves red to the top right, at (36, 3).
            for (const cv::Point corner : {cv::Point(3, 3), cv::Point(expected.cols - 4, 3),
                                           cv::Point(3, expected.rows - 4), cv::Point(expected.cols - 4, expected.rows - 4)}) {
                const bool red = isRed(expected.at<cv::Vec3b>(corner));
                EXPECT_EQ(isRed(decoded.at<cv::Vec3b>(corner)), red) << png << orientation;
                const QColor c = preview.image.pixelColor(corner.x, corner.y);
                EXPECT_EQ(c.red() > 200 && c.green() < 60 && c.blue() < 60, red) << png << orientation;
            }
        }
    }
}

class PhotoMetadataSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        Services s = fakes.services();
        s.clock = std::make_shared<test::SteppingClock>();
        // The clock is replaced before registering, and registering comes before any test body
        // creates its session, which is given no services of its own.
        registerServices(s);
        source = QDir(fakes.folders->root()).filePath(QStringLiteral("gps.jpg"));
        ASSERT_TRUE(test::writeBytes(source, jpegWithMetadata(1)));
    }
    // Call only after asserting that something was saved, since back() on an empty list is
    // undefined. An unreadable file gives an empty array.
    QByteArray savedBytes() {
        QFile f(fakes.gallery->saved.back().path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    test::ScopedFakeServices fakes;
    QString source;
};

TEST_F(PhotoMetadataSaveTest, AnUntouchedPhotoIsSavedWithoutLocationByDefault) {
    PhotoEditorSession session;
    EXPECT_TRUE(session.stripMetadata());
    test::wait(session.openPhoto(source));
    test::wait(session.saveOnly());
    ASSERT_EQ(fakes.gallery->saved.size(), 1u);
    const QByteArray saved = savedBytes();
    EXPECT_FALSE(carriesPersonalData(saved));
    QFile original(source);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_TRUE(samePixels(saved, original.readAll()));
}

TEST_F(PhotoMetadataSaveTest, TheSwitchKeepsTheMetadataAndIsRemembered) {
    {
        // This session is destroyed before the next one is built, so the setting has to outlive
        // the object it was made on.
        PhotoEditorSession session;
        session.setStripMetadata(false);
    }
    PhotoEditorSession session;
    EXPECT_FALSE(session.stripMetadata());
    test::wait(session.openPhoto(source));
    test::wait(session.saveOnly());
    ASSERT_EQ(fakes.gallery->saved.size(), 1u);
    QFile original(source);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // Compares whole files, not pixels: with the switch off, an unedited photo is saved byte for
    // byte.
    EXPECT_EQ(savedBytes(), original.readAll());
}

TEST_F(PhotoMetadataSaveTest, AnEditedPhotoCarriesNoMetadataEither) {
    PhotoEditorSession session;
    // Stripping is turned off so that the missing metadata can only come from saving an edited
    // picture, not from the switch.
    session.setStripMetadata(false);
    test::wait(session.openPhoto(source));
    session.setSlider(PhotoSlider::brightness, 0.1);
    test::wait(session.saveOnly());
    ASSERT_EQ(fakes.gallery->saved.size(), 1u);
    EXPECT_FALSE(carriesPersonalData(savedBytes()));
}

}  // namespace
