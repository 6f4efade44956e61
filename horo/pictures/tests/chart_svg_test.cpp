// The SVG pictures read back with libxml2: every chart of the approved sheets holds, sign by
// sign, exactly the bodies its text chart holds, in the chart's order, with the RASI
// positions of the longitude table; each text stands in its sign's box; the files parse
// (xmllint) and render (rsvg-convert) as cairo draws them.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>

#include "chart_fixtures.h"
#include "horo/pictures/text_charts.h"
#include "tests/tolerances.h"
#include "pictures_test_support.h"
#include "tests/temp_dir.h"
#include "text_sheets.h"

namespace {

using namespace horo::pictures;
using pictures_test::fonts;

// Reads the SVG text of square_chart_svg back into SvgSeen and compares it with the text charts of
// the approved sheets. read_svg parses the text and walk goes down the tree, handing the sign of
// the enclosing element to the bodies inside it. Then expect_as_text_chart checks what each sign
// holds, and expect_in_their_boxes where the runs start. The ChartFiles tests write the SVG to a
// file, run xmllint and rsvg-convert on it, and compare the rendered picture with the PNG that
// cairo draws.
struct SvgRun {
    double x = 0, y = 0;
    std::string text;
};
struct SvgBody {
    // Stays 0, which is no sign, for a body outside any element with a data-sign.
    int sign = 0;
    std::vector<SvgRun> runs;
};
struct SvgSeen {
    // Remains false when libxml2 returns no document; the tests assert it before they look at the
    // other fields.
    bool parsed = false;
    double frame_x = 0, frame_y = 0, frame_side = 0;
    std::vector<SvgBody> bodies;
    std::string title;
    double title_x = 0;
};

// xmlGetProp returns a copy that the caller must free, or null for a missing attribute. A missing
// attribute and an empty one both come back as "".
std::string attribute(xmlNode* n, const char* name) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

// xmlNodeGetContent joins the text of all descendants, so a run split into one tspan per character
// comes back as a single string, with entities resolved.
std::string content(xmlNode* n) {
    xmlChar* v = xmlNodeGetContent(n);
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

bool named(xmlNode* n, const char* name) {
    // The type has to be tested first: libxml2 gives its text nodes the name "text" as well, so
    // white space between elements would otherwise pass for a <text> element.
    return n->type == XML_ELEMENT_NODE && std::string(reinterpret_cast<const char*>(n->name)) == name;
}

SvgRun run_of(xmlNode* run) {
    // The text is that of the whole run, the position that of its first placed character. A run
    // without an inner tspan stays at 0, 0.
    SvgRun r{0, 0, content(run)};
    for (xmlNode* c = run->children; c != nullptr; c = c->next)
        if (named(c, "tspan")) {
            // std::stod throws on an empty string, so a character without an x fails the test
            // instead of counting as x = 0.
            r.x = std::stod(attribute(c, "x"));
            r.y = std::stod(attribute(c, "y"));
            break;
        }
    return r;
}

// Siblings are taken by the loop, children by recursion. The sign is passed by value, so what
// follows a sign's group gets the outer sign again.
void walk(xmlNode* node, int sign, SvgSeen& seen) {
    for (xmlNode* n = node; n != nullptr; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        const std::string cls = attribute(n, "class");
        if (named(n, "rect") && cls == "frame") {
            seen.frame_x = std::stod(attribute(n, "x"));
            seen.frame_y = std::stod(attribute(n, "y"));
            seen.frame_side = std::stod(attribute(n, "width"));
        } else if (named(n, "text") && cls == "body") {
            SvgBody b{sign, {}};
            // A run is a <tspan>, each of its characters a <tspan> placed at its x.
            for (xmlNode* t = n->children; t != nullptr; t = t->next)
                if (named(t, "tspan")) b.runs.push_back(run_of(t));
            seen.bodies.push_back(b);
        } else if (named(n, "text") && cls == "title") {
            seen.title = content(n);
            seen.title_x = run_of(n->children).x;
        } else {
            // Any other element may carry a data-sign that holds for its descendants; without one
            // the sign from outside goes on.
            const std::string s = attribute(n, "data-sign");
            walk(n->children, s.empty() ? sign : std::stoi(s), seen);
        }
    }
}

SvgSeen read_svg(const std::string& svg) {
    SvgSeen seen;
    // XML_PARSE_NONET forbids network access while parsing; "chart.svg" is merely the name the
    // document goes by.
    xmlDoc* doc = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "chart.svg", nullptr, XML_PARSE_NONET);
    if (doc == nullptr) return seen;
    seen.parsed = true;
    walk(xmlDocGetRootElement(doc), 0, seen);
    // Frees the whole tree. The strings in seen are copies and outlive it.
    xmlFreeDoc(doc);
    return seen;
}

// Every text of the picture within the box of its sign, as the frame divides it.
void expect_in_their_boxes(const SvgSeen& seen) {
    const double box = seen.frame_side / 4;
    for (const SvgBody& b : seen.bodies)
        for (const SvgRun& r : b.runs) {
            // floor and not a bare cast, which rounds towards zero: a run 10 units left of a frame
            // with boxes of 50 gives -0.2, which floor makes -1 and a cast would make column 0.
            const int column = static_cast<int>(std::floor((r.x - seen.frame_x) / box));
            const int row = static_cast<int>(std::floor((r.y - seen.frame_y) / box));
            // A failed ASSERT leaves this helper only; the calling test goes on with its next
            // chart.
            ASSERT_TRUE(row >= 0 && row < 4 && column >= 0 && column < 4) << r.text;
            EXPECT_EQ(pictures_test::sign_in_box(row, column), b.sign) << r.text << " outside its box";
        }
}

std::string position_of(const pictures_test::LongitudeSeen& l) {
    // Reduces the longitude to degrees within its sign: 137 is 17 degrees into the fifth sign.
    return position_text({l.degrees % 30, l.minutes});
}

void expect_as_text_chart(const SvgSeen& svg, const pictures_test::TextChartSeen& text,
                          const std::map<std::string, pictures_test::LongitudeSeen>& longitudes,
                          const std::vector<std::string>& retrograde) {
    EXPECT_EQ(svg.title, text.title);
    for (int sign = 1; sign <= kSignCount; ++sign) {
        SCOPED_TRACE("sign " + std::to_string(sign));
        std::vector<std::string> drawn;
        int last_body = -1;
        for (const SvgBody& b : svg.bodies) {
            if (b.sign != sign) continue;
            ASSERT_FALSE(b.runs.empty());
            const std::string& label = b.runs[0].text;
            EXPECT_EQ(label.size(), 4u) << "the four-letter name";
            // The drawn names are cut to the width the text chart prints: with a width of 2,
            // "SURY" is compared as "SU".
            drawn.push_back(label.substr(0, text.name_width));
            const int number = pictures_test::body_number(label);
            // The order is strict, so a body drawn twice in one sign fails too.
            EXPECT_GT(number, last_body) << label << ": the chart lists its bodies in body order";
            last_body = number;
            std::vector<std::string> rest;
            for (std::size_t k = 1; k < b.runs.size(); ++k) rest.push_back(b.runs[k].text);
            std::vector<std::string> expected;
            // A chart with another title expects no run after the label, so a position drawn there
            // is an error.
            if (text.title == "RASI") {
                // Asserted before the at() below, which would throw for a missing label.
                ASSERT_TRUE(longitudes.count(label)) << label;
                expected.push_back(position_of(longitudes.at(label)));
                if (std::count(retrograde.begin(), retrograde.end(), label)) expected.push_back("R");
            }
            EXPECT_EQ(rest, expected) << label;
        }
        // Indexed by the sign itself, unlike the signs of a SquareChart, which start at sign - 1.
        std::vector<std::string> printed = text.signs[sign];
        // The order has been checked by body number above; sorting both lists leaves the contents
        // to compare, repeated names included.
        std::sort(drawn.begin(), drawn.end());
        std::sort(printed.begin(), printed.end());
        EXPECT_EQ(drawn, printed);
    }
}

TEST(ChartSvg, EveryChartOfTheApprovedSheetsHoldsWhatItsTextChartHolds) {
    int charts = 0;
    for (const auto& file : pictures_test::approved_printer_files()) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = pictures_test::read_file(file);
        for (const PrintedPerson& person : split_printer_file(bytes)) {
            for (std::string_view sheet : person.sheets) {
                const auto overlays = read_text_charts(sheet);
                const auto seen = pictures_test::text_charts_seen(sheet);
                // The reader under test and the one of the test support are paired by index below,
                // so they must find equally many charts.
                ASSERT_EQ(overlays.size(), seen.size());
                const auto longitudes = pictures_test::longitudes_seen(sheet);
                const auto retrograde = pictures_test::retrograde_seen(sheet);
                for (std::size_t i = 0; i < seen.size(); ++i) {
                    SCOPED_TRACE(seen[i].title + " at line " + std::to_string(seen[i].line + 1));
                    const TextRect& w = overlays[i].where;
                    EXPECT_EQ(w.line, seen[i].line);
                    EXPECT_EQ(w.column, seen[i].column);
                    EXPECT_EQ(w.lines, 25);
                    EXPECT_EQ(w.columns, seen[i].columns);
                    const SvgSeen svg = read_svg(square_chart_svg(fonts(), overlays[i].chart));
                    ASSERT_TRUE(svg.parsed);
                    expect_as_text_chart(svg, seen[i], longitudes, retrograde);
                    expect_in_their_boxes(svg);
                    ++charts;
                }
            }
        }
    }
    // The approved files hold 18 persons' first sheets: 2 or 3 charts each.
    EXPECT_GE(charts, 36);
}

