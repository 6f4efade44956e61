// Time per person of the numeric work of horo: sunrise and sunset, the time stage (day
// number, Universal and local mean time, ayanamsa, sidereal time, ascendant, midheaven,
// Gulika, day part, hora) and compute_planets (two evaluations of nine orbits and the lunar
// series). Births are spread over 1800-2000 and over latitudes; the result is printed in
// microseconds per person (best of several rounds, one core).
//
//   bench_horo_core [persons]     default 200000
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "horo/core/core.h"

namespace {

struct Birth {
    horo::Table<std::int32_t, 3> date;
    float birth_time, latitude, longitude;
};

}  // namespace

int main(int argc, char** argv) {
    const long persons = argc > 1 ? std::atol(argv[1]) : 200000;
    if (persons <= 0) {
        std::fprintf(stderr, "usage: bench_horo_core [persons]\n");
        return 2;
    }
    std::vector<Birth> births(1024);
    unsigned seed = 12345u;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % n);
    };
    for (Birth& b : births) {
        b.date[1] = 1 + next(28);
        b.date[2] = 1 + next(12);
        b.date[3] = 1800 + next(201);
        b.birth_time = next(1440) / 60.0f;
        b.latitude = (next(13200) - 6600) / 100.0f;
        b.longitude = (next(35800) - 17900) / 100.0f;
    }

    double checksum = 0;
    double best_us = 1e30;
    for (int round = 0; round < 5; ++round) {
        const auto t0 = std::chrono::steady_clock::now();
        for (long i = 0; i < persons; ++i) {
            const Birth& b = births[static_cast<std::size_t>(i) & 1023];
            const horo::SunRiseSet sun = horo::sun_rise_set(b.date[1], b.date[2], b.date[3], b.latitude);
            horo::TimeResults times;
            times.sun_declination = sun.declination;
            times.stage = horo::time_stage(b.date, b.birth_time, b.latitude, b.longitude, 0,
                                           sun.sunrise, sun.sunset);
            const horo::PlanetResults p = horo::compute_planets(times);
            checksum += p.sidereal[2] + p.retrograde_list[1] + p.motion_fractions[3];
        }
        const auto t1 = std::chrono::steady_clock::now();
        const double us = std::chrono::duration<double, std::micro>(t1 - t0).count() / persons;
        best_us = std::min(best_us, us);
    }
    std::printf("time stage + compute_planets: %.3f us per person (best of 5 rounds of %ld; "
                "target < 5 us)  [checksum %.3f]\n",
                best_us, persons, checksum);
    return 0;
}
