// horo --pdf, --svg and --png on the real program, for the input of every approved sheet.
// The printer file and the screen are byte for byte those of a run without the options;
// each SVG is byte for byte the chart horo_pictures reads off the printed text chart
// (read_text_charts; the library's tests read those back name by name), so every drawn
// chart holds exactly the bodies, positions and R of its text chart; the PDF's words, read
// back with pdftotext -bbox, are those of the printer file typeset by the library (whose
// tests place every word at its line and column); qpdf, pdftoppm and rsvg-convert accept
// every file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "horo/pictures/square_chart.h"
#include "horo/pictures/text_charts.h"
#include "horo/pictures/tests/pdf_readback.h"
#include "horo/pictures/tests/pictures_test_support.h"
#include "horo/pictures/tests/text_sheets.h"
#include "tests/files.h"
#include "tests/temp_dir.h"
#include "tests/run_program.h"

namespace {

namespace fs = std::filesystem;
using pictures_test::fonts;

struct Case {
    const char* input;  // from the source tree
    const char* paper;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.input << " " << c.paper; }

const Case kCases[] = {
    {"horo/tests/sheet1/inputs/moon_zero_80.txt", "a4"},
    {"horo/tests/sheet1/inputs/moon_120_132.txt", "letter"},
    {"horo/tests/sheet1/inputs/moon_aswini_end_80_outer.txt", "a4"},
    {"horo/tests/sheet1/inputs/retrograde_132_outer.txt", "a4"},
    {"horo/tests/sheet1/inputs/two_persons.txt", "letter"},
    {"examples/one_person.txt", "a4"},
    {"examples/three_people.txt", "a4"},
    {"examples/nazhi_new_year.txt", "a4"},
    {"examples/rejected_then_good.txt", "a4"},
    {"horo/tests/sheet2/cases/madras_1947.in", "a4"},
    {"horo/tests/sheet2/cases/three_people.in", "letter"},
    {"horo/tests/sheet2/cases/nazhi_southwest.in", "a4"},
    {"horo/tests/sheet2/cases/data_error_first.in", "a4"},
};

struct HoroRun {
    suite_test::ProgramRun result;
    std::string printer;
};

// horo with the options in its own directory, the input from the file, the printer on
// printer.prn there.
HoroRun run_horo(const fs::path& dir, const fs::path& input, const std::vector<std::string>& options) {
    fs::create_directories(dir);
    std::string cmd = "cd " + suite_test::quoted(dir) + " && HORO_PRINTER=printer.prn " +
                      suite_test::quoted(HORO_BINARY);
    for (const std::string& o : options) cmd += " " + suite_test::quoted(o);
    cmd += " < " + suite_test::quoted(input) + " > stdout.txt 2> stderr.txt";
    HoroRun r;
    const int raw = std::system(cmd.c_str());
    r.result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.result.out = pictures_test::read_file(dir / "stdout.txt");
    r.result.err = pictures_test::read_file(dir / "stderr.txt");
    r.printer = pictures_test::read_file(dir / "printer.prn");
    return r;
}

// pdftotext -bbox of a document: per page its words with their places, sorted.
std::vector<std::string> words_of(const std::string& pdf) {
    std::vector<std::string> pages;
    const pictures_test::PdfText text = pictures_test::pdf_words(pdf);
    EXPECT_EQ(text.error, "") << pdf;
    for (const pictures_test::PdfWord& w : text.words) {
        pages.resize(static_cast<std::size_t>(w.page) + 1);
        char place[64];
        std::snprintf(place, sizeof place, "%.2f %.2f ", w.x0, w.y0);
        pages[static_cast<std::size_t>(w.page)] += place + w.text + "\n";
    }
    for (std::string& page : pages) {
        std::vector<std::string> lines = pictures_test::split_lines(page);
        std::sort(lines.begin(), lines.end());
        page.clear();
        for (const std::string& l : lines) page += l + "\n";
    }
    return pages;
}

class DrawnRun : public ::testing::TestWithParam<Case> {};

TEST_P(DrawnRun, PrinterUnchangedPdfAndChartsAsTheSheets) {
    const Case& c = GetParam();
    suite_test::TempDir dir("horo-drawn");
    const fs::path input = fs::path(SOURCE_DIR) / c.input;
    const HoroRun plain = run_horo(dir.path() / "plain", input, {});
    const fs::path out = dir.path() / "pictures";
    const std::string pdf = (out / "sheets.pdf").string();
    const HoroRun drawn = run_horo(out, input, {"--pdf", pdf, "--paper", c.paper, "--svg",
                                            (out / "svg").string(), "--png=" + (out / "png").string()});
    ASSERT_EQ(drawn.result.status, plain.result.status) << drawn.result.err;
    EXPECT_EQ(drawn.printer, plain.printer);
    EXPECT_EQ(drawn.result.out, plain.result.out);
    EXPECT_EQ(drawn.result.err, plain.result.err);

    // The charts: person by person, as read off the printed text.
    int person = 0;
    std::vector<std::string> files;
    for (const auto& p : horo::pictures::split_printer_file(plain.printer)) {
        if (p.heading.empty()) continue;  // the lines of a DATA ERRORS report
        ++person;
        const auto charts = horo::pictures::read_text_charts(p.sheets.at(0));
        ASSERT_GE(charts.size(), 2u);
        for (const auto& overlay : charts) {
            std::string name = overlay.chart.name;
            for (char& ch : name) ch = static_cast<char>(std::tolower(ch));
            char stem[32];
            std::snprintf(stem, sizeof stem, "%04d-%s", person, name.c_str());
            SCOPED_TRACE(stem);
            const fs::path svg = out / "svg" / (std::string(stem) + ".svg");
            EXPECT_EQ(pictures_test::read_file(svg), horo::pictures::square_chart_svg(fonts(), overlay.chart));
            EXPECT_EQ(pictures_test::read_file(out / "png" / (std::string(stem) + ".png")),
                      horo::pictures::square_chart_png(fonts(), overlay.chart));
            const auto rendered = pictures_test::run({"rsvg-convert", "-o", (out / "r.png").string(), svg.string()});
            EXPECT_EQ(rendered.status, 0) << rendered.err;
            files.push_back(std::string(stem) + ".svg");
        }
    }
    std::vector<std::string> written;
    for (const auto& e : fs::directory_iterator(out / "svg")) written.push_back(e.path().filename().string());
    std::sort(written.begin(), written.end());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(written, files) << "a picture of each chart and no other";

    // The PDF: the words where the library puts the printer file's words.
    horo::pictures::SheetOptions options;
    ASSERT_TRUE(horo::pictures::paper_named(c.paper, options.paper));
    const auto typeset = pictures_test::typeset_printer_file(plain.printer, options);
    const std::string reference = (dir.path() / "reference.pdf").string();
    pictures_test::write_file(reference, typeset.pdf);
    EXPECT_EQ(words_of(pdf), words_of(reference));
    const auto checked = pictures_test::run({"qpdf", "--check", pdf});
    EXPECT_EQ(checked.status, 0) << checked.out;
    const auto pages = pictures_test::run({"pdftoppm", "-r", "30", "-png", pdf, (out / "page").string()});
    EXPECT_EQ(pages.status, 0) << pages.err;
}

INSTANTIATE_TEST_SUITE_P(Inputs, DrawnRun, ::testing::ValuesIn(kCases));

}  // namespace
