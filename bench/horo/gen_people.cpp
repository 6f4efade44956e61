// gen_people: writes the console input of N generated people for horo on standard output.
//
//   gen_people N [seed] [--mixed | --csv]      (the flags anywhere; seed 1947 without it)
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
//
// --csv: the same people as the default mode (person i identical, same seed), as a CSV for
// horo --batch: a header row, then name, place, date, time, latitude, longitude, options.
#include <cerrno>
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

// One person of the batch input, drawn in the order the generator has always drawn them
// (so that a seed gives the same people as before the CSV form existed).
struct Person {
    long index;
    int place;
    int day, month, year;
    bool nazhi;                // hours and minutes are nazhi and vinadi after sunrise
    int hours, minutes;
    int report_option, ayanamsa_choice;
    int lat_degrees, lat_minutes;  // as the dialogue types them: the sign on the degrees
    int long_degrees, long_minutes;
};

Person draw_batch_person(long i, Lcg& rng) {
    Person p{};
    p.index = i;
    p.place = rng.in(0, 999);
    p.year = rng.in(1801, 2000);
    p.month = rng.in(1, 12);
    p.day = rng.in(1, 28);
    p.report_option = rng.in(3, 9);
    p.ayanamsa_choice = rng.in(0, 9);
    p.nazhi = rng.in(1, 10) == 1;
    p.minutes = rng.in(0, 59);
    p.hours = p.nazhi ? rng.in(0, 59) : rng.in(0, 23);
    p.long_minutes = rng.in(0, 59);
    p.long_degrees = rng.in(-179, 179);
    p.lat_minutes = rng.in(0, 59);
    p.lat_degrees = rng.in(-60, 60);
    return p;
}

// The console dialogue: name, place, date line, time line with the option digits (the
// outer bodies always shown), the position line, and the two paper-alignment waits.
void write_dialogue(const Person& p) {
    std::printf("PERSON %08ld\n", p.index);
    std::printf("PLACE %03d\n", p.place);
    std::printf("%02d%02d%04d\n", p.day, p.month, p.year);
    std::printf("%02d%02d%s%d1%d\n", p.hours, p.minutes, p.nazhi ? "99" : "00", p.report_option,
                p.ayanamsa_choice);
    std::printf("%4d%02d%4d%02d\n", p.lat_degrees, p.lat_minutes, p.long_degrees,
                p.long_minutes);
    std::printf("\n\n");  // the sheet header's and the second sheet's alignment waits
}

// The CSV form (horo --batch) of the same person. A position goes as DD:MM with its
// hemisphere; the dialogue's sign is on the degrees, so 0 degrees is always north (east).
void write_csv(const Person& p) {
    std::printf("PERSON %08ld,PLACE %03d,%04d-%02d-%02d,%02d:%02d%s,%02d:%02d%c,%03d:%02d%c,"
                "%d1%d\n",
                p.index, p.place, p.year, p.month, p.day, p.hours, p.minutes,
                p.nazhi ? " nazhi" : "", std::abs(p.lat_degrees), p.lat_minutes,
                p.lat_degrees < 0 ? 'S' : 'N', std::abs(p.long_degrees), p.long_minutes,
                p.long_degrees < 0 ? 'W' : 'E', p.report_option, p.ayanamsa_choice);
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

namespace {

bool whole_number(const char* s, unsigned long long& out) {
    if (*s < '0' || *s > '9') return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(s, &end, 10);
    return *end == 0 && errno == 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool mixed = false, csv = false;
    unsigned long long numbers[2] = {0, 1947};  // N, seed
    int given = 0;
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--mixed") == 0) mixed = true;
        else if (std::strcmp(argv[a], "--csv") == 0) csv = true;
        else if (given < 2 && whole_number(argv[a], numbers[given])) ++given;
        else given = -1, a = argc;
    }
    if (given < 1 || (mixed && csv)) {
        std::fprintf(stderr, "usage: gen_people N [seed] [--mixed | --csv]\n");
        return 2;
    }
    const long n = static_cast<long>(numbers[0]);
    Lcg rng{numbers[1]};
    if (csv) std::printf("name,place,date,time,latitude,longitude,options\n");
    for (long i = 0; i < n; ++i) {
        if (mixed) {
            mixed_person(i, rng);
        } else {
            const Person p = draw_batch_person(i, rng);
            if (csv) write_csv(p);
            else write_dialogue(p);
        }
    }
    return 0;
}
