// A value in degrees or hours split as the sheets print it: whole part, minutes and
// seconds (to_deg_min forms them with the program's factor 59.99999).
#pragma once

#include <cstdint>

namespace horo {

struct DegMin {
    std::int32_t whole = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
};

}  // namespace horo
