// power: an integer raised to a non-negative integer power.
#pragma once

#include <cstdint>

namespace horo {

// b raised to e (e >= 0; a negative e gives 0 except for b = 1 and b = -1, as integer
// powers do). The strengths use power(-1, nature) for the sign of an aspect: -1 for a
// malefic (nature 1), +1 for a benefic (nature 2).
std::int32_t power(std::int32_t b, std::int32_t e);

}  // namespace horo
