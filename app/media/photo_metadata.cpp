/*
 * Rebuilds JPEG, PNG and WebP data without its metadata blocks, leaving the compressed pixels as
 * they were. Each format has a walker that checks lengths and hands every block to a visitor. The
 * strip functions walk twice: first to read the orientation, then to copy the blocks they keep,
 * since the replacement orientation block may have to be written before the original has been
 * passed. An empty result means the structure could not be followed, and the public functions turn
 * that into a failure.
 */
#include "media/photo_metadata.h"

#include <QtEndian>
#include <array>

#include "media/photo_image_io.h"

namespace vorela {
namespace {

constexpr int kUpright = 1;

quint8 byteAt(const QByteArray& b, qsizetype i) { return static_cast<quint8>(b[i]); }

// Orientation tag of a TIFF block ("II*\0" or "MM\0*" header, IFD0 entries).
int tiffOrientation(const QByteArray& tiff) {
    if (tiff.size() < 8) return kUpright;
    const bool little = tiff.startsWith("II");
    if (!little && !tiff.startsWith("MM")) return kUpright;
    // Reads outside the block give 0 instead of failing, so a bad IFD offset yields a count of 0
    // and the picture counts as upright.
    const auto u16 = [&](qsizetype at) -> quint32 {
        if (at < 0 || at + 2 > tiff.size()) return 0;
        const auto* p = reinterpret_cast<const uchar*>(tiff.constData() + at);
        return little ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
    };
    const auto u32 = [&](qsizetype at) -> quint32 {
        if (at < 0 || at + 4 > tiff.size()) return 0;
        const auto* p = reinterpret_cast<const uchar*>(tiff.constData() + at);
        return little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
    };
    const qsizetype ifd = u32(4);
    const quint32 count = u16(ifd);
    for (quint32 i = 0; i < count && i < 512; ++i) {
        const qsizetype entry = ifd + 2 + qsizetype(i) * 12;
        if (entry + 12 > tiff.size()) break;
        // Type 3 is SHORT. Its value fills the first two bytes of the 4-byte value field in either
        // byte order, hence a 16-bit read at entry + 8. Values outside 1..8 count as upright.
        if (u16(entry) == 0x0112 && u16(entry + 2) == 3) {
            const int value = int(u16(entry + 8));
            return value >= 1 && value <= 8 ? value : kUpright;
        }
    }
    return kUpright;
}

// A big-endian TIFF block holding only the orientation.
QByteArray orientationTiff(int orientation) {
    // The explicit length keeps the embedded zero bytes. The last four bytes are the IFD offset,
    // 8, right after this header; the whole block is 8 + 18 = 26 bytes.
    QByteArray t("MM\0*\0\0\0\x08", 8);
    const uchar ifd[] = {0, 1,                      // one entry
                         0x01, 0x12, 0, 3, 0, 0, 0, 1,  // orientation, SHORT, one value
                         0, uchar(orientation), 0, 0,   // the value
                         0, 0, 0, 0};                   // no next IFD
    t.append(reinterpret_cast<const char*>(ifd), sizeof ifd);
    return t;
}

const QByteArray kExifHeader("Exif\0\0", 6);

// ---- JPEG -------------------------------------------------------------

bool isJpeg(const QByteArray& b) {
    return b.size() >= 4 && byteAt(b, 0) == 0xFF && byteAt(b, 1) == 0xD8;
}

// Calls visit(marker, segmentStart, segmentLength incl. marker) for each
// header segment up to the start of scan; returns the offset of the scan
// (or -1 when the structure is broken).
template <class Visit>
qsizetype walkJpeg(const QByteArray& b, Visit visit) {
    qsizetype at = 2;
    while (at + 4 <= b.size()) {
        if (byteAt(b, at) != 0xFF) return -1;
        const quint8 marker = byteAt(b, at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA) return at;
        // Restart markers and TEM stand alone: no length follows, so reading one would misplace
        // every later segment.
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            visit(marker, at, qsizetype(2));
            at += 2;
            continue;
        }
        // The stored length counts its own two bytes but not the marker: 00 10 is 16, so the
        // visitor gets 18 and the next marker is 18 bytes on.
        const qsizetype length = (qsizetype(byteAt(b, at + 2)) << 8) | byteAt(b, at + 3);
        if (length < 2 || at + 2 + length > b.size()) return -1;
        visit(marker, at, length + 2);
        at += 2 + length;
    }
    return -1;
}

int jpegOrientation(const QByteArray& b) {
    int orientation = kUpright;
    walkJpeg(b, [&](quint8 marker, qsizetype start, qsizetype length) {
        // The first orientation other than upright wins; later APP1 segments, XMP among them,
        // cannot replace it.
        if (marker != 0xE1 || orientation != kUpright) return;
        const QByteArray payload = b.mid(start + 4, length - 4);
        if (payload.startsWith(kExifHeader)) orientation = tiffOrientation(payload.mid(6));
    });
    return orientation;
}

QByteArray stripJpeg(const QByteArray& b) {
    const int orientation = jpegOrientation(b);
    QByteArray out = b.left(2);
    // An upright picture needs no block, so it starts out as already written.
    bool exifWritten = orientation == kUpright;
    const auto writeExif = [&] {
        const QByteArray payload = kExifHeader + orientationTiff(orientation);
        // The length field counts itself: 6 + 26 + 2 = 34, stored as 00 22.
        const qsizetype length = payload.size() + 2;
        out.append(char(0xFF)).append(char(0xE1)).append(char(length >> 8)).append(char(length & 0xFF));
        out.append(payload);
        exifWritten = true;
    };
    const qsizetype scan = walkJpeg(b, [&](quint8 marker, qsizetype start, qsizetype length) {
        // APP1 (EXIF, XMP), APP13 (IPTC) and comments go; JFIF, ICC and the
        // coding segments stay.
        if (marker == 0xE1 || marker == 0xED || marker == 0xFE) return;
        // The orientation block follows JFIF, where readers look for it.
        if (!exifWritten && marker != 0xE0) writeExif();
        out.append(b.mid(start, length));
    });
    // Broken segments and a file without a scan both end here; whatever was copied so far is
    // discarded.
    if (scan < 0) return {};
    // Needed when no kept segment other than JFIF came before the scan.
    if (!exifWritten) writeExif();
    // From the scan on, the bytes are copied as they are.
    out.append(b.mid(scan));
    return out;
}

// ---- PNG --------------------------------------------------------------

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

// The CRC-32 that PNG uses, bit-reflected, with the table built on first use. The quint8 cast
// below matters where char is signed: a negative value would be sign-extended before the XOR.
quint32 crc32(const QByteArray& data) {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : data) c = table[(c ^ quint8(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

template <class Visit>
bool walkPng(const QByteArray& b, Visit visit) {
    qsizetype at = 8;
    while (at + 12 <= b.size()) {
        const quint32 length = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(b.constData() + at));
        // Subtracting from the known size avoids an overflowing sum; the loop condition keeps the
        // right side at 0 or more.
        if (qsizetype(length) > b.size() - at - 12) return false;
        const QByteArray type = b.mid(at + 4, 4);
        visit(type, at, qsizetype(length) + 12);
        at += qsizetype(length) + 12;
        // The visitor has already had IEND, so it is copied too. Bytes after it are never visited
        // and so drop out of a stripped file.
        if (type == "IEND") return true;
    }
    return false;
}

int pngOrientation(const QByteArray& b) {
    int orientation = kUpright;
    walkPng(b, [&](const QByteArray& type, qsizetype start, qsizetype length) {
        if (type == "eXIf") {
            // Skips the length and type (8 bytes) and leaves out the CRC (4). The TIFF block is
            // accepted with or without the Exif prefix.
            QByteArray data = b.mid(start + 8, length - 12);
            if (data.startsWith(kExifHeader)) data = data.mid(6);
            orientation = tiffOrientation(data);
        }
    });
    return orientation;
}

// The CRC covers the type and data but not the length. A 26-byte orientation block becomes a
// 38-byte chunk.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), reinterpret_cast<uchar*>(chunk.data()));
    const QByteArray body = type + data;
    chunk.append(body);
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(body), reinterpret_cast<uchar*>(crc.data()));
    return chunk + crc;
}

QByteArray stripPng(const QByteArray& b) {
    const int orientation = pngOrientation(b);
    QByteArray out = kPngSignature;
    const bool ok = walkPng(b, [&](const QByteArray& type, qsizetype start, qsizetype length) {
        if (type == "tEXt" || type == "zTXt" || type == "iTXt" || type == "eXIf" || type == "tIME") return;
        out.append(b.mid(start, length));
        // IHDR must stay the first chunk, so the orientation goes straight after it, ahead of the
        // image data.
        if (type == "IHDR" && orientation != kUpright)
            out.append(pngChunk("eXIf", orientationTiff(orientation)));
    });
    return ok ? out : QByteArray();
}

// ---- WebP -------------------------------------------------------------

bool isWebp(const QByteArray& b) { return b.size() >= 12 && b.startsWith("RIFF") && b.mid(8, 4) == "WEBP"; }

template <class Visit>
bool walkWebp(const QByteArray& b, Visit visit) {
    qsizetype at = 12;
    while (at + 8 <= b.size()) {
        const quint32 size = qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(b.constData() + at + 4));
        // Chunks are padded to an even length that the size field leaves out: size 5 takes 8 + 6 =
        // 14 bytes. A missing pad byte at the end of the file is tolerated, so the visited length
        // is cut to what is there.
        const qsizetype padded = qsizetype(size) + (size & 1);
        if (qsizetype(size) > b.size() - at - 8) return false;
        visit(b.mid(at, 4), at, std::min<qsizetype>(8 + padded, b.size() - at));
        at += 8 + padded;
    }
    return true;
}

