// mod_one_based: the remainder of a whole number counted 1..n instead of 0..n-1, as used
// for sign, star, weekday and hour numbers.
//
//   x         value (its whole part is taken)
//   n         modulus, n >= 1
//   returns   k = whole(x); r = k - n * (k / n) (integer division); r = n when r <= 0
//
// Notes
//   1. A multiple of n gives n, not 0: mod_one_based(12, 12) = 12.
//   2. Negative k gives the truncated remainder, or n when it is not positive, so
//      mod_one_based(-1, 7) = 7 and mod_one_based(-8, 7) = 7 as the program always did.
#include "horo/core/angles.h"

namespace horo {

std::int32_t mod_one_based(float x, std::int32_t n) {
    const std::int32_t k = whole_i32(x);
    std::int32_t r = k - n * (k / n);
    if (r <= 0) r = n;
    return r;
}

}  // namespace horo
