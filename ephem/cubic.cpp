// cubic: a0 + a1 T + a2 T^2 + a3 T^3, the form of every mean-element polynomial of the
// lunar theory (T in Julian centuries from 1900 January 0.5). Evaluated as written, term by
// term, as the program has always done.
#include "ephem/ephem.h"

namespace ephem {

double cubic(double a0, double a1, double a2, double a3, double t) {
    return a0 + a1 * t + a2 * t * t + a3 * t * t * t;
}

}  // namespace ephem
