#pragma once

#include <QString>

namespace vorela {

// One usage tip of the day: the area it belongs to, a short title and the
// full advice.
struct DailyTip {
    QString category;
    QString title;
    QString text;

    friend bool operator==(const DailyTip&, const DailyTip&) = default;
};

}  // namespace vorela
