// The approved sheets typeset as PDF and read back with pdftotext -bbox: every word of the
// printer file outside the drawn charts on its page, line and column (a fixed pitch), and
// nothing else; inside each chart exactly its bodies, positions and title. qpdf finds the
// document sound, pdftoppm renders every page, the fonts are embedded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "pdf_readback.h"
#include "pictures_test_support.h"
#include "tests/temp_dir.h"
#include "text_sheets.h"
#include "horo/pictures/text_charts.h"

namespace {

using namespace horo::pictures;
using pictures_test::fonts;

// A position read back must be within this much of its cell's place: cairo writes the
// glyph offsets of a line in thousandths of the font size, a few hundredths of a point at
// the far end of a line (1.5 % of the narrowest column).
constexpr double kPlace_pt = 0.08;

// One word at its cell, with page, line and column counted from 0; the printed form counts from 1.
// Page runs through the whole document, line starts again on each page.
struct Word {
    int page, line, column;
    std::string text;
    // Both word lists are sorted by this order, and std::set_difference needs its two inputs
    // sorted by the same one.
    bool operator<(const Word& o) const {
        return std::tie(page, line, column, text) < std::tie(o.page, o.line, o.column, o.text);
    }
    bool operator==(const Word& o) const = default;
};

std::ostream& operator<<(std::ostream& os, const Word& w) {
    return os << "page " << w.page + 1 << " line " << w.line + 1 << " column " << w.column + 1 << " \""
              << w.text << "\"";
}

// The block of character cells a chart takes up in the text: its top left cell and its size in
// lines and columns.
struct ChartPlace {
    int page, line, column, lines, columns;
    std::vector<std::string> words;  // what the drawing shows
};

// Where the printer puts everything, worked out here from the text alone.
struct Model {
    std::vector<Word> words;
    std::vector<ChartPlace> charts;
    std::vector<int> page_columns;  // 80 or 132 for each page
};

// The words expected inside one drawn chart, worked out from the sheet's text: the title and a
// four-letter name for each body, and in the RASI chart also the position and an R for a
// retrograde body.
std::vector<std::string> drawn_words(const pictures_test::TextChartSeen& c, std::string_view sheet) {
    const auto longitudes = pictures_test::longitudes_seen(sheet);
    const auto retro = pictures_test::retrograde_seen(sheet);
    static const char* const names[14] = {"SURY", "CHAN", "KUJA", "BUDH", "GURU", "SUKR", "SANI",
                                          "RAHU", "KETU", "LAGN", "URAN", "NEPT", "PLUT", "GULI"};
    std::vector<std::string> words{c.title};
    for (int sign = 1; sign <= 12; ++sign)
        for (const std::string& w : c.signs[sign]) {
            const std::string name = names[pictures_test::body_number(w)];
            words.push_back(name);
            if (c.title != "RASI") continue;
            const auto& l = longitudes.at(name);
            // The longitude is reduced to degrees within its sign: 95 degrees gives 95 % 30 = 5.
            words.push_back(position_text({l.degrees % 30, l.minutes}));
            if (std::count(retro.begin(), retro.end(), name)) words.push_back("R");
        }
    // Sorted because the words read back are compared as a collection, whatever order they were
    // drawn in.
    std::sort(words.begin(), words.end());
    return words;
}

// Lays the sheets out on pages by arithmetic alone, without the typesetter, so that the test has a
// second opinion to compare with. Each sheet begins on the page after the last one of the sheet
// before it.
Model model_of(const std::string& bytes, int lines_per_page) {
    Model m;
    for (const PrintedPerson& person : split_printer_file(bytes)) {
        for (std::string_view sheet : person.sheets) {
            const auto lines = pictures_test::split_lines(sheet);
            const int first_page = static_cast<int>(m.page_columns.size());
            int columns = 80, last_printed = -1;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const std::size_t end = lines[i].find_last_not_of(' ');
                // Blank lines do not move last_printed, so blank lines at the end of a sheet add
                // no page.
                if (end == std::string::npos) continue;
                last_printed = static_cast<int>(i);
                // The index of the last printed character plus one is the line's length. A
                // character at index 79 still fits 80 columns; one at index 80 makes the whole
                // sheet 132 columns wide.
                if (end + 1 > 80) columns = 132;
            }
            const auto charts = pictures_test::text_charts_seen(sheet);
            for (const auto& c : charts)
                m.charts.push_back({first_page + c.line / lines_per_page, c.line % lines_per_page, c.column,
                                    c.lines, c.columns, drawn_words(c, sheet)});
            for (int i = 0; i <= last_printed; ++i) {
                const std::string& l = lines[i];
                for (std::size_t at = 0; (at = l.find_first_not_of(' ', at)) != std::string::npos;) {
                    // For the last word of a line find gives npos, and the minimum cuts it to the
                    // line's length. The next search then starts at the end, finds nothing and
                    // ends the loop.
                    const std::size_t end = std::min(l.find(' ', at), l.size());
                    const int col = static_cast<int>(at);
                    // A word belongs to a chart when its first character lies in the chart's
                    // block. The far line and column are outside, so a word starting directly to
                    // the right of a chart stays a sheet word.
                    const bool in_chart = std::any_of(charts.begin(), charts.end(), [&](const auto& c) {
                        return i >= c.line && i < c.line + c.lines && col >= c.column && col < c.column + c.columns;
                    });
                    if (!in_chart)
                        m.words.push_back({first_page + i / lines_per_page, i % lines_per_page, col, l.substr(at, end - at)});
                    at = end;
                }
            }
            // Only the pages added here get this sheet's width; those of earlier sheets keep
            // theirs. A last printed line of 100 at 72 a page gives 100 / 72 + 1 = 2 pages. A
            // sheet with nothing printed gives -1 / 72 + 1 = 1, since integer division rounds
            // toward zero.
            m.page_columns.resize(first_page + last_printed / lines_per_page + 1, columns);
        }
    }
    std::sort(m.words.begin(), m.words.end());
    return m;
}

