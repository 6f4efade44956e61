// power: integer b to the integer power e, by repeated squaring.
//
//   b, e      base and exponent
//   returns   b^e; for e < 0 the integer result: 1 / b^|e| truncated (1 for b = 1,
//             +1 or -1 for b = -1 by the parity of e, 0 otherwise; b = 0 gives 0)
//
// Notes
//   1. Used with b = -1 for the sign of a benefic (+1) or malefic (-1) aspect.
//   2. The product is formed in 64 bits and wraps into 32 bits as the program's integers
//      do; no caller comes near the limit.
#include "horo/report/power.h"

namespace horo {

std::int32_t power(std::int32_t b, std::int32_t e) {
    if (e < 0) {
        if (b == 1) return 1;
        if (b == -1) return (e % 2 == 0) ? 1 : -1;
        return 0;
    }
    std::uint64_t result = 1;
    std::uint64_t square = static_cast<std::uint64_t>(static_cast<std::int64_t>(b));
    for (std::uint32_t k = static_cast<std::uint32_t>(e); k != 0; k >>= 1) {
        if (k & 1u) result *= square;
        square *= square;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(result));
}

}  // namespace horo
