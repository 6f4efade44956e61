// horo_accuracy_table: the program's positions against the Swiss Ephemeris century by
// century from 1600 to 2400, and the widest span of years around 1800-2000 in which every
// quantity stays within the bound the tests hold it to.
//
//   horo_accuracy_table [BIRTHS_PER_CENTURY [BIRTHS_PER_DECADE]]  (default 20000 and 100000)
//
// The bodies of every birth come from one run of swetest per century, decade or year; the
// ascendant and midheaven, which need a run for each place, of one birth in ten (at most
// 1000). With the defaults it runs for about ten minutes.
// Prints, as markdown: the largest error of each quantity in each century (over the
// centuries' births; beyond its bound in bold), then decade by decade outwards from 1800
// and from 2000 the quantity nearest its bound, until a decade has one beyond it, and
// within that decade year by year; and the span between the last years that held. Needs swetest on
// PATH; the same arguments always measure the same births. See horo/ACCURACY.md for the figures and
// how they are used.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "horo/tests/core/accuracy_sample.h"
#include "horo/tests/core/swetest_reference.h"

namespace {

using horo::accuracy::kCount;
using horo::accuracy::kQuantities;

struct Worst {
    std::array<double, horo::accuracy::kCount> err{};
    int failed_runs = 0;
};

// An error this large is no question of a theory's accuracy but a fault of its own (a
// quadrant taken wrongly, say): it is listed apart, with its birth, and left out of the
// largest errors and of the span.
constexpr double kGrossDeg = 10;

// Births whose ascendant and midheaven are measured too (a run of swetest each): one in
// ten, at most 1000.
int with_angles(int births) {
    return std::clamp(births / 10, 1, 1000);
}
std::vector<std::string> gross_errors;

Worst measure_years(int from, int to, int count, unsigned seed) {
    Worst w;
    const auto births = horo::accuracy::births_in(from, to, count, seed);
    const auto samples = horo::accuracy::measure_many(births, with_angles(count));
    if (samples.empty()) {
        std::fprintf(stderr, "swetest did not answer for %d-%d\n", from, to);
        ++w.failed_runs;
    }
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const auto& s = samples[k];
        if (!s.ok) {
            std::fprintf(stderr, "no answer from: %s\n", s.command.c_str());
            ++w.failed_runs;
            continue;
        }
        for (std::size_t i = 0; i < kCount; ++i) {
            if (s.err[i] <= kGrossDeg) {
                w.err[i] = std::max(w.err[i], s.err[i]);
                continue;
            }
            const auto& b = births[k];
            char line[200];
            std::snprintf(line, sizeof line,
                          "- %s %.4f degrees off: %04d-%02d-%02d %02d:%02d IST, latitude %d %02d, "
                          "longitude %d %02d",
                          kQuantities[i].name, s.err[i], b.year, b.month, b.day, b.hours, b.minutes,
                          b.lat_degrees, b.lat_minutes, b.long_degrees, b.long_minutes);
            gross_errors.push_back(line);
        }
    }
    return w;
}

// The quantity nearest its bound (the largest error / bound), and whether all held.
std::size_t nearest_bound(const Worst& w) {
    std::size_t k = 0;
    for (std::size_t i = 1; i < kCount; ++i)
        if (w.err[i] / kQuantities[i].bound_deg > w.err[k] / kQuantities[k].bound_deg) k = i;
    return k;
}
bool holds(const Worst& w) {
    const std::size_t k = nearest_bound(w);
    return w.failed_runs == 0 && w.err[k] <= kQuantities[k].bound_deg;
}