struct Case {
    std::string file;
    Paper paper;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.file << (c.paper == Paper::a4 ? " A4" : " Letter"); }

class PdfSheetsOfApprovedFiles : public ::testing::TestWithParam<Case> {};

// Compares in both directions: words of the model not read back, and words read back that the
// model lacks. Words inside a chart's rectangle are gathered per chart and compared without their
// places.
TEST_P(PdfSheetsOfApprovedFiles, EveryWordAtItsLineAndColumnAndTheChartsDrawn) {
    const Case& c = GetParam();
    const SheetOptions options{c.paper, 72};
    const std::string bytes = pictures_test::read_file(c.file);
    // The model and the typesetter must be given the same lines per page, or their page numbers
    // drift apart.
    const Model model = model_of(bytes, options.lines_per_page);
    const pictures_test::Typeset typeset = pictures_test::typeset_printer_file(bytes, options);
    ASSERT_FALSE(typeset.pdf.empty());
    // The streamed message is evaluated only when the expectation fails, so warnings[0] is read
    // only when there is a warning.
    for (const PersonPages& p : typeset.persons) EXPECT_TRUE(p.warnings.empty()) << p.warnings[0];
    suite_test::TempDir dir("pictures-pdf");
    const std::string pdf = (dir.path() / "sheets.pdf").string();
    pictures_test::write_file(pdf, typeset.pdf);

    const pictures_test::PdfText text = pictures_test::pdf_words(pdf);
    ASSERT_EQ(text.error, "");
    // An assertion rather than an expectation, because the page numbers read back are used as
    // indexes into page_columns below.
    ASSERT_EQ(text.pages.size(), model.page_columns.size()) << "each sheet from a new page";
    std::vector<Word> sheet_words;
    std::vector<std::vector<std::string>> chart_words(model.charts.size());
    for (const pictures_test::PdfWord& w : text.words) {
        // Taken page by page, since 80 and 132 column sheets can stand in one document with
        // different pitches and margins.
        const SheetGeometry g = sheet_geometry(fonts(), options, model.page_columns[w.page]);
        // The centre of the word's box decides whether it is in a chart, so a box reaching
        // slightly over an edge does not change the answer.
        const double cx = (w.x0 + w.x1) / 2, cy = (w.y0 + w.y1) / 2;
        bool in_chart = false;
        for (std::size_t k = 0; k < model.charts.size(); ++k) {
            const ChartPlace& ch = model.charts[k];
            const Rect r = g.cells(ch.line, ch.column, ch.lines, ch.columns);
            if (ch.page == w.page && cx > r.x && cx < r.x + r.width && cy > r.y && cy < r.y + r.height) {
                chart_words[k].push_back(w.text);
                in_chart = true;
            }
        }
        if (in_chart) continue;
        // The column comes from the left edge of the box, the line from its middle, as a box's
        // height need not equal the line pitch. A word centred 2.5 pitches below the top gives 2.5
        // - 0.5 = 2, the third line.
        const double column = (w.x0 - g.left_pt) / g.column_pitch_pt;
        const double line = (cy - g.top_pt) / g.line_pitch_pt - 0.5;
        const Word seen{w.page, static_cast<int>(std::lround(line)), static_cast<int>(std::lround(column)), w.text};
        // Both sides are multiplied by the pitch so that the tolerance is in points, not in
        // columns. Without this check the rounding above would hide a word set a little beside its
        // cell.
        EXPECT_NEAR(column * g.column_pitch_pt, std::lround(column) * g.column_pitch_pt, kPlace_pt) << seen;
        EXPECT_NEAR(line, std::lround(line), 0.25) << seen << ": not in its line's band";
        // Fixed pitch: every character one column wide (the words are ASCII).
        EXPECT_NEAR(w.x1 - w.x0, w.text.size() * g.column_pitch_pt, kPlace_pt) << seen;
        sheet_words.push_back(seen);
    }
    std::sort(sheet_words.begin(), sheet_words.end());
    std::vector<Word> missing, extra;
    // Repeated words are matched one for one: a word in the model once but read back twice at the
    // same cell leaves one in extra.
    std::set_difference(model.words.begin(), model.words.end(), sheet_words.begin(), sheet_words.end(),
                        std::back_inserter(missing));
    std::set_difference(sheet_words.begin(), sheet_words.end(), model.words.begin(), model.words.end(),
                        std::back_inserter(extra));
    EXPECT_TRUE(missing.empty()) << missing.size() << " words not found, the first: " << missing[0];
    EXPECT_TRUE(extra.empty()) << extra.size() << " words not in the printer file, the first: " << extra[0];
    for (std::size_t k = 0; k < model.charts.size(); ++k) {
        std::sort(chart_words[k].begin(), chart_words[k].end());
        // Equality of the sorted lists also catches a word drawn twice or one too many inside the
        // chart.
        EXPECT_EQ(chart_words[k], model.charts[k].words) << "chart " << k + 1;
    }
    for (std::size_t p = 0; p < text.pages.size(); ++p) {
        const SheetGeometry g = sheet_geometry(fonts(), options, model.page_columns[p]);
        EXPECT_NEAR(text.pages[p].width, g.page_width_pt, 0.01) << "page " << p + 1;
        EXPECT_NEAR(text.pages[p].height, g.page_height_pt, 0.01) << "page " << p + 1;
        // Exactly the 132-column pages must be wider than they are high.
        EXPECT_EQ(g.page_width_pt > g.page_height_pt, model.page_columns[p] == 132) << "page " << p + 1;
    }
}

