#include "media/filter_numbers.h"

#include <QLocale>
#include <cmath>

namespace vorela {
namespace {

}  // namespace

// Rounded on the scaled value, so that a number computed as 0.4925 is
// written 0.493 even though its binary value lies a hair below the half.
QString fixedDecimals(double x, int decimals) {
    if (!std::isfinite(x) || std::abs(x) >= 1e21) return QString::number(x, 'g', QLocale::FloatingPointShortest);
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    if (std::abs(scaled) < 9e15) return QString::number(std::round(scaled) / scale, 'f', decimals);
    return QString::number(x, 'f', decimals);
}

QString filterNumber(double x) { return fixedDecimals(x, 6); }

QString filterAngle(double radians) { return fixedDecimals(radians, 8); }

int roundToInt(double x) { return static_cast<int>(std::lround(x)); }

}  // namespace vorela
