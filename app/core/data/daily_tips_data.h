#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>

#include "core/data/daily_tip.h"

namespace vorela {

// The constant table of daily tips, one per day of the year: 110 photo
// tips, then 135 video tips, then 120 live-tool tips.
class DailyTipsData {
public:
    static constexpr int kRowCount = 365;

    static const QList<DailyTip>& rows();

    // Row shown on a date: whole days since January 1 of that year, modulo
    // the table size (so December 31 of a leap year wraps to row 0).
    static int rowForDate(const QDate& date);

    static DailyTip forDate(const QDate& date);
    // Uses the local calendar date of the moment.
    static DailyTip forDate(const QDateTime& moment);
};

}  // namespace vorela
