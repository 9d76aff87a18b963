/*
 * Turns seconds into clock text and typed text back into seconds, with the pattern checking the
 * shape and the code after it the ranges.
 */
#include "modules/timer/time_text.h"

#include <QRegularExpression>

namespace vorela {

QString formatTime(qint64 seconds) {
    if (seconds < 0) seconds = 0;
    const qint64 minutes = seconds / 60;
    const qint64 secs = seconds % 60;
    auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (minutes < 60) return two(minutes) + u':' + two(secs);
    return two(minutes / 60) + u':' + two(minutes % 60) + u':' + two(secs);
}

std::optional<int> parseTimeText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(^(?:(?:(\d{1,2}):)?(\d{1,3}):)?(\d{1,4})$)"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    // A bare number fills only the third group, so "90" gives 90 seconds, while "1:30" also fills
    // the second and gives 60 + 30.
    const bool hasMinutes = match.capturedLength(2) > 0;
    const bool hasHours = match.capturedLength(1) > 0;
    const int hours = hasHours ? match.captured(1).toInt() : 0;
    const int minutes = hasMinutes ? match.captured(2).toInt() : 0;
    const int seconds = match.captured(3).toInt();
    // The pattern allows four digits for bare seconds, so "1:005" has to be refused here by its
    // length. Minutes without hours may pass 59: "90:00" gives 5400.
    if (hasMinutes && (seconds >= 60 || match.capturedLength(3) > 2)) return std::nullopt;
    if (hasHours && (minutes >= 60 || match.capturedLength(2) > 2)) return std::nullopt;
    return hours * 3600 + minutes * 60 + seconds;
}

}  // namespace vorela