// Hands the document to other programs: qpdf checks its structure, pdftoppm draws it and pdffonts
// lists its fonts.
TEST_P(PdfSheetsOfApprovedFiles, SoundRenderableAndFontsEmbedded) {
    const SheetOptions options{GetParam().paper, 72};
    const auto typeset = pictures_test::typeset_printer_file(pictures_test::read_file(GetParam().file), options);
    suite_test::TempDir dir("pictures-pdf");
    const std::string pdf = (dir.path() / "sheets.pdf").string();
    pictures_test::write_file(pdf, typeset.pdf);
    const auto check = pictures_test::run({"qpdf", "--check", pdf});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_NE(check.out.find("No syntax or stream encoding errors"), std::string::npos) << check.out;
    // A low resolution is enough, as only the exit status, the messages and the number of pictures
    // are looked at.
    const auto render = pictures_test::run({"pdftoppm", "-r", "30", "-png", pdf, (dir.path() / "page").string()});
    EXPECT_EQ(render.status, 0);
    EXPECT_EQ(render.err, "");
    int pages = 0;
    // The comparison adds 1 or 0. The PDF lies in the same directory, so the extension has to be
    // tested.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) pages += e.path().extension() == ".png";
    int expected = 0;
    for (const PersonPages& p : typeset.persons) expected += p.pages;
    EXPECT_EQ(pages, expected);
    const auto fonts_list = pictures_test::run({"pdffonts", pdf});
    ASSERT_EQ(fonts_list.status, 0);
    const auto lines = pictures_test::split_lines(fonts_list.out);
    // pdffonts prints two heading lines before the fonts, so more than two lines means at least
    // one font is listed.
    ASSERT_GT(lines.size(), 2u);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const auto w = pictures_test::split_words(lines[i]);
        ASSERT_GE(w.size(), 5u);
        // Counted from the end because a font's type can be several words, such as "CID TrueType".
        // The last five words are emb, sub, uni and the two numbers of the object ID, so the fifth
        // from the end is emb.
        EXPECT_EQ(w[w.size() - 5], "yes") << "not embedded: " << lines[i];
    }
}

// Each approved file on both papers. The list is made while the tests are registered, before any
// test runs.
std::vector<Case> cases() {
    std::vector<Case> out;
    for (const auto& f : pictures_test::approved_printer_files())
        for (Paper p : {Paper::a4, Paper::letter}) out.push_back({f.string(), p});
    return out;
}

// Test names must be unique, and files in different sheet folders may share a name, so the folder
// above "approved" goes in front: sheet1/approved/moon_zero_80.prn on A4 becomes
// sheet1_moon_zero_80_a4.
INSTANTIATE_TEST_SUITE_P(Sheets, PdfSheetsOfApprovedFiles, ::testing::ValuesIn(cases()), [](const auto& info) {
    std::string name = std::filesystem::path(info.param.file).parent_path().parent_path().filename().string() + "_" +
                       std::filesystem::path(info.param.file).stem().string() +
                       (info.param.paper == Paper::a4 ? "_a4" : "_letter");
    return name;
});

}  // namespace
