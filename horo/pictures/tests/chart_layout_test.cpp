// The layout of a drawn chart: each sign in its box of the south Indian grid, each body
// once and in the chart's order, and the letters, as cairo inks them, inside their box
// and clear of each other however full the box.
#include <gtest/gtest.h>

#include <cmath>

#include "chart_fixtures.h"
#include "horo/pictures/chart_layout.h"
#include "pictures_test_support.h"

namespace {

using namespace horo::pictures;
using pictures_test::fonts;

// Lays out charts with lay_out_chart and checks the numbers of the resulting ChartPicture; no
// picture is painted. The parameterised tests run over the charts of cases() and look at the order
// and text of the runs, at the ink against its box and other ink, and at scaling. For the ink,
// ink_of measures a run with cairo, and inside and overlap compare the rectangles. The plain tests
// check letter sizes, wrapping into columns, the place of the signs, square_chart_of and
// position_text.
struct Case {
    const char* name;
    SquareChart chart;
};

// googletest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of Case; without it a failure would show the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The names become the last part of the test names, so they must differ from each other and hold
// only letters, digits and underscores.
std::vector<Case> cases() {
    return {{"fullest_rasi_of_10000", pictures_test::fullest_rasi_of_10000()},
            {"fullest_bhava_of_10000", pictures_test::fullest_bhava_of_10000()},
            {"ten_in_one_rasi", pictures_test::ten_in_one_rasi()},
            {"ten_in_one_navamsa", pictures_test::ten_in_one_navamsa()},
            {"one_in_each", pictures_test::one_in_each()},
            {"empty", pictures_test::empty_chart()}};
}

// The ink of a run as cairo draws it.
Rect ink_of(const PlacedText& t) {
    // One pixel is enough, since the surface serves text measurement and nothing is painted on it.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    cairo_font_options_t* o = cairo_font_options_create();
    // Hinted metrics are rounded to whole pixels; unhinted ones keep their fractions and so can be
    // held against fractional positions.
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
    cairo_set_font_face(cr, fonts().face(t.role));
    cairo_set_font_size(cr, t.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, t.text.c_str(), &e);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // The bearings lead from the origin on the baseline to the top left corner of the ink. With y
    // = 50 and y_bearing = -7 the ink starts at 43, above the baseline.
    return {t.x + e.x_bearing, t.y + e.y_bearing, e.width, e.height};
}

bool inside(const Rect& in, const Rect& out) {
    // Lets ink that ends exactly on the edge pass in spite of rounding.
    constexpr double kSlack = 1e-6;
    return in.x >= out.x - kSlack && in.y >= out.y - kSlack &&
           in.x + in.width <= out.x + out.width + kSlack && in.y + in.height <= out.y + out.height + kSlack;
}

bool overlap(const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that merely touch do not overlap: one from x 0 to
    // 10 and one from 10 to 20 are clear of each other.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class ChartLayout : public ::testing::TestWithParam<Case> {};

TEST_P(ChartLayout, EveryBodyOnceInItsSignInTheChartsOrder) {
    const SquareChart& chart = GetParam().chart;
    const ChartPicture pic = lay_out_chart(fonts(), {0, 0, 300, 300}, chart);
    // Not reset between signs: the picture must list its bodies by sign from 1 to 12, and within a
    // sign in the chart's order.
    std::size_t at = 0;
    for (int sign = 1; sign <= kSignCount; ++sign) {
        SCOPED_TRACE("sign " + std::to_string(sign));
        const PlacedBody* before = nullptr;
        for (const ChartBody& want : chart.signs[sign - 1]) {
            ASSERT_LT(at, pic.bodies.size());
            const PlacedBody& got = pic.bodies[at++];
            EXPECT_EQ(got.sign, sign);
            std::vector<std::string> texts;
            for (const PlacedText& r : got.runs) texts.push_back(r.text);
            // A body is one run for the label, one for the position if it has one, and one for the
            // R: body("GURU", 2, 35, true) gives three runs.
            std::vector<std::string> expected{want.label};
            if (want.position) expected.push_back(position_text(*want.position));
            if (want.retrograde) expected.push_back("R");
            EXPECT_EQ(texts, expected);
            // Read down a column, then the next column.
            if (before != nullptr) {
                const double dx = got.runs[0].x - before->runs[0].x;
                // The tolerance takes x values that differ by rounding as one column, where y must
                // then grow, as y runs downwards. A body further to the left fails both halves.
                EXPECT_TRUE(dx > 1e-6 || (std::abs(dx) <= 1e-6 && got.runs[0].y > before->runs[0].y))
                    << want.label << " is not after the body before it";
            }
            before = &got;
        }
    }
    EXPECT_EQ(at, pic.bodies.size()) << "bodies drawn that the chart does not hold";
    EXPECT_EQ(pic.title.text, chart.name);
}

TEST_P(ChartLayout, InkInsideItsBoxAndClearOfAllOther) {
    // The area is neither square nor at the origin, so a wrong side or a lost offset shows: the
    // side is 216, a box 54, and the frame starts at y = 20 + 55 / 2 = 47.5.
    const ChartPicture pic = lay_out_chart(fonts(), {10, 20, 216, 271}, GetParam().chart);
    const double box = pic.frame.width / 4;
    std::vector<std::pair<Rect, std::string>> inks;
    for (const PlacedBody& b : pic.bodies) {
        for (const PlacedText& r : b.runs) {
            const Rect ink = ink_of(r);
            EXPECT_TRUE(inside(ink, pic.boxes[b.sign - 1])) << r.text << " leaves the box of sign " << b.sign;
            inks.push_back({ink, r.text});
        }
    }
    // The four middle boxes hold no sign; the title stands there. Two boxes wide, the square has
    // its middle one box in from its left edge.
    const Rect centre{pic.frame.x + box, pic.frame.y + box, 2 * box, 2 * box};
    const Rect title = ink_of(pic.title);
    EXPECT_TRUE(inside(title, centre));
    EXPECT_NEAR(title.x + title.width / 2, centre.x + box, 0.02 * box) << "title not centred";
    inks.push_back({title, pic.title.text});
    // Compares each pair once. The runs of one body are separate entries, so a label may not run
    // into its own position either.
    for (std::size_t i = 0; i < inks.size(); ++i)
        for (std::size_t j = i + 1; j < inks.size(); ++j)
            EXPECT_FALSE(overlap(inks[i].first, inks[j].first))
                << inks[i].second << " and " << inks[j].second << " overlap";
    EXPECT_NEAR(pic.frame.width, 216, 1e-9) << "the largest square of the area";
    EXPECT_NEAR(pic.frame.y, 20 + (271 - 216) / 2.0, 1e-9) << "centred";
}

// From 100 to 400 everything grows by 4. Positions can be compared by the bare factor because both
// areas start at 0, 0.
TEST_P(ChartLayout, TheSameDrawingAtAnySize) {
    const ChartPicture small = lay_out_chart(fonts(), {0, 0, 100, 100}, GetParam().chart);
    const ChartPicture large = lay_out_chart(fonts(), {0, 0, 400, 400}, GetParam().chart);
    // The loop uses the indexes of the small picture for the large one, so the counts must agree
    // first.
    ASSERT_EQ(small.bodies.size(), large.bodies.size());
    EXPECT_NEAR(large.rule_width, 4 * small.rule_width, 1e-9);
    for (std::size_t i = 0; i < small.bodies.size(); ++i)
        for (std::size_t k = 0; k < small.bodies[i].runs.size(); ++k) {
            const PlacedText &a = small.bodies[i].runs[k], &b = large.bodies[i].runs[k];
            EXPECT_NEAR(b.x, 4 * a.x, 1e-9);
            EXPECT_NEAR(b.y, 4 * a.y, 1e-9);
            EXPECT_NEAR(b.size, 4 * a.size, 1e-9);
        }
}

INSTANTIATE_TEST_SUITE_P(Charts, ChartLayout, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Sizes of the letters in each box of a chart laid out with a box of 100.
std::vector<double> sizes_by_sign(const SquareChart& chart) {
    const ChartPicture pic = lay_out_chart(fonts(), {0, 0, 400, 400}, chart);
    // A sign without bodies keeps size 0, so callers should compare the occupied signs alone.
    std::vector<double> size(kSignCount, 0);
    for (const PlacedBody& b : pic.bodies) size[b.sign - 1] = b.runs[0].size;
    return size;
}

// A plain TEST belongs to the suite ChartLayout, the parameterised ones to Charts/ChartLayout, so
// the two kinds do not mix fixtures.
TEST(ChartLayout, OneSizeOfLettersUnlessABoxIsTooFull) {
    // Sparse boxes all at one size, the largest the widest list allows.
    const auto even = sizes_by_sign(pictures_test::one_in_each());
    for (double s : even) EXPECT_NEAR(s, even[0], 1e-9);
    EXPECT_LE(even[0], kBodySizeOfBox * 100 + 1e-9);
    // Eight bodies with positions in MESHA, the fullest box of 10,000 people: the whole
    // chart shares one size, no smaller than kSmallestSharedSize of the largest.
    const auto full = sizes_by_sign(pictures_test::fullest_rasi_of_10000());
    for (int sign : {1, 4, 6, 7, 10, 11, 12}) EXPECT_NEAR(full[sign - 1], full[0], 1e-9) << sign;
    EXPECT_GE(full[0], kSmallestSharedSize * kBodySizeOfBox * 100 - 1e-9);
    // Ten in SIMHA need smaller letters still: that box alone is set smaller.
    SquareChart ten = pictures_test::ten_in_one_rasi();
    // The fixture fills SIMHA alone; a single body in MESHA gives a sparse box to compare the
    // crowded one with.
    ten.signs[0] = {pictures_test::body("URAN", 1, 2)};
    const auto crowded = sizes_by_sign(ten);
    EXPECT_NEAR(crowded[0], kSmallestSharedSize * kBodySizeOfBox * 100, 1e-9);
    EXPECT_LT(crowded[4], crowded[0]);
}

TEST(ChartLayout, TenNamesWrapIntoColumnsWhenThatGivesLargerLetters) {
    const ChartPicture pic = lay_out_chart(fonts(), {0, 0, 400, 400}, pictures_test::ten_in_one_navamsa());
    std::vector<double> xs;
    double size = 0;
    for (const PlacedBody& b : pic.bodies)
        if (b.sign == 9) xs.push_back(b.runs[0].x), size = b.runs[0].size;
    ASSERT_EQ(xs.size(), 10u);
    std::sort(xs.begin(), xs.end());
    EXPECT_GT(xs.back() - xs.front(), 1) << "one column";
    // Ten lines, each kLeading times the letter size, fill the box height at this size, so one
    // column could not have larger letters. The test asks for a fifth more.
    const double one_column = pic.boxes[8].height / (10 * kLeading);
    EXPECT_GT(size, one_column * 1.2);
}

TEST(ChartLayout, SignBoxesAsTheSouthIndianChart) {
    for (int sign = 1; sign <= kSignCount; ++sign) {
        const GridCell c = box_of_sign(sign);
        // Going from sign to box and back must return the same sign, which also shows that no two
        // signs share a box.
        EXPECT_EQ(pictures_test::sign_in_box(c.row, c.column), sign);
    }
}

TEST(ChartLayout, ChartOfPlacedBodiesAsThePrintedChartPlacesThem) {
    // Eleven bodies in SIMHA (the eleventh is left out), one in MESHA with its position,
    // signs 0 and 13 placing nothing.
    const char* names[14] = {"SURY", "CHAN", "KUJA", "BUDH", "GURU", "SUKR", "SANI",
                             "RAHU", "KETU", "LAGN", "URAN", "NEPT", "PLUT", "GULI"};
    std::vector<BodyPlacement> bodies;
    for (int i = 0; i < 11; ++i) bodies.push_back({names[i], 5, std::nullopt, false});
    bodies.push_back({names[11], 1, SignPosition{3, 7}, true});
    bodies.push_back({names[12], 0, std::nullopt, false});
    bodies.push_back({names[13], 13, std::nullopt, false});
    const SquareChart c = square_chart_of("RASI", bodies);
    EXPECT_EQ(c.name, "RASI");
    ASSERT_EQ(c.signs[4].size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(c.signs[4][i].label, names[i]);
    ASSERT_EQ(c.signs[0].size(), 1u);
    EXPECT_EQ(c.signs[0][0].label, "NEPT");
    EXPECT_EQ(position_text(*c.signs[0][0].position), "3\u00B007\u2032");
    EXPECT_TRUE(c.signs[0][0].retrograde);
    std::size_t total = 0;
    for (const auto& s : c.signs) total += s.size();
    // Ten in SIMHA and one in MESHA: the body left out and those of signs 0 and 13 have not turned
    // up in another box.
    EXPECT_EQ(total, 11u);
}

TEST(ChartLayout, PositionText) {
    const struct {
        SignPosition p;
        const char* text;
    } rows[] = {{{0, 0}, "0\u00B000\u2032"}, {{8, 5}, "8\u00B005\u2032"}, {{29, 59}, "29\u00B059\u2032"}};
    for (const auto& r : rows) EXPECT_EQ(position_text(r.p), r.text);
}

}  // namespace
