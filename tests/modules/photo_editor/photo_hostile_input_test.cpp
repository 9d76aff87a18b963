// Hostile pictures, boxes and output paths through the real vorela-tool: each
// run ends in bounded time, refuses with its reason, writes nothing it was
// not asked to and never replaces what must stay.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <sys/stat.h>
#include <tuple>

#include "media/photo_image_io.h"
#include "media/photo_input_check.h"
#include "modules/photo_editor/photo_processor.h"
#include "modules/photo_editor/photo_test_images.h"
#include "support/build_paths.h"

namespace vorela {
namespace {

struct ToolRun {
    bool finished = false;
    int exitCode = -1;
    QString err;
};

ToolRun runTool(const QStringList& args) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(test::binaryDir() + QStringLiteral("/tools/vorela-tool"), args);
    ToolRun run;
    run.finished = process.waitForFinished(60000);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

bool toolBuilt() { return QFileInfo(test::binaryDir() + QStringLiteral("/tools/vorela-tool")).isExecutable(); }

quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray be32(quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    return be32(quint32(data.size())) + type + data + be32(crc32(type + data));
}

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

// A PNG whose header declares width × height, with a few rows of real
// data: a few hundred bytes that ask a decoder for the whole picture.
QByteArray pngDeclaring(quint32 width, quint32 height) {
    const QByteArray ihdr = be32(width) + be32(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    const QByteArray rows(4 * (1 + 3 * qsizetype(std::min<quint32>(width, 4096))), '\0');
    const QByteArray zlib = qCompress(rows).mid(4);  // qCompress prefixes the length
    return kPngSignature + pngChunk("IHDR", ihdr) + pngChunk("IDAT", zlib) + pngChunk("IEND", {});
}

// A small real JPEG whose frame header is rewritten to declare other sizes.
QByteArray jpegDeclaring(quint16 width, quint16 height) {
    std::vector<uchar> buffer;
    imageEncode(".jpg", test::gradientImage(16, 16), buffer);
    QByteArray bytes(reinterpret_cast<const char*>(buffer.data()), qsizetype(buffer.size()));
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    qToBigEndian(height, bytes.data() + sof + 5);
    qToBigEndian(width, bytes.data() + sof + 7);
    return bytes;
}

// A real small PNG with an ancillary chunk that declares 2 GB right after
// its header.
QByteArray pngWithHugeChunk() {
    std::vector<uchar> buffer;
    imageEncode(".png", test::gradientImage(16, 16), buffer);
    QByteArray bytes(reinterpret_cast<const char*>(buffer.data()), qsizetype(buffer.size()));
    const qsizetype afterHeader = 8 + 25;
    return bytes.left(afterHeader) + be32(0x7FFFFFF0u) + QByteArray("tEXt") + QByteArray(64, 'a') +
           bytes.mid(afterHeader);
}

// A WebP header declaring a 16384 × 16384 canvas.
QByteArray webpDeclaring16k() {
    QByteArray vp8x("VP8X");
    vp8x += QByteArray("\x0a\x00\x00\x00", 4);
    vp8x += QByteArray(4, '\0');
    vp8x += QByteArray("\xff\x3f\x00\xff\x3f\x00", 6);
    QByteArray body = QByteArray("WEBP") + vp8x;
    QByteArray size(4, '\0');
    qToLittleEndian(quint32(body.size()), size.data());
    return QByteArray("RIFF") + size + body;
}

bool writeAll(const QString& path, const QByteArray& bytes) { return test::writeBytes(path, bytes); }

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Pictures that declare far more pixels or data than they hold are refused
// from their header, before a decoder allocates anything; a normal picture
// of the same kind passes.
TEST(PhotoHostileInput, HeadersDeclaringHugePicturesAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* refusal;  // part of the message, or nullptr when accepted
    } cases[] = {
        {"png 30000 x 30000", pngDeclaring(30000, 30000), "megapíxeles"},
        {"jpeg 32000 x 32000", jpegDeclaring(32000, 32000), "megapíxeles"},
        {"png chunk of 2 GB", pngWithHugeChunk(), "dañada"},
        {"webp 16384 x 16384", webpDeclaring16k(), "megapíxeles"},
        {"png 14000 x 14000 (196 MP)", pngDeclaring(14000, 14000), nullptr},
        {"jpeg 16 x 16", jpegDeclaring(16, 16), nullptr},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(c.bytes.size(), 20000);
        const std::optional<QString> refusal = photoBytesRefusal(c.bytes);
        ASSERT_EQ(refusal.has_value(), c.refusal != nullptr) << refusal.value_or(QString()).toStdString();
        if (!c.refusal) continue;
        EXPECT_TRUE(refusal->contains(QString::fromUtf8(c.refusal))) << refusal->toStdString();
        EXPECT_TRUE(decodePhoto(c.bytes).empty());
        const QString path = dir.filePath(QStringLiteral("bomba"));
        ASSERT_TRUE(writeAll(path, c.bytes));
        EXPECT_EQ(photoFileRefusal(path), refusal);
        if (!toolBuilt()) continue;
        const QString out = dir.filePath(QStringLiteral("salida.png"));
        for (const QStringList& args :
             {QStringList{"photo-analyze", path}, QStringList{"photo-censor", path, out, "--style", "pixel", "--box", "0,0,8,8"},
              QStringList{"photo-job", "--source", path, "--output", out, "--brightness", "0.1"}}) {
            SCOPED_TRACE(args.first().toStdString());
            const ToolRun run = runTool(args);
            ASSERT_TRUE(run.finished);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.refusal))) << run.err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(out));
        }
    }
}

