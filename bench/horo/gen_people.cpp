// gen_people: writes the console input of N generated people for horo on standard output,
// each asking for both sheets in the 132-column layout with the outer bodies (option
// digits 3..9, 1, 0..9), followed by the two paper-alignment lines.
//
//   gen_people N [seed]
//
// Dates run from 1801 to 2000 (days 1..28, so every date passes the checks), times are
// Indian Standard Time or, for one person in ten, nazhi and vinadi after sunrise;
// latitudes within 60 degrees of the equator, longitudes anywhere. The same N and seed
// always give the same input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Lcg {
    std::uint64_t state;
    // Uniform in lo..hi.
    int in(int lo, int hi) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return lo + static_cast<int>((state >> 33) % static_cast<std::uint64_t>(hi - lo + 1));
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: gen_people N [seed]\n");
        return 2;
    }
    const long n = std::strtol(argv[1], nullptr, 10);
    Lcg rng{argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1947};
    if (n < 0) return 2;

    for (long i = 0; i < n; ++i) {
        std::printf("PERSON %08ld\n", i);
        std::printf("PLACE %03d\n", rng.in(0, 999));
        std::printf("%02d%02d%04d\n", rng.in(1, 28), rng.in(1, 12), rng.in(1801, 2000));
        const int report_option = rng.in(3, 9);
        const int ayanamsa_choice = rng.in(0, 9);
        if (rng.in(1, 10) == 1)
            std::printf("%02d%02d99%d1%d\n", rng.in(0, 59), rng.in(0, 59), report_option,
                        ayanamsa_choice);
        else
            std::printf("%02d%02d00%d1%d\n", rng.in(0, 23), rng.in(0, 59), report_option,
                        ayanamsa_choice);
        std::printf("%4d%02d%4d%02d\n", rng.in(-60, 60), rng.in(0, 59), rng.in(-179, 179),
                    rng.in(0, 59));
        std::printf("\n\n");  // the sheet header's and the second sheet's alignment waits
    }
    return 0;
}
