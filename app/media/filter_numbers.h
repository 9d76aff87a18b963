#pragma once

#include <QString>

namespace vorela {

// Numbers inside generated filter graphs: times, positions and volumes with
// exactly 6 decimals, rotation angles with 8 (nearest rounding); magnitudes
// of 1e21 or more in exponent form. Integers are written plainly.
QString filterNumber(double x);
// x with the given number of decimals, nearest rounding with halves away
// from zero on the decimal value.
QString fixedDecimals(double x, int decimals);
QString filterAngle(double radians);

// Nearest integer, halves away from zero.
int roundToInt(double x);

}  // namespace vorela
