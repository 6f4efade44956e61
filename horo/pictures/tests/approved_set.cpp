/*
 * Makes the approved pictures from stored printer files and chart fixtures: charts are drawn
 * straight to PNG, while whole pages go through the PDF and pdftoppm. Building the list draws
 * nothing; the work is done when an entry's make is called.
 */
#include "approved_set.h"

#include "chart_fixtures.h"
#include "horo/pictures/text_charts.h"
#include "pdf_readback.h"
#include "pictures_test_support.h"
#include "tests/temp_dir.h"

namespace pictures_test {

namespace {

using namespace horo::pictures;

std::string approved_sheet(const char* name) {
    return read_file(horo_tests_dir() / "sheet1" / "approved" / name);
}

// The chart of the first person's first sheet with that title.
std::string chart_png(const char* sheet, const std::string& title) {
    const std::string bytes = approved_sheet(sheet);
    for (const ChartOverlay& o : read_text_charts(split_printer_file(bytes).front().sheets.front()))
        if (o.chart.name == title) return square_chart_png(fonts(), o.chart);
    // No chart has that title: the empty result makes the test and approve_pictures fail.
    return {};
}

// The first page of the typeset printer file, rendered by pdftoppm at 100 dots an inch.
std::string first_page_png(const char* sheet, Paper paper) {
    const Typeset t = typeset_printer_file(approved_sheet(sheet), {paper, 72});
    suite_test::TempDir dir("pictures-page");
    write_file(dir.path() / "sheet.pdf", t.pdf);
    // With -singlefile pdftoppm adds no page number to the name, so the output is page.png as read
    // below. The resolution fixes the pixel size, which the test requires to be equal.
    const Ran r = run({"pdftoppm", "-r", "100", "-f", "1", "-l", "1", "-png", "-singlefile",
                       (dir.path() / "sheet.pdf").string(), (dir.path() / "page").string()});
    return r.status == 0 ? read_file(dir.path() / "page.png") : std::string();
}

}  // namespace

std::vector<ApprovedPicture> approved_pictures() {
    // Defers a fixture until make is called; c is captured by copy because the closure outlives
    // this call.
    const auto chart = [](std::function<SquareChart()> c) {
        return [c] { return square_chart_png(fonts(), c()); };
    };
    // The test names its cases by dropping the last four characters and turning others than
    // letters and digits into underscores (one_person-rasi.png gives one_person_rasi), so names
    // must stay distinct after that.
    return {
        {"one_person-page1-a4.png", [] { return first_page_png("example_one_person.prn", Paper::a4); }},
        {"retrograde_132-page1-letter.png", [] { return first_page_png("retrograde_132_outer.prn", Paper::letter); }},
        {"one_person-rasi.png", [] { return chart_png("example_one_person.prn", "RASI"); }},
        {"one_person-navamsa.png", [] { return chart_png("example_one_person.prn", "NAVAMSA"); }},
        {"retrograde_132-rasi.png", [] { return chart_png("retrograde_132_outer.prn", "RASI"); }},
        {"retrograde_132-bhava.png", [] { return chart_png("retrograde_132_outer.prn", "BHAVA"); }},
        {"fullest_rasi_of_10000.png", chart(fullest_rasi_of_10000)},
        {"fullest_bhava_of_10000.png", chart(fullest_bhava_of_10000)},
        {"ten_in_one_rasi.png", chart(ten_in_one_rasi)},
        {"ten_in_one_navamsa.png", chart(ten_in_one_navamsa)},
    };
}

}  // namespace pictures_test
