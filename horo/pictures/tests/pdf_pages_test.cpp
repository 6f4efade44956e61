// The printer's carriage control on PDF pages, read back with pdftotext: form feeds, full
// pages, over-printing, tabs, control bytes, sheets and persons on new pages, lines too
// long; charts that cannot be drawn where asked; the file written whole or not at all.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "chart_fixtures.h"
#include "pdf_readback.h"
#include "pictures_test_support.h"
#include "tests/temp_dir.h"

namespace {

using namespace horo::pictures;
using pictures_test::fonts;

// Typesets sheets with PdfSheets, reads the words back from the PDF and turns their places in
// points into page, line and column. typeset makes this round trip; the CarriageControl table and
// the PdfSheets tests compare its sorted cells, pages and warnings with what the text should give.
// The PdfFile tests write to a path instead, and look at the directory before finish, after it,
// and when it is never called.
struct Cell {
    int page, line, column;
    std::string text;
    bool operator==(const Cell&) const = default;
    // Gives the cells a fixed order, so that two lists can be sorted and compared as vectors. The
    // text comes last and decides between words printed over each other at one place.
    bool operator<(const Cell& o) const {
        return std::tie(page, line, column, text) < std::tie(o.page, o.line, o.column, o.text);
    }
};

// googletest uses this operator to show the cells of a failed comparison in readable form.
std::ostream& operator<<(std::ostream& os, const Cell& c) {
    return os << "{" << c.page << "," << c.line << "," << c.column << ",\"" << c.text << "\"}";
}

struct ReadBack {
    std::vector<Cell> cells;  // every word at its page, line and column
    std::vector<pictures_test::PdfPage> pages;
    std::vector<std::string> warnings;
};

// Typesets the persons (each a list of sheets), reads the words back and places them in
// the cells of their page (80 columns on a portrait page, 132 on a landscape one).
ReadBack typeset(const std::vector<std::vector<PrinterSheet>>& persons, const SheetOptions& options) {
    ReadBack rb;
    // Declared before doc, which is given its address, and so destroyed after it.
    std::string pdf;
    auto doc = PdfSheets::create_in_memory(&pdf, options, fonts());
    for (const auto& sheets : persons)
        for (const std::string& w : doc->add_person(sheets).warnings) rb.warnings.push_back(w);
    std::string error;
    // The bytes in pdf are used from here on, so finish must come first.
    EXPECT_TRUE(doc->finish(error)) << error;
    suite_test::TempDir dir("pictures-pages");
    const std::string path = (dir.path() / "pages.pdf").string();
    pictures_test::write_file(path, pdf);
    const pictures_test::PdfText text = pictures_test::pdf_words(path);
    EXPECT_EQ(text.error, "");
    rb.pages = text.pages;
    for (const pictures_test::PdfWord& w : text.words) {
        const auto& page = text.pages[w.page];
        // Worked out per word because the pages of one document can differ in orientation, and the
        // pitches and margins depend on the number of columns.
        const SheetGeometry g = sheet_geometry(fonts(), options, page.width > page.height ? 132 : 80);
        // The middle of a word lies half a line below the top of its line. With top 36 and pitch
        // 12, a word centred at 66 gives 30 / 12 - 0.5 = 2, the third line.
        const double line = ((w.y0 + w.y1) / 2 - g.top_pt) / g.line_pitch_pt - 0.5;
        // Taken from the left edge of the word. Letters do not start exactly at the edge of their
        // cell, which the rounding below evens out: 8.05 becomes column 8.
        const double column = (w.x0 - g.left_pt) / g.column_pitch_pt;
        rb.cells.push_back({w.page, static_cast<int>(std::lround(line)),
                            static_cast<int>(std::lround(column)), w.text});
    }
    // The order in which the words were read no longer matters; expected lists must be sorted the
    // same way.
    std::sort(rb.cells.begin(), rb.cells.end());
    return rb;
}

// One person's sheets and what should come of them. Pages, lines and columns count from 0, while
// pages and warnings are totals.
struct Case {
    const char* name;
    std::vector<std::string> sheets;  // of one person
    int lines_per_page;
    std::vector<Cell> cells;
    int pages;
    int warnings;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::string kLong(140, 'X');
// Exactly the width of a portrait page; kWide is one column more and the shortest line that needs
// a landscape page.
const std::string kNarrowEnough = std::string(80, 'N');
const std::string kWide = std::string(81, 'W');

class CarriageControl : public ::testing::TestWithParam<Case> {};

TEST_P(CarriageControl, WordsLandWhereThePrinterPutsThem) {
    const Case& c = GetParam();
    std::vector<PrinterSheet> sheets;
    // Sheets without charts and with the default width, under which the longest line decides the
    // orientation.
    for (const std::string& s : c.sheets) sheets.push_back({s, {}, {}});
    const ReadBack rb = typeset({sheets}, {Paper::a4, c.lines_per_page});
    // The parameter is const, so a copy is sorted.
    std::vector<Cell> want = c.cells;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(rb.cells, want);
    EXPECT_EQ(static_cast<int>(rb.pages.size()), c.pages);
    EXPECT_EQ(static_cast<int>(rb.warnings.size()), c.warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Printer, CarriageControl,
    ::testing::Values(
        Case{"form_feed_starts_a_page", {"A\n\fB\nC\n"}, 72, {{0, 0, 0, "A"}, {1, 0, 0, "B"}, {1, 1, 0, "C"}}, 2, 0},
        Case{"form_feed_at_the_top_makes_no_empty_page", {"\f\fA\n"}, 72, {{0, 0, 0, "A"}}, 1, 0},
        Case{"a_full_page_goes_on_to_the_next", {"L1\nL2\nL3\nL4\nL5"}, 2,
             {{0, 0, 0, "L1"}, {0, 1, 0, "L2"}, {1, 0, 0, "L3"}, {1, 1, 0, "L4"}, {2, 0, 0, "L5"}}, 3, 0},
        Case{"carriage_return_prints_over_the_line", {"X\r  Y\n Z"}, 72, {{0, 0, 0, "X"}, {0, 0, 2, "Y"}, {0, 1, 1, "Z"}}, 1, 0},
        Case{"tab_goes_to_the_next_eighth_column", {"A\tB\tC\n1234567\t8"}, 72,
             {{0, 0, 0, "A"}, {0, 0, 8, "B"}, {0, 0, 16, "C"}, {0, 1, 0, "1234567"}, {0, 1, 8, "8"}}, 1, 0},
        Case{"control_bytes_take_no_column", {std::string("A\x01\x1b" "B\x7f" "C D")}, 72, {{0, 0, 0, "ABC"}, {0, 0, 4, "D"}}, 1, 0},
        Case{"code_page_437", {"\x9b\xe1 \xf8"}, 72, {{0, 0, 0, "\u00A2\u00DF"}, {0, 0, 3, "\u00B0"}}, 1, 0},
        Case{"blank_pages_at_the_end_are_left_out", {"A\n\n\n\n\n\n\n   \n\n"}, 3, {{0, 0, 0, "A"}}, 1, 0},
        Case{"blank_lines_then_text_keep_their_pages", {"\n\n\n\nB"}, 3, {{1, 1, 0, "B"}}, 2, 0},
        Case{"each_sheet_on_a_new_page", {"A", "B\n", "C"}, 72, {{0, 0, 0, "A"}, {1, 0, 0, "B"}, {2, 0, 0, "C"}}, 3, 0},
        Case{"eighty_columns_stay_on_a_portrait_page", {kNarrowEnough}, 72, {{0, 0, 0, kNarrowEnough}}, 1, 0},
        Case{"a_longer_line_makes_a_landscape_page", {kWide}, 72, {{0, 0, 0, kWide}}, 1, 0},
        Case{"past_132_columns_cut_with_a_warning", {kLong}, 72, {{0, 0, 0, std::string(132, 'X')}}, 1, 1},
        Case{"a_sheet_printing_nothing_has_no_page", {"", "   \n \n", "A"}, 72, {{0, 0, 0, "A"}}, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PdfSheets, EachPersonStartsOnANewPageAndTheOrientationFollowsTheWidth) {
    // Just the second person has a line of 81 columns, so a landscape page stands between two
    // portrait ones and the orientation must change back.
    const ReadBack rb = typeset({{{"A", {}, {}}}, {{kWide, {}, {}}}, {{"C", {}, {}}}}, {Paper::letter, 72});
    ASSERT_EQ(rb.pages.size(), 3u);
    EXPECT_EQ(rb.cells, (std::vector<Cell>{{0, 0, 0, "A"}, {1, 0, 0, kWide}, {2, 0, 0, "C"}}));
    // Letter paper is 612 by 792 points; on the landscape page the two change places.
    EXPECT_NEAR(rb.pages[0].width, 612, 0.01);
    EXPECT_NEAR(rb.pages[1].width, 792, 0.01);
    EXPECT_NEAR(rb.pages[2].height, 792, 0.01);
}

TEST(PdfSheets, ADocumentWithoutAPersonHasOneEmptyPage) {
    // No person is added, so finish alone has to bring about the page.
    const ReadBack rb = typeset({}, {});
    EXPECT_EQ(rb.pages.size(), 1u);
    EXPECT_TRUE(rb.cells.empty());
}

// Twenty numbered lines, "L00" to "L19", ten lines a page.
std::string numbered_lines() {
    std::string s;
    // Two digits in every number keep INSIDE at column 4, where the chart rectangles of the next
    // test and some of those after it begin.
    for (int i = 0; i < 20; ++i) s += "L" + std::string(i < 10 ? "0" : "") + std::to_string(i) + " INSIDE\n";
    return s;
}

TEST(PdfSheets, AChartIsDrawnInPlaceOfTheTextOfItsRectangle) {
    const std::string text = numbered_lines();
    const SquareChart chart = pictures_test::chart("RASI", {{1, {pictures_test::body("SURY", 1, 2, true)}}});
    const ReadBack rb = typeset({{{text, {{{11, 4, 8, 40}, chart}}, SheetWidth::columns80}}}, {Paper::a4, 10});
    EXPECT_TRUE(rb.warnings.empty());
    std::vector<std::string> on_second_page;
    for (const Cell& c : rb.cells) {
        if (c.page != 1) continue;
        // No right-hand limit is needed: the text lines end at column 9, well within the
        // rectangle's 40 columns.
        const bool in_rect = c.line >= 1 && c.line < 9 && c.column >= 4;
        // Outside the rectangle a word at column 0 must be a line number, which the chart leaves
        // standing, and any other word must be INSIDE.
        if (in_rect) on_second_page.push_back(c.text);
        else EXPECT_EQ(c.column == 0 ? c.text.substr(0, 1) : c.text, c.column == 0 ? "L" : "INSIDE") << c;
    }
    std::sort(on_second_page.begin(), on_second_page.end());
    // These are the chart's own words and nothing else: an INSIDE left under the chart would
    // appear in this list. They are in byte order, digits before letters.
    EXPECT_EQ(on_second_page, (std::vector<std::string>{"1\u00B002\u2032", "R", "RASI", "SURY"}));
}

TEST(PdfSheets, AChartThatCannotLieWithinOnePageIsLeftAsText) {
    const std::string text = numbered_lines();
    const SquareChart chart = pictures_test::chart("NAVAMSA", {{1, {pictures_test::body("SURY")}}});
    const struct {
        const char* name;
        TextRect where;
    } rows[] = {{"across a page break", {8, 4, 5, 20}},
                {"past the last column", {2, 70, 5, 20}},
                {"of no lines", {2, 4, 0, 20}},
                {"beyond the text", {40, 0, 5, 20}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const ReadBack rb = typeset({{{text, {{r.where, chart}}, SheetWidth::columns80}}}, {Paper::a4, 10});
        // Asserted, as the next line reads the first warning.
        ASSERT_EQ(rb.warnings.size(), 1u);
        EXPECT_NE(rb.warnings[0].find("NAVAMSA chart at line"), std::string::npos) << rb.warnings[0];
        // All twenty words must still be there and no body drawn: a refused chart may not take
        // away any of the text it was to replace.
        EXPECT_EQ(std::count_if(rb.cells.begin(), rb.cells.end(), [](const Cell& c) { return c.text == "INSIDE"; }), 20);
        EXPECT_EQ(std::count_if(rb.cells.begin(), rb.cells.end(), [](const Cell& c) { return c.text == "SURY"; }), 0);
    }
}

class PdfFile : public ::testing::Test {
protected:
    suite_test::TempDir dir{"pictures-file"};
    // Members are initialised in the order of declaration, so dir must stay above path.
    std::string path = (dir.path() / "run.pdf").string();
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) n.push_back(e.path().filename().string());
        // A directory is listed in no fixed order.
        std::sort(n.begin(), n.end());
        return n;
    }
};

TEST_F(PdfFile, WrittenWholeAtFinishAndNotBefore) {
    // An old file at the path shows whether create or add_person already touches it.
    pictures_test::write_file(path, "the old file");
    std::string error;
    auto doc = PdfSheets::create(path, {}, fonts(), error);
    ASSERT_NE(doc, nullptr) << error;
    doc->add_person(std::vector<PrinterSheet>{{"A", {}, {}}});
    EXPECT_EQ(pictures_test::read_file(path), "the old file");
    ASSERT_TRUE(doc->finish(error)) << error;
    EXPECT_EQ(pictures_test::read_file(path).substr(0, 5), "%PDF-");
    // The listing covers the whole directory, so a leftover beside the PDF would show under
    // whatever name it had.
    EXPECT_EQ(names(), std::vector<std::string>{"run.pdf"}) << "a temporary file left behind";
    EXPECT_EQ(pictures_test::run({"qpdf", "--check", path}).status, 0);
}

TEST_F(PdfFile, UnfinishedLeavesTheOldFileAndNoTemporaryFile) {
    pictures_test::write_file(path, "the old file");
    std::string error;
    {
        auto doc = PdfSheets::create(path, {}, fonts(), error);
        ASSERT_NE(doc, nullptr) << error;
        doc->add_person(std::vector<PrinterSheet>{{"A", {}, {}}});
    }
    EXPECT_EQ(pictures_test::read_file(path), "the old file");
    EXPECT_EQ(names(), std::vector<std::string>{"run.pdf"});
}

TEST_F(PdfFile, APathThatCannotBeWrittenIsNamedInTheMessage) {
    std::string error;
    const std::string missing = (dir.path() / "no such dir" / "x.pdf").string();
    EXPECT_EQ(PdfSheets::create(missing, {}, fonts(), error), nullptr);
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    // Here the path exists but is itself a directory. Both failures must come from create, as a
    // null pointer with the message in error, before any page is set.
    EXPECT_EQ(PdfSheets::create(dir.path().string(), {}, fonts(), error), nullptr);
    EXPECT_NE(error.find("directory"), std::string::npos) << error;
}

}  // namespace
