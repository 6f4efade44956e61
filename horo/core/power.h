// power: integer b raised to the integer power e, by repeated squaring.
//
//   b, e      base and exponent
//   returns   b^e; for e < 0 the integer result 1 / b^|e| truncated: 1 for b = 1, +1 or -1
//             by the parity of e for b = -1, 0 otherwise
//
// Notes
//   1. The strengths use power(-1, nature) for the sign of an aspect: -1 for a malefic
//      (nature 1), +1 for a benefic (nature 2). It is called for every aspect of every
//      sheet, so it is defined here, where the compiler can expand it in place.
//   2. The product is formed in 64 bits and wraps into 32 bits as the program's integers
//      do; no caller comes near the limit.
#pragma once

#include <cstdint>

namespace horo {

constexpr std::int32_t power(std::int32_t b, std::int32_t e) {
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
