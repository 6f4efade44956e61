// The diagnostic switch of the run: set from the ninth column of each date line, read by
// the orbit solver, which prints its iterations on the screen when it is above 0. It
// changes no result.
#pragma once

#include <cstdint>

namespace horo {

inline std::int32_t trace_switch = 0;

}  // namespace horo
