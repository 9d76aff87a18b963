#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace vorela::live {

// Local date-times as the stored lists write them: ISO-8601 without a zone
// designator, with milliseconds ("2025-03-14T21:07:05.123").
QString formatStoredDate(const QDateTime& local);

// Reads a stored date: "yyyy-MM-ddTHH:mm:ss" with an optional fraction of
// any length (rounded to milliseconds) and an optional "Z" or offset, which
// is converted to local time. Nothing when the text is not such a date.
std::optional<QDateTime> parseStoredDate(const QString& text);

}  // namespace vorela::live
