// Births for the tests of the batch run: any accepted date of 1801-2000, time of day and
// place within 60 degrees of the equator, the same for the same seed.
#pragma once

#include <cstdint>

#include "horo/chart/stages.h"

namespace horo_test {

class RandomBirths {
public:
    explicit RandomBirths(unsigned seed) : seed_(seed) {}
    // Uniform in 0..k-1.
    std::int32_t below(int k) {
        seed_ = seed_ * 1103515245u + 12345u;
        return static_cast<std::int32_t>((seed_ >> 8) % static_cast<unsigned>(k));
    }
    horo::TypedBirthData next() {
        return {1 + below(28), 1 + below(12), 1801 + below(200), below(24), below(60), 0,
                below(121) - 60, below(60), below(359) - 179, below(60)};
    }

private:
    unsigned seed_;
};

}  // namespace horo_test
