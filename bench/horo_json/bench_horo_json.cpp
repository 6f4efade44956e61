// Time per person of writing the --json line alone: charts of generated people (both
// sheets) are derived first, then their lines are written over and over into one buffer;
// the result is microseconds per line (best of several rounds, one thread) and the mean
// length of a line.
//
//   bench_horo_json [lines]     default 20000
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "horo/core/core.h"
#include "horo/core/derive_chart.h"
#include "horo/json/person_json.h"

namespace {

horo::BirthData person(unsigned& seed) {
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::int32_t>((seed >> 8) % static_cast<unsigned>(n));
    };
    horo::BirthData p;
    p.native_name[1] = horo::TextCell::of("BENC");
    p.birth_place[1] = horo::TextCell::of("HMARK");
    p.typed = {1 + next(28), 1 + next(12), 1801 + next(200), next(24), next(60), 0,
               next(121) - 60, next(60), next(359) - 179, next(60)};
    p.report_option = 3 + next(7);
    p.show_outer = 1;
    p.ayanamsa_choice = next(10);
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    const long lines = argc > 1 ? std::atol(argv[1]) : 20000;
    if (lines <= 0) {
        std::fprintf(stderr, "usage: bench_horo_json [lines]\n");
        return 2;
    }
    unsigned seed = 4711u;
    std::vector<horo::Chart> charts;
    for (int i = 0; i < 256; ++i) {
        const horo::BirthData p = person(seed);
        const horo::TimeResults t = horo::time_stage(p);
        charts.push_back(horo::derive_chart(p, t, horo::compute_planets(t)));
    }
    const horo::json::Source source{"people.csv", 2};
    horo::json::JsonWriter w;
    double best_us = 1e30, bytes = 0;
    for (int round = 0; round < 5; ++round) {
        bytes = 0;
        const auto t0 = std::chrono::steady_clock::now();
        for (long i = 0; i < lines; ++i) {
            const horo::Chart& c = charts[static_cast<std::size_t>(i) % charts.size()];
            w.clear();
            horo::json::write_person(w, source, c.birth, &c, {}, {});
            bytes += static_cast<double>(w.text().size());
        }
        const auto t1 = std::chrono::steady_clock::now();
        const double us = std::chrono::duration<double, std::micro>(t1 - t0).count() / lines;
        if (us < best_us) best_us = us;
    }
    std::printf("%.2f us per line, %.0f bytes per line\n", best_us, bytes / lines);
    return 0;
}