int webpOrientation(const QByteArray& b) {
    int orientation = kUpright;
    walkWebp(b, [&](const QByteArray& type, qsizetype start, qsizetype length) {
        if (type != "EXIF") return;
        QByteArray data = b.mid(start + 8, length - 8);
        if (data.startsWith(kExifHeader)) data = data.mid(6);
        orientation = tiffOrientation(data);
    });
    return orientation;
}

QByteArray stripWebp(const QByteArray& b) {
    const int orientation = webpOrientation(b);
    QByteArray out = b.left(12);
    const bool ok = walkWebp(b, [&](const QByteArray& type, qsizetype start, qsizetype length) {
        if (type == "EXIF" || type == "XMP ") return;
        QByteArray chunk = b.mid(start, length);
        if (type == "VP8X" && chunk.size() >= 9) {
            // The flags are the first payload byte and must agree with the chunks present. 0x2C
            // becomes 0x20, then 0x28 when an orientation block will be appended.
            quint8 flags = quint8(chunk[8]) & ~0x0C;  // no EXIF, no XMP
            if (orientation != kUpright) flags |= 0x08;
            chunk[8] = char(flags);
        }
        out.append(chunk);
    });
    if (!ok) return {};
    // Only the extended format can carry EXIF; a plain one has no orientation.
    if (orientation != kUpright && out.contains("VP8X")) {
        const QByteArray tiff = orientationTiff(orientation);
        QByteArray header("EXIF", 4);
        QByteArray size(4, '\0');
        qToLittleEndian<quint32>(quint32(tiff.size()), reinterpret_cast<uchar*>(size.data()));
        out.append(header + size + tiff);
        if (tiff.size() & 1) out.append('\0');
    }
    // The RIFF size leaves out its own 8-byte header, so 1000 bytes of output store 992. It has to
    // come last, after every chunk has been added or dropped.
    qToLittleEndian<quint32>(quint32(out.size() - 8), reinterpret_cast<uchar*>(out.data() + 4));
    return out;
}

}  // namespace

std::optional<QByteArray> withoutPhotoMetadata(const QByteArray& bytes) {
    QByteArray out;
    if (isJpeg(bytes)) out = stripJpeg(bytes);
    else if (bytes.startsWith(kPngSignature)) out = stripPng(bytes);
    else if (isWebp(bytes)) out = stripWebp(bytes);
    else return bytes;
    // A structure we cannot follow might hide metadata we would miss.
    if (out.isEmpty()) return std::nullopt;
    return out;
}

int photoExifOrientation(const QByteArray& bytes) {
    if (isJpeg(bytes)) return jpegOrientation(bytes);
    if (bytes.startsWith(kPngSignature)) return pngOrientation(bytes);
    if (isWebp(bytes)) return webpOrientation(bytes);
    return kUpright;
}

bool stripMetadataInPlace(const QString& path) {
    const std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes) return false;
    const std::optional<QByteArray> stripped = withoutPhotoMetadata(*bytes);
    if (!stripped) return false;
    // With nothing to remove the file is not rewritten. The failures above also return before any
    // write, leaving it as it was.
    if (*stripped == *bytes) return true;
    return writeFileBytes(path, *stripped);
}

}  // namespace vorela
