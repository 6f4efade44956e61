// fullest_box: the fullest sign box of each chart (RASI, NAVAMSA, BHAVA) in a printer file,
// printed as the chart's contents, for the fixtures of the layout tests.
//
//   fullest_box PRINTER_FILE
//
// The fixtures in chart_fixtures.h were made so (see README.md).
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "horo/pictures/text_charts.h"

using namespace horo::pictures;

namespace {

struct Fullest {
    std::size_t count = 0;
    int person = 0;
    SquareChart chart;
};

void print(const std::string& name, const Fullest& f) {
    std::printf("%s: %zu bodies in one box, person %d\n", name.c_str(), f.count, f.person);
    for (int s = 1; s <= kSignCount; ++s) {
        if (f.chart.signs[s - 1].empty()) continue;
        std::printf("  sign %2d:", s);
        for (const ChartBody& b : f.chart.signs[s - 1]) {
            std::printf(" %s", b.label.c_str());
            if (b.position) std::printf(" %s", position_text(*b.position).c_str());
            if (b.retrograde) std::printf(" R");
            std::printf(";");
        }
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fullest_box PRINTER_FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    if (!in || !(text << in.rdbuf())) {
        std::fprintf(stderr, "fullest_box: %s: cannot be read\n", argv[1]);
        return 1;
    }
    const std::string bytes = text.str();
    std::map<std::string, Fullest> fullest;
    int person = 0;
    for (const PrintedPerson& p : split_printer_file(bytes)) {
        if (!p.heading.empty()) ++person;
        for (std::string_view sheet : p.sheets) {
            for (const ChartOverlay& o : read_text_charts(sheet)) {
                Fullest& f = fullest[o.chart.name];
                for (const auto& sign : o.chart.signs)
                    if (sign.size() > f.count) f = {sign.size(), person, o.chart};
            }
        }
    }
    std::printf("%d persons\n", person);
    for (const auto& [name, f] : fullest) print(name, f);
    return 0;
}