TEST(ChartSvg, NamesThatAreNotPlainTextComeBackAsGiven) {
    // These characters have a meaning of their own in XML; written without escaping they would
    // break the parse or come back changed.
    SquareChart c = pictures_test::chart("A&B <C>", {{1, {pictures_test::body("\"Q'")}}});
    const SvgSeen svg = read_svg(square_chart_svg(fonts(), c));
    ASSERT_TRUE(svg.parsed);
    EXPECT_EQ(svg.title, "A&B <C>");
    ASSERT_EQ(svg.bodies.size(), 1u);
    EXPECT_EQ(svg.bodies[0].runs[0].text, "\"Q'");
}

struct Fixture {
    const char* name;
    SquareChart chart;
};

void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

class ChartFiles : public ::testing::TestWithParam<Fixture> {};

TEST_P(ChartFiles, ParseRenderAndLookAsCairoDrawsThem) {
    suite_test::TempDir dir("pictures-svg");
    const std::string svg_path = (dir.path() / "chart.svg").string();
    const std::string png_path = (dir.path() / "rsvg.png").string();
    pictures_test::write_file(svg_path, square_chart_svg(fonts(), GetParam().chart));
    const auto lint = pictures_test::run({"xmllint", "--noout", svg_path});
    EXPECT_EQ(lint.status, 0) << lint.err;
    // A parser warning can leave the status at 0, so the error output must be empty as well.
    EXPECT_EQ(lint.err, "");
    // The zoom of 2 brings the rendering to the pixel size of square_chart_png; pictures of
    // different sizes could not be compared.
    const auto render = pictures_test::run({"rsvg-convert", "-z", "2", "-o", png_path, svg_path});
    ASSERT_EQ(render.status, 0) << render.err;
    const std::string cairo_png = square_chart_png(fonts(), GetParam().chart);
    const auto d = pictures_test::compare_pngs(pictures_test::read_file(png_path), cairo_png);
    ASSERT_TRUE(d.loaded);
    ASSERT_TRUE(d.same_size) << "the PNG is the SVG at twice its size";
    // One lost letter hardly moves a figure taken over the whole picture, so the worst tile and
    // the worst ink have limits of their own and name the pixel to look at.
    EXPECT_LE(d.mean, tol::pictures::kRendererMeanLevel);
    EXPECT_LE(d.far_fraction, tol::pictures::kRendererFarFraction);
    EXPECT_LE(d.worst_tile, tol::pictures::kRendererWorstTile)
        << "the pictures differ around pixel " << d.worst_x << ", " << d.worst_y;
    EXPECT_LE(d.worst_ink, tol::pictures::kRendererWorstInk)
        << "ink missing or added around pixel " << d.ink_x << ", " << d.ink_y;
}

INSTANTIATE_TEST_SUITE_P(Charts, ChartFiles,
                         ::testing::Values(Fixture{"fullest_rasi_of_10000", pictures_test::fullest_rasi_of_10000()},
                                           Fixture{"fullest_bhava_of_10000", pictures_test::fullest_bhava_of_10000()},
                                           Fixture{"ten_in_one_rasi", pictures_test::ten_in_one_rasi()},
                                           Fixture{"ten_in_one_navamsa", pictures_test::ten_in_one_navamsa()},
                                           Fixture{"empty", pictures_test::empty_chart()}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