void century_table(int per_century) {
    std::vector<Worst> rows;
    std::printf("| quantity | bound |");
    for (int c = 1600; c <= 2300; c += 100) {
        const int last = c == 2300 ? 2400 : c + 99;
        std::printf(" %d-%d |", c, last);
        rows.push_back(measure_years(c, last, per_century, 1600u + static_cast<unsigned>(c)));
    }
    std::printf("\n|---|---|");
    for (std::size_t c = 0; c < rows.size(); ++c)
        std::printf("---|");
    std::printf("\n");
    for (std::size_t i = 0; i < kCount; ++i) {
        std::printf("| %s | %.2f |", kQuantities[i].name, kQuantities[i].bound_deg);
        for (const Worst& w : rows) {
            const bool over = w.err[i] > kQuantities[i].bound_deg;
            std::printf(over ? " **%.4f** |" : " %.4f |", w.err[i]);
        }
        std::printf("\n");
    }
}

// One row of the scan: years from..to, the quantity nearest its bound; whether all held.
bool scan_row(int from, int to, int count) {
    const Worst w = measure_years(from, to, count, 7000u + static_cast<unsigned>(from));
    const std::size_t k = nearest_bound(w);
    const bool ok = holds(w);
    std::printf("| %d-%d | %s | %.4f | %.2f | %s |\n", from, to, kQuantities[k].name, w.err[k],
                kQuantities[k].bound_deg, ok ? "holds" : "**beyond**");
    return ok;
}

// From the decade that starts at `first` outwards (step -10 or +10, not past `limit`)
// while every bound holds; within the first decade that fails, year by year. Returns the
// outermost year that held.
int widen(int first, int step, int limit, int per_decade) {
    const int inward_edge = step < 0 ? first + 10 : first - 1;
    int edge = inward_edge;
    for (; step < 0 ? first >= limit : first + 9 <= limit; first += step) {
        if (!scan_row(first, first + 9, per_decade)) break;
        edge = step < 0 ? first : first + 9;
    }
    if ((step < 0 && first < limit) || (step > 0 && first + 9 > limit)) return edge;
    for (int k = 0; k < 10; ++k) {
        const int year = step < 0 ? first + 9 - k : first + k;
        if (!scan_row(year, year, per_decade)) break;
        edge = year;
    }
    return edge;
}

}  // namespace

int main(int argc, char** argv) {
    const int per_century = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int per_decade = argc > 2 ? std::atoi(argv[2]) : 100000;
    if (argc > 3 || per_century < 1 || per_decade < 1) {
        std::fprintf(stderr,
                     "usage: horo_accuracy_table [BIRTHS_PER_CENTURY [BIRTHS_PER_DECADE]]\n");
        return 2;
    }
    if (!horo::swetest::available()) {
        std::fprintf(stderr, "horo_accuracy_table: swetest is not on PATH (scripts/setup.sh)\n");
        return 2;
    }
    std::printf("reference: swetest %s (Moshier's ephemeris built in, Lahiri's ayanamsa)\n"
                "  angles: swetest -bj<JD> -ut -p -fPl -head -sid1 -emos -house<lon>,<lat>,E\n"
                "  bodies: swetest -ut -p0123456789m -fPls -head -sid1 -emos < lines j<JD>, then .\n"
                "  JD: Julian day of the IST birth less 5.5 h, as Universal Time\n\n",
                horo::swetest::version().c_str());
    std::printf("Largest error (degrees), %d births a century (the angles of %d):\n\n", per_century,
                with_angles(per_century));
    century_table(per_century);
    std::printf(
        "\nDecade by decade, %d births each (the angles of %d): the quantity nearest "
        "its bound\n\n",
        per_decade, with_angles(per_decade));
    std::printf("| years | quantity | largest | bound | |\n|---|---|---|---|---|\n");
    const int from = widen(1790, -10, 1600, per_decade);
    const int to = widen(2000, +10, 2400, per_decade);
    std::printf("\nspan where every bound holds: %d-%d\n", from, to);
    std::printf("\nGross errors (beyond %.0f degrees, left out above): %zu\n", kGrossDeg,
                gross_errors.size());
    for (const std::string& g : gross_errors)
        std::printf("%s\n", g.c_str());
    return 0;
}
