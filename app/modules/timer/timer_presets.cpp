/*
 * Two fixed tables, each built on its first call and then shared by reference. Label and seconds
 * are stored separately, so a changed entry needs both edited.
 */
#include "modules/timer/timer_presets.h"

namespace vorela {

const QList<TimerPreset>& quickDurations() {
    static const QList<TimerPreset> presets{
        {QStringLiteral("30s"), 30},  {QStringLiteral("1m"), 60},    {QStringLiteral("3m"), 180},
        {QStringLiteral("5m"), 300},  {QStringLiteral("10m"), 600},  {QStringLiteral("15m"), 900},
        {QStringLiteral("30m"), 1800}, {QStringLiteral("60m"), 3600},
    };
    return presets;
}

const QList<TimerPreset>& manualAdjustments() {
    // Signed changes in seconds, unlike the absolute lengths above.
    static const QList<TimerPreset> adjustments{
        {QStringLiteral("-1m"), -60}, {QStringLiteral("+1m"), 60}, {QStringLiteral("-10s"), -10}, {QStringLiteral("+10s"), 10}};
    return adjustments;
}

}  // namespace vorela
