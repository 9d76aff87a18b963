#pragma once

#include <QPointF>
#include <QSizeF>

class QPainter;

namespace vorela {

// Everything the figure's drawing depends on.
struct HangmanFigureFrame {
    double stage = 0.0;     // s: animated number of wrong guesses (may overshoot)
    bool lost = false;
    double life = 0.0;      // t: the 9-second idle cycle, 0..1
    double touchClock = 0;  // the touch clock's value, 0..1
    QPointF dragOffset;     // clamped drag displacement

    friend bool operator==(const HangmanFigureFrame&, const HangmanFigureFrame&) = default;
};

// The glowing liquid figure of the hangman game: gallows from the 7th wrong
// guess, head, body, arms and legs from the 1st to the 6th; breathing,
// blinking, waving and tipping its hat while alive; red, shaking and
// panicking once lost. Paints into a box of `size` at the painter's origin.
class HangmanFigurePainter {
public:
    void paint(QPainter& painter, const QSizeF& size, const HangmanFigureFrame& frame) const;
};

// pulse(a, b) of the idle behaviours: a sine hump between a and b.
double hangmanPulse(double t, double a, double b);
// How visible the hat is at t (0 outside its show).
double hangmanHatShow(double t);

}  // namespace vorela
