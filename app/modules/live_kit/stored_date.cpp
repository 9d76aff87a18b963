/*
 * Writes dates as local time with milliseconds and no zone, and also reads looser forms. Text
 * without a zone is taken as local, and text with one is converted to local.
 */
#include "modules/live_kit/stored_date.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace vorela::live {

QString formatStoredDate(const QDateTime& local) {
    return local.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

std::optional<QDateTime> parseStoredDate(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?(Z|[+-]\d{2}:?\d{2})?$)"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    int ms = 0;
    if (m.hasCaptured(7)) {
        // Four digits are kept for rounding: "5" becomes 5000 and gives 500, "1236" gives 124.
        // "9996" would round to 1000, which QTime rejects, hence the cap.
        const QString fraction = (m.captured(7) + QStringLiteral("000")).left(4);
        ms = qMin(999, (fraction.toInt() + 5) / 10);
    }
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.hasCaptured(6) ? m.captured(6).toInt() : 0, ms);
    // The pattern checks digits only; a date such as 2023-02-30 is refused here.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    if (!m.hasCaptured(8)) return QDateTime(date, time);
    const QString zone = m.captured(8);
    int offset = 0;
    if (zone != QStringLiteral("Z")) {
        const QString digits = QString(zone).remove(QLatin1Char(':'));
        // "-05:30" becomes "-0530", then 330 minutes, then -19800 seconds.
        offset = (digits.mid(1, 2).toInt() * 60 + digits.mid(3, 2).toInt()) * 60;
        if (digits.startsWith(QLatin1Char('-'))) offset = -offset;
    }
    return QDateTime(date, time, QTimeZone(offset)).toLocalTime();
}

}  // namespace vorela::live
