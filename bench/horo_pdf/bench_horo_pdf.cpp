// bench_horo_pdf: time per person of typesetting a run's sheets as PDF (the text, the
// drawn charts, cairo's compression and font subsets, the file written), and for
// comparison of each person's charts as SVG and as PNG. The charts are read off the printed
// text beforehand and not timed: horo hands them over computed.
//
//   bench_horo_pdf PRINTER_FILE OUT_DIR [ROUNDS]
//
// Reports processor time (this process, one thread) per person: the median and the
// fastest of ROUNDS rounds (default 5).
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "horo/pictures/pdf_sheets.h"
#include "horo/pictures/text_charts.h"

using namespace horo::pictures;

namespace {

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

struct Person {
    std::string heading;
    std::vector<PrinterSheet> sheets;
};

// Median and fastest of the rounds, milliseconds per person.
void report(const char* what, const std::function<bool()>& round, int rounds, std::size_t persons) {
    std::vector<double> ms;
    for (int r = 0; r < rounds; ++r) {
        const double start = cpu_seconds();
        if (!round()) {
            std::fprintf(stderr, "bench_horo_pdf: %s failed\n", what);
            std::exit(1);
        }
        ms.push_back((cpu_seconds() - start) * 1e3 / static_cast<double>(persons));
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-28s median %7.3f ms  fastest %7.3f ms per person\n", what, ms[ms.size() / 2], ms[0]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: bench_horo_pdf PRINTER_FILE OUT_DIR [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc == 4 ? std::atoi(argv[3]) : 5;
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    std::string error;
    auto fonts = Fonts::load(error);
    if (!fonts) {
        std::fprintf(stderr, "bench_horo_pdf: %s\n", error.c_str());
        return 1;
    }
    std::vector<Person> persons;
    std::size_t charts = 0, pages = 0;
    for (const PrintedPerson& p : split_printer_file(bytes)) {
        Person person{p.heading, {}};
        for (std::string_view s : p.sheets) person.sheets.push_back({s, read_text_charts(s), {}});
        for (const PrinterSheet& s : person.sheets) charts += s.charts.size();
        persons.push_back(std::move(person));
    }
    std::printf("%zu persons, %zu charts, %.1f MB of printer text\n", persons.size(), charts,
                bytes.size() / 1e6);
    const std::string pdf_path = std::string(argv[2]) + "/run.pdf";
    std::size_t pdf_bytes = 0;
    report("PDF (to a file)", [&] {
        auto doc = PdfSheets::create(pdf_path, {}, *fonts, error);
        if (!doc) return false;
        for (const Person& p : persons) pages += doc->add_person(p.sheets, p.heading).pages;
        if (!doc->finish(error)) return false;
        std::ifstream f(pdf_path, std::ios::binary | std::ios::ate);
        pdf_bytes = static_cast<std::size_t>(f.tellg());
        return true;
    }, rounds, persons.size());
    std::printf("%28s %zu pages a round, %.1f MB of PDF\n", "", pages / rounds, pdf_bytes / 1e6);
    std::size_t out = 0;
    const auto pictures = [&](bool svg) {
        return [&, svg] {
            for (const Person& p : persons)
                for (const PrinterSheet& s : p.sheets)
                    for (const ChartOverlay& o : s.charts)
                        out += (svg ? square_chart_svg(*fonts, o.chart) : square_chart_png(*fonts, o.chart)).size();
            return true;
        };
    };
    report("charts as SVG (in memory)", pictures(true), rounds, persons.size());
    report("charts as PNG (in memory)", pictures(false), rounds, persons.size());
    return out > 0 ? 0 : 1;
}
