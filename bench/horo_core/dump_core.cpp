// dump_core: every numeric result of sun_rise_set, time_stage and compute_planets for N
// random births, one line per birth, 32-bit reals as their bit patterns in hex, so that two
// builds (before and after a change to the arithmetic) can be compared with cmp.
//
//   horo_core_dump N [seed]
//
// Dates 1800-2000 (days 1..28), any time of day, latitudes -66..66, longitudes anywhere,
// ayanamsa choice 0..9. The same N and seed always give the same births.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "horo/core/core.h"

namespace {

unsigned bits(float f) { return std::bit_cast<std::uint32_t>(f); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: horo_core_dump N [seed]\n");
        return 2;
    }
    const long n = std::atol(argv[1]);
    std::mt19937_64 rng(argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 99);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (long i = 0; i < n; ++i) {
        horo::Table<std::int32_t, 3> date;
        date[1] = 1 + static_cast<std::int32_t>(rng() % 28);
        date[2] = 1 + static_cast<std::int32_t>(rng() % 12);
        date[3] = 1800 + static_cast<std::int32_t>(rng() % 201);
        const float birth_time = static_cast<float>(unit(rng) * 24.0);
        const float latitude = static_cast<float>(unit(rng) * 132.0 - 66.0);
        const float longitude = static_cast<float>(unit(rng) * 360.0 - 180.0);
        const auto ayanamsa_choice = static_cast<std::int32_t>(rng() % 10);
        const horo::SunRiseSet sun = horo::sun_rise_set(date[1], date[2], date[3], latitude);
        horo::TimeResults times;
        times.sun_declination = sun.declination;
        times.stage = horo::time_stage(date, birth_time, latitude, longitude, ayanamsa_choice,
                                       sun.sunrise, sun.sunset);
        const horo::TimeStage& ts = times.stage;
        const horo::PlanetResults p = horo::compute_planets(times);
        const horo::Table<float, 14>& L = p.sidereal;
        const horo::Table<std::int32_t, 8>& retro = p.retrograde_list;
        const horo::Table<float, 7>& decl = p.declinations;
        const horo::Table<float, 7>& frac = p.motion_fractions;
        std::printf("%x %x %x|%x %x %x %x %x %x %x %x %x %x %x %d %d %d|", bits(sun.sunrise),
                    bits(sun.sunset), bits(sun.declination), bits(ts.date_centuries),
                    bits(ts.universal_time), bits(ts.local_mean_time), bits(ts.ayanamsa),
                    bits(ts.sidereal_time), bits(ts.obliquity), bits(ts.ascendant),
                    bits(ts.gulika), bits(ts.midheaven), bits(ts.birth_centuries),
                    bits(ts.day_count), ts.weekday, ts.day_part, ts.hora);
        for (std::int32_t k = 1; k <= 14; ++k) std::printf("%x ", bits(L[k]));
        for (std::int32_t k = 1; k <= 8; ++k) std::printf("%d ", retro[k]);
        for (std::int32_t k = 1; k <= 7; ++k) std::printf("%x %x ", bits(decl[k]), bits(frac[k]));
        std::printf("\n");
    }
    return 0;
}
