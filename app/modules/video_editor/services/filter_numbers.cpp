/*
 * Writes doubles as text with a fixed number of decimals and rounds to int with halves going away
 * from zero.
 */
#include "modules/video_editor/services/filter_numbers.h"

#include <QLocale>
#include <cmath>

namespace vorela {
namespace {

QString fixed(double x, int decimals) {
    // Past this size the shortest exact form is used: 1e21 gives "1e+21", not 22 digits and
    // decimals.
    if (std::isfinite(x) && std::abs(x) >= 1e21) return QString::number(x, 'g', QLocale::FloatingPointShortest);
    return QString::number(x, 'f', decimals);
}

}  // namespace

QString filterNumber(double x) { return fixed(x, 6); }

QString filterAngle(double radians) { return fixed(radians, 8); }

int roundToInt(double x) { return static_cast<int>(std::lround(x)); }

}  // namespace vorela
