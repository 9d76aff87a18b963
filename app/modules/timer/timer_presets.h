#pragma once

#include <QList>
#include <QString>

namespace vorela {

// A chip of the quick duration bar, or a button of the adjustment row.
struct TimerPreset {
    QString label;
    int seconds;
};

// "30s" … "60m": lengths set in one click.
const QList<TimerPreset>& quickDurations();
// "-1m", "+1m", "-10s", "+10s": changes of the chosen length.
const QList<TimerPreset>& manualAdjustments();

}  // namespace vorela
