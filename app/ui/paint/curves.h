#pragma once

namespace vorela::paint::curves {

// Standard animation curves on 0..1 (cubic Bézier timing functions).
double easeInOut(double t);   // cubic-bezier(0.42, 0, 0.58, 1)
double easeOut(double t);     // cubic-bezier(0, 0, 0.58, 1)
double easeIn(double t);      // cubic-bezier(0.42, 0, 1, 1)
double easeOutBack(double t); // cubic-bezier(0.175, 0.885, 0.32, 1.275), overshoots 1

// Value of the timing function cubic-bezier(x1, y1, x2, y2) at progress t.
double cubicBezier(double x1, double y1, double x2, double y2, double t);

}  // namespace vorela::paint::curves
