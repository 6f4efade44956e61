// Nanoseconds per record for typical sheet lines written to the printer unit.
//   fmtio_bench [records-per-line-kind]    (the printer is $HORO_PRINTER, default /dev/null)
#include "fmtio/fmtio.h"

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double cpu_ns() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

// CPU time per record, the best of five runs of n/5 records (other load on the machine
// only ever makes a run slower).
template <class Body>
double ns_per_record(long n, Body body) {
    body(n / 10 + 1);  // warm up
    const long per_run = n / 5 + 1;
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        double t0 = cpu_ns();
        body(per_run);
        double t = (cpu_ns() - t0) / static_cast<double>(per_run);
        if (t < best) best = t;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const long n = argc > 1 ? std::atol(argv[1]) : 2000000;
    if (std::getenv("HORO_PRINTER") == nullptr) setenv("HORO_PRINTER", "/dev/null", 1);
    return fmtio::run_main([&] {
        fmtio::open_unit(7, "LPT1");
        // the longitude table: two planets a line, text, integers and literals
        static const fmtio::Format table("(2(1X,A4,I6,':',I2,2X,2A4,I3,4X,A4,3X))");
        // a strength line: twelve reals
        static const fmtio::Format strengths("(' ADHIPATHI BALA',12F8.3)");
        // a chart line: text cells only
        static const fmtio::Format chart("(1X,3(2('!',A4,1X,A4),A1,2(A4,1X,A4,'!'),3X))");
        // the dasa table line
        static const fmtio::Format dasa("(1X,A4,I4,A3,I2,2X,9(2X,A3,I3,A3,I2))");
        const auto names = fmtio::cells<27>("SURYCHANKUJABUDHGURUSUKRSANIRAHUKETULAGNURANNEPTPLUTGULI");
        float bala[12];
        for (int k = 0; k < 12; ++k) bala[k] = 0.123f * static_cast<float>(k * k) + 1.5f;
        std::int32_t deg = 123, min = 45, pada = 3;

        double t_table = ns_per_record(n, [&](long count) {
            for (long i = 0; i < count; ++i)
                fmtio::write_record(7, table, names.c[0], deg, min, names.c[1], names.c[2], pada, names.c[3],
                                    names.c[4], deg, min, names.c[5], names.c[6], pada, names.c[7]);
        });
        double t_strengths = ns_per_record(n, [&](long count) {
            for (long i = 0; i < count; ++i)
                fmtio::write_record(7, strengths, bala[0], bala[1], bala[2], bala[3], bala[4], bala[5], bala[6],
                                    bala[7], bala[8], bala[9], bala[10], bala[11]);
        });
        double t_chart = ns_per_record(n, [&](long count) {
            for (long i = 0; i < count; ++i) fmtio::write_record(7, chart, names.c);
        });
        std::int32_t days[18];
        fmtio::TextCell months[18];
        for (int k = 0; k < 18; ++k) {
            days[k] = k + 1;
            months[k] = fmtio::TextCell::of("JAN");
        }
        double t_dasa = ns_per_record(n, [&](long count) {
            fmtio::ItemList items;
            items.add(names.c[7]);
            items.add(deg);
            items.add(months[0]);
            items.add(min);
            for (int k = 0; k < 9; ++k) {
                items.add(names.c[k]);
                items.add(days[k]);
                items.add(months[k]);
                items.add(days[k + 9]);
            }
            for (long i = 0; i < count; ++i) fmtio::write_items(7, dasa, items);
        });
        std::printf("CPU ns per record (best of 5 runs, %ld records in all per line kind, printer %s)\n", n, std::getenv("HORO_PRINTER"));
        std::printf("  longitude table  (2(1X,A4,I6,...))   %7.1f\n", t_table);
        std::printf("  strengths        (' ...',12F8.3)      %7.1f\n", t_strengths);
        std::printf("  chart            (1X,3(2('!',A4...)   %7.1f\n", t_chart);
        std::printf("  dasa table       (1X,A4,I4,A3,I2,...) %7.1f\n", t_dasa);
        return 0;
    });
}
