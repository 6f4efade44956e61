// reduce: an angle brought into [0, circle).
//   x <- x - circle * trunc(x / circle)   (remainder with the sign of x)
//   x <- x + circle when x < 0
// Notes: 1. exactly 0 stays 0. 2. circle 0 is a division by zero and an infinite x an
// overflow; both stop the program (ArithmeticFault) rather than pass a NaN on.
#include <cmath>

#include "ephem/arithmetic_fault.h"
#include "ephem/ephem.h"

namespace ephem {

double reduce(double x, double circle) {
    checked_finite(x, "reduce (angle)");
    double turns = std::trunc(checked_div(x, circle, "reduce (full circle)"));
    x = x - circle * turns;
    if (x < 0) x = x + circle;
    return checked_finite(x, "reduce");
}

}  // namespace ephem
