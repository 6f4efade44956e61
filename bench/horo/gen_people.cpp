// gen_people: writes the console input of N generated people for horo on standard output.
//
//   gen_people N [seed] [--mixed]
//
// By default each person asks for both sheets in the 132-column layout with the outer
// bodies (option digits 3..9, 1, 0..9), followed by the two paper-alignment lines. Dates
// run from 1801 to 2000 (days 1..28, so every date passes the checks), times are Indian
// Standard Time or, for one person in ten, nazhi and vinadi after sunrise; latitudes
// within 60 degrees of the equator, longitudes anywhere.
//
// --mixed, for comparing two builds: every option digit 0..9 (so both layouts, with and
// without the second sheet and the outer bodies), latitudes to 66 59 both ways, the trace
// switch on for one person in twenty, and one person in fifteen rejected by the checks
// (then typed again, accepted). The same N, seed and mode always give the same input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

void batch_person(long i, Lcg& rng) {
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

// One person of the mixed input; a rejected one (30 or 31 February, a year outside
// 1800..2000, minutes 60, latitude 67) is typed again, accepted.
void mixed_person(long i, Lcg& rng) {
    const bool rejected = rng.in(1, 15) == 1;
    for (int pass = rejected ? 0 : 1; pass < 2; ++pass) {
        const bool bad = pass == 0;
        const int flaw = bad ? rng.in(1, 4) : 0;
        std::printf("PERSON %08ld%s\n", i, bad ? " (REJECTED)" : "");
        std::printf("PLACE %03d\n", rng.in(0, 999));
        const int day = flaw == 1 ? rng.in(30, 31) : rng.in(1, 28);
        const int month = flaw == 1 ? 2 : rng.in(1, 12);
        const int year = flaw == 2 ? (rng.in(0, 1) ? 1799 : 2001) : rng.in(1801, 2000);
        const bool trace = rng.in(1, 20) == 1;
        std::printf("%02d%02d%04d%s\n", day, month, year, trace ? "1" : "");
        const int report_option = rng.in(0, 9), show_outer = rng.in(0, 9);
        const int ayanamsa_choice = rng.in(0, 9);
        const int minutes = flaw == 3 ? 60 : rng.in(0, 59);
        if (rng.in(1, 10) == 1)
            std::printf("%02d%02d99%d%d%d\n", rng.in(0, 60), minutes, report_option, show_outer,
                        ayanamsa_choice);
        else
            std::printf("%02d%02d00%d%d%d\n", rng.in(0, 23), minutes, report_option, show_outer,
                        ayanamsa_choice);
        const int lat = flaw == 4 ? 67 : rng.in(0, 66);
        std::printf("%4d%02d%4d%02d\n", rng.in(0, 1) ? lat : -lat, rng.in(0, 59),
                    rng.in(-179, 179), rng.in(0, 59));
        if (!bad) std::printf(report_option > 2 ? "\n\n" : "\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool mixed = argc >= 3 && std::strcmp(argv[argc - 1], "--mixed") == 0;
    const int args = argc - (mixed ? 1 : 0);
    if (args < 2 || args > 3) {
        std::fprintf(stderr, "usage: gen_people N [seed] [--mixed]\n");
        return 2;
    }
    const long n = std::strtol(argv[1], nullptr, 10);
    Lcg rng{args == 3 ? std::strtoull(argv[2], nullptr, 10) : 1947};
    if (n < 0) return 2;
    for (long i = 0; i < n; ++i) {
        if (mixed) mixed_person(i, rng);
        else batch_person(i, rng);
    }
    return 0;
}
