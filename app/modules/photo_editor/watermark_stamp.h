#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "media/watermark_element.h"

namespace vorela {

// Decodes the picture file, draws every watermark with visible text on it
// (in list order, none selected) and answers the result as PNG bytes;
// nothing when there is no visible watermark or the picture does not decode.
// Safe to call off the UI thread.
std::optional<QByteArray> renderWatermarkedPngBytesFromFile(const QString& path,
                                                           const QList<WatermarkElement>& watermarks);

}  // namespace vorela