// A FIFO, a device or a file larger than any camera writes is not read as a
// photo: the commands end at once with the reason instead of blocking or
// reading for ever.
TEST(PhotoHostileInput, OnlyRegularFilesOfBoundedSizeAreRead) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("tuberia.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = dir.filePath(QStringLiteral("enorme.jpg"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kMaxPhotoFileBytes + 1));  // sparse: takes no disk
    }
    struct Case {
        QString path;
        const char* refusal;
    } cases[] = {{fifo, "no es un archivo"}, {QStringLiteral("/dev/zero"), "no es un archivo"},
                 {huge, "MB"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const auto refusal = photoFileRefusal(c.path);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_TRUE(refusal->contains(QString::fromUtf8(c.refusal))) << refusal->toStdString();
        EXPECT_FALSE(readFileBytes(c.path).has_value());
        if (!toolBuilt()) continue;
        const QString out = dir.filePath(QStringLiteral("salida.png"));
        const QString model = test::sourceDir() + QStringLiteral("/assets/models/face_detection_yunet_2023mar.onnx");
        for (const QStringList& args :
             {QStringList{"photo-analyze", c.path}, QStringList{"faces", c.path, "--model", model},
              QStringList{"photo-censor", c.path, out, "--style", "blackBar", "--box", "0,0,8,8"},
              QStringList{"photo-job", "--source", c.path, "--output", out, "--brightness", "0.1"}}) {
            SCOPED_TRACE(args.first().toStdString());
            const ToolRun run = runTool(args);
            ASSERT_TRUE(run.finished);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.refusal))) << run.err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(out));
        }
    }
}

// Outputs are written whole or not at all: an existing read-only file, a
// device, a FIFO or a folder given as the output is left exactly as it was
// and the command fails.
TEST(PhotoHostileInput, OutputsThatMustStayAreLeftAlone) {
    if (!toolBuilt()) GTEST_SKIP() << "vorela-tool is not built";
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(test::writeImage(in, test::gradientImage(120, 90)));
    const QString readOnly = dir.filePath(QStringLiteral("protegida.png"));
    ASSERT_TRUE(writeAll(readOnly, "lo que había"));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QString fifo = dir.filePath(QStringLiteral("tuberia.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("carpeta.png"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& out : {readOnly, QStringLiteral("/dev/full"), QStringLiteral("/dev/null"), fifo, folder}) {
        SCOPED_TRACE(out.toStdString());
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(out).constData(), &before), 0);
        const QByteArray bytesBefore = QFileInfo(out).isFile() ? readAll(out) : QByteArray();
        for (const QStringList& args :
             {QStringList{"photo-censor", in, out, "--style", "pixel", "--box", "10,10,60,60"},
              QStringList{"photo-job", "--source", in, "--output", out, "--brightness", "0.1"}}) {
            SCOPED_TRACE(args.first().toStdString());
            const ToolRun run = runTool(args);
            ASSERT_TRUE(run.finished);
            EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
            struct stat after {};
            ASSERT_EQ(::stat(QFile::encodeName(out).constData(), &after), 0) << "the output path was removed";
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_rdev, before.st_rdev);
            if (QFileInfo(out).isFile()) {
                EXPECT_EQ(readAll(out), bytesBefore);
            }
        }
    }
    // Nothing was left beside the outputs either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// A censor box that hides nothing is a failure, not a copy of the photo;
// huge edges are brought within the picture before rounding, so a box
// covering everything still hides everything.
TEST(PhotoHostileInput, CensorBoxesThatHideNothingFail) {
    const cv::Size size(120, 90);
    struct Case {
        const char* box;
        bool pixelWorks, barWorks;
    } cases[] = {
        {"10,10,60,60", true, true},
        {"-1e300,-1e300,1e300,1e300", true, true},
        {"-20,-20,60,60", true, true},
        {"-30,-30,20,20", true, false},  // the ellipse reaches the corner, the eyes' bar lies outside
        {"-50,-50,5,5", false, false},   // only the ellipse's bounding box reaches the picture
        {"nan,10,60,60", false, false},
        {"10,inf,60,60", false, false},
        {"-inf,10,60,60", false, false},
        {"1e300,1e300,1e301,1e301", false, false},
        {"500,500,600,600", false, false},
        {"60,60,10,10", false, false},
        {"30,30,30,80", false, false},
    };
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(test::writeImage(in, test::noiseImage(size.width, size.height)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const QStringList edges = QString::fromLatin1(c.box).split(u',');
        const FaceBox box{edges[0].toDouble(), edges[1].toDouble(), edges[2].toDouble(), edges[3].toDouble()};
        const QString out = dir.filePath(QStringLiteral("censurada.png"));
        for (const auto& [style, name, works] : {std::tuple{FaceCensorStyle::pixel, "pixel", c.pixelWorks},
                                                 std::tuple{FaceCensorStyle::blackBar, "blackBar", c.barWorks}}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(!PhotoProcessor::censorBoxRefusal(box, size, style).has_value(), works);
            if (!toolBuilt()) continue;
            QFile::remove(out);
            const ToolRun run = runTool({"photo-censor", in, out, "--style", name, "--box", c.box});
            ASSERT_TRUE(run.finished);
            EXPECT_EQ(run.exitCode, works ? 0 : 1) << run.err.toStdString();
            EXPECT_EQ(QFileInfo::exists(out), works);
            if (works) {
                EXPECT_GT(cv::norm(test::readImage(out), test::readImage(in), cv::NORM_L1), 0);
            }
        }
    }
}

}  // namespace
}  // namespace vorela
