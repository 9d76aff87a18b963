#pragma once

namespace vorela {

// How a throw was made: the direction in pixels (where the dice come to
// rest relative to the table's centre) and its strength.
struct DiceThrow {
    double throwX = 0.0;
    double throwY = 0.0;
    double power = 1.0;

    friend bool operator==(const DiceThrow&, const DiceThrow&) = default;
};

// The throw of a drag released at (vx, vy) pixels per second. A release at
// rest (a plain click) is the gentlest throw.
DiceThrow throwFromFling(double vx, double vy);

// The throw of an accepted shake with acceleration (ax, ay) m/s².
DiceThrow throwFromShake(double ax, double ay);

// How long a roll of this power lasts, in milliseconds.
int rollDurationMs(double power);

// True when the throw was too short to turn the dice at rest.
bool restsUnrotated(const DiceThrow& diceThrow);

}  // namespace vorela
