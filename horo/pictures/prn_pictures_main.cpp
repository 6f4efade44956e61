// prn_pictures: a printer file horo has written, as a PDF document and the charts as
// pictures; the square charts are read off the printed text.
//
//   prn_pictures [--pdf FILE] [--svg DIR] [--png DIR] [--paper a4|letter] PRINTER_FILE
//
// The charts of the N-th person go to DIR/NNNN-rasi.svg, -navamsa, -bhava (NNNN from 0001);
// DIR is made when missing. Exit status 0, 1 when a file cannot be read or written, 2 for
// a command line that is not understood.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "horo/pictures/output_file.h"
#include "horo/pictures/pdf_sheets.h"
#include "horo/pictures/text_charts.h"

namespace {

using namespace horo::pictures;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

struct CommandLine {
    std::string pdf, svg, png, input;
    SheetOptions options;
};

bool parse(int argc, char** argv, CommandLine& cl) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--pdf" && has_value) cl.pdf = argv[++i];
        else if (a == "--svg" && has_value) cl.svg = argv[++i];
        else if (a == "--png" && has_value) cl.png = argv[++i];
        else if (a == "--paper" && has_value) {
            if (!paper_named(argv[++i], cl.options.paper)) {
                std::fprintf(stderr, "prn_pictures: --paper must be a4 or letter, not %s\n", argv[i]);
                return false;
            }
        } else if (cl.input.empty() && !a.starts_with("--")) cl.input = a;
        else return false;
    }
    return !cl.input.empty() && !(cl.pdf.empty() && cl.svg.empty() && cl.png.empty());
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

// The pictures of one person's charts in dir; false after a message on a failure.
bool write_pictures(const Fonts& fonts, const std::string& dir, bool svg, int person,
                    const std::vector<ChartOverlay>& charts) {
    char number[16];
    std::snprintf(number, sizeof number, "%04d", person);
    for (const ChartOverlay& o : charts) {
        const std::string path = dir + "/" + number + "-" + lower(o.chart.name) + (svg ? ".svg" : ".png");
        const std::string bytes = svg ? square_chart_svg(fonts, o.chart) : square_chart_png(fonts, o.chart);
        const int e = bytes.empty() ? EIO : write_file_atomically(path, bytes);
        if (e != 0) {
            std::fprintf(stderr, "prn_pictures: %s: %s\n", path.c_str(), std::strerror(e));
            return false;
        }
    }
    return true;
}

// The run, once the fonts are found.
int run(const CommandLine& cl, const std::string& bytes, const Fonts& fonts) {
    for (const std::string* dir : {&cl.svg, &cl.png}) {
        if (dir->empty()) continue;
        if (int e = make_directories(*dir)) {
            std::fprintf(stderr, "prn_pictures: %s: %s\n", dir->c_str(), std::strerror(e));
            return kExitFailure;
        }
    }
    std::string error;
    std::unique_ptr<PdfSheets> pdf;
    if (!cl.pdf.empty() && !(pdf = PdfSheets::create(cl.pdf, cl.options, fonts, error))) {
        std::fprintf(stderr, "prn_pictures: %s\n", error.c_str());
        return kExitFailure;
    }
    int number = 0;
    for (const PrintedPerson& person : split_printer_file(bytes)) {
        std::vector<PrinterSheet> sheets;
        for (std::string_view s : person.sheets) sheets.push_back({s, read_text_charts(s), {}});
        if (!person.heading.empty()) ++number;
        std::vector<ChartOverlay> charts;
        for (const PrinterSheet& s : sheets) charts.insert(charts.end(), s.charts.begin(), s.charts.end());
        if (!cl.svg.empty() && !write_pictures(fonts, cl.svg, true, number, charts)) return kExitFailure;
        if (!cl.png.empty() && !write_pictures(fonts, cl.png, false, number, charts)) return kExitFailure;
        if (!pdf) continue;
        for (const std::string& w : pdf->add_person(sheets, person.heading).warnings)
            std::fprintf(stderr, "prn_pictures: person %d: %s\n", number, w.c_str());
    }
    if (pdf && !pdf->finish(error)) {
        std::fprintf(stderr, "prn_pictures: %s: %s\n", cl.pdf.c_str(), error.c_str());
        return kExitFailure;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    if (!parse(argc, argv, cl)) {
        std::fprintf(stderr,
                     "usage: prn_pictures [--pdf FILE] [--svg DIR] [--png DIR] [--paper a4|letter] "
                     "PRINTER_FILE\n");
        return kExitUsage;
    }
    std::ifstream in(cl.input, std::ios::binary);
    std::stringstream text;
    if (!in || !(text << in.rdbuf())) {
        std::fprintf(stderr, "prn_pictures: %s: cannot be read\n", cl.input.c_str());
        return kExitFailure;
    }
    std::string error;
    std::unique_ptr<Fonts> fonts = Fonts::load(error);
    int status = kExitFailure;
    if (fonts) status = run(cl, text.str(), *fonts);
    else std::fprintf(stderr, "prn_pictures: %s\n", error.c_str());
    fonts.reset();
    release_font_caches();  // fontconfig's own, which a leak checker would report
    return status;
}
