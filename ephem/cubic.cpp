// cubic: a0 + a1 T + a2 T^2 + a3 T^3, the form of every mean-element polynomial of the
// lunar theory (T in Julian centuries from 1900 January 0.5). Evaluated as written, term by
// term, as the program has always done. A result beyond the range of a 64-bit real (from a
// nonsensical T) is an overflow and stops the program.
#include <cmath>

#include "ephem/arithmetic_fault.h"
#include "ephem/ephem.h"

namespace ephem {

double cubic(double a0, double a1, double a2, double a3, double t) {
    const double x = a0 + a1 * t + a2 * t * t + a3 * t * t * t;
    if (!std::isfinite(x)) throw ArithmeticFault("overflow", "cubic");
    return x;
}

}  // namespace ephem
