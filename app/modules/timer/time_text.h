#pragma once

#include <optional>

#include <QString>

namespace vorela {

// "09:05" below an hour, "01:00:00" from an hour on; negative counts as 0.
QString formatTime(qint64 seconds);

// A length typed by the user: "m:ss", "mm:ss", "h:mm:ss" or a bare number
// of seconds; surrounding blanks are ignored. None when the text is not such
// a time (seconds or minutes of 60 or more after a colon, signs, letters).
std::optional<int> parseTimeText(const QString& text);

}  // namespace vorela
