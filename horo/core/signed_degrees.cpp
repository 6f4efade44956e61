// signed_degrees: a position typed as signed degrees and unsigned minutes, as decimal
// degrees: |degrees| + minutes / 60, negated when degrees < 0 (south or west).
//
// Notes
//   1. The sign is carried by the degrees field alone, so -000 30 gives +0.5: a zero
//      degrees field cannot be negative. Operators type such places with care.
#include <cstdlib>

#include "horo/core/core.h"

namespace horo {

float signed_degrees(std::int32_t degrees, std::int32_t minutes) {
    float d = static_cast<float>(std::abs(static_cast<double>(degrees)) + minutes / 60.0);
    if (degrees < 0) d = -d;
    return d;
}

}  // namespace horo
