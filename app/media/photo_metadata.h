#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vorela {

// Location, camera and owner data ride in a photo's metadata: EXIF, XMP and
// IPTC blocks (JPEG APP1/APP13 segments and comments, PNG text/eXIf/tIME
// chunks, WebP EXIF/XMP chunks). These helpers remove those blocks without
// touching the compressed pixels. The orientation is the one EXIF field that
// changes how the picture looks, so when it is not "upright" a minimal EXIF
// block carrying only the orientation is written back.

// The bytes without metadata; formats that carry none come back unchanged;
// nothing when the file's structure cannot be followed.
std::optional<QByteArray> withoutPhotoMetadata(const QByteArray& bytes);

// Rewrites the file without its metadata (atomically); false on failure,
// also when the structure cannot be followed (nothing is then left out unseen).
bool stripMetadataInPlace(const QString& path);

// The EXIF orientation (1..8) of a JPEG, PNG or WebP; 1 when absent.
int photoExifOrientation(const QByteArray& bytes);

}  // namespace vorela
