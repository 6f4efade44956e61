// ephem --table: the aligned table shows the numbers of the JSON rounded (longitude as sign,
// degrees, minutes and seconds to a tenth; latitude to 1e-4 degree; distance to 1e-6 AU; R
// for a retrograde planet), in columns that line up.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tolerances.h"
#include "ephem/tests/output_runs.h"

namespace {

using namespace ephem_test;
using TableOutput = OutputRuns;

// Order matters: the index is the number of whole signs before this one, so Libra at index 6
// starts at 6 * 30 = 180 degrees.
const char* const kSigns[] = {"Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",      "Virgo",
                              "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

// Where each row's numbers are in the JSON (the planets under /planets/<name>).
const std::map<std::string, std::string> kBodies = {
    {"Sun", "/sun"},
    {"Moon", "/moon"},
    {"Pluto", "/pluto"},
    {"Asc. node", "/ascending_node"},
    {"Desc. node", "/descending_node"},
    {"Ascendant", "/ascendant"},
    {"Midheaven", "/midheaven"},
};

// The columns of a row, as the header places them.
struct Row {
    // Everything stays text so that a blank column can be told from a zero. row_of fills the
    // fields by position, so both must keep the same order.
    std::string body, sign, deg, min, sec, lat, dist, retro;
};

// Cuts up to n characters at column from and strips the blanks on both sides. A cell of blanks
// comes back empty: the first erase removes everything and the second then starts at 0.
std::string trimmed(const std::string& s, std::size_t from, std::size_t n) {
    // Rows may end early: the example's Moon row is 47 characters long, and substr would throw for
    // the distance at column 49.
    if (from >= s.size()) return "";
    std::string t = s.substr(from, n);
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
}

// Start and width of each column. In the example's Sun row the distance 1.012923 fills columns 51
// to 58, inside the cell 49 to 58.
Row row_of(const std::string& line) {
    return {trimmed(line, 0, 11),  trimmed(line, 12, 11), trimmed(line, 24, 3),
            trimmed(line, 28, 3),  trimmed(line, 32, 4),  trimmed(line, 38, 9),
            trimmed(line, 49, 10), trimmed(line, 61, 1)};
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Blank lines are kept, so the tests can address lines by index; a newline at the end adds no
    // extra line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The JSON object of a row's body.
const Json& body_json(const Json& j, const std::string& body) {
    const auto it = kBodies.find(body);
    if (it != kBodies.end()) return j.at(Pointer(it->second));
    std::string name = body;
    // Planet keys start in lower case: Mercury is looked up as mercury.
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    return j.at("planets").at(name);
}

TEST_F(TableOutput, RowsAreTheJsonRounded) {
    int retrograde_rows = 0;
    for (const OutputRun& r : *runs_) {
        SCOPED_TRACE(r.label);
        const std::vector<std::string> lines = lines_of(r.table);
        // Guards the fixed indices below: two header lines at 2 and 3, then fourteen rows at 4 to
        // 17.
        ASSERT_GE(lines.size(), 18u);
        EXPECT_EQ(row_of(lines[2]).body, "Body");
        EXPECT_EQ(row_of(lines[2]).sec, "Sec");
        EXPECT_EQ(row_of(lines[2]).lat, "Latitude");
        EXPECT_EQ(row_of(lines[2]).dist, "Distance");
        EXPECT_EQ(row_of(lines[3]).dist, "AU");
        int planets = 0;
        for (std::size_t n = 4; n < 18; ++n) {
            const Row row = row_of(lines[n]);
            SCOPED_TRACE(lines[n]);
            const Json& j = body_json(r.json, row.body);
            // Ends at 12 when no name matches, which the assertion stops before a false longitude
            // is built.
            int sign = 0;
            while (sign < 12 && row.sign != kSigns[sign]) ++sign;
            ASSERT_LT(sign, 12);
            // Back to arcseconds from 0 Aries: Leo 21 06 38.9 gives ((4 * 30 + 21) * 60 + 6) * 60
            // + 38.9 = 507998.9.
            const double shown = ((sign * 30 + std::stoi(row.deg)) * 60 + std::stoi(row.min)) * 60 +
                                 std::stod(row.sec);
            const double lon = j["longitude_deg"].get<double>() * kArcsecPerDeg;
            // The remainder compares around the circle, so 0.0 shown for 1295999.98 differs by
            // 0.02 and not by a whole turn.
            EXPECT_NEAR(std::remainder(shown - lon, kCircleArcsec), 0,
                        tol::ephem::kTableSecondsArcsec);
            // A cell must be blank exactly when the JSON has no such value; stod would throw on an
            // empty one.
            EXPECT_EQ(row.lat.empty(), !j.contains("latitude_deg"));
            if (!row.lat.empty()) {
                EXPECT_NEAR(std::stod(row.lat), j["latitude_deg"].get<double>(),
                            tol::ephem::kTableLatitudeDeg);
            }
            EXPECT_EQ(row.dist.empty(), !j.contains("distance_au"));
            if (!row.dist.empty()) {
                EXPECT_NEAR(std::stod(row.dist), j["distance_au"].get<double>(),
                            tol::ephem::kTableDistanceAu);
            }
            const bool retro = j.contains("retrograde") && j["retrograde"].get<bool>();
            EXPECT_EQ(row.retro, retro ? "R" : "");
            // Counts rows that have the flag at all, whether true or false.
            planets += j.contains("retrograde");
            retrograde_rows += retro;
        }
        EXPECT_EQ(planets, 7);
    }
    // Without a retrograde planet in at least one run, a column that is always blank would pass.
    EXPECT_GT(retrograde_rows, 0);  // the R column was seen
}

// Below the rows: nutation and aberration in arcseconds, the mean arguments in degrees.
TEST_F(TableOutput, FooterIsTheJsonRounded) {
    struct Line {
        const char* start;
        const char* pointer;
        double scale, tolerance;
    } footer[] = {
        {"Nutation in longitude", "/nutation/longitude_deg", kArcsecPerDeg,
         tol::ephem::kTableArcsec3},
        {"Aberration", "/aberration/longitude_deg", kArcsecPerDeg, tol::ephem::kTableArcsec3},
        {"  Moon's elongation D", "/mean_arguments/moon_elongation_deg", 1,
         tol::ephem::kTableMeanArgumentDeg},
        {"  Sun's mean longitude", "/mean_arguments/sun_mean_longitude_deg", 1,
         tol::ephem::kTableMeanArgumentDeg},
        {"  Moon's mean node", "/mean_arguments/moon_node_deg", 1,
         tol::ephem::kTableMeanArgumentDeg},
        {"  Sun's mean anomaly", "/mean_arguments/sun_anomaly_deg", 1,
         tol::ephem::kTableMeanArgumentDeg},
        {"  Moon's mean anomaly", "/mean_arguments/moon_anomaly_deg", 1,
         tol::ephem::kTableMeanArgumentDeg},
    };
    for (const OutputRun& r : *runs_) {
        SCOPED_TRACE(r.label);
        const std::vector<std::string> lines = lines_of(r.table);
        for (const Line& f : footer) {
            SCOPED_TRACE(f.start);
            // rfind from position 0 matches only at the start of a line, so the two leading blanks
            // of the indented labels count.
            std::size_t n = 0;
            while (n < lines.size() && lines[n].rfind(f.start, 0) != 0) ++n;
            ASSERT_LT(n, lines.size());
            // stod skips the padding after the label and ignores text behind the number.
            const double shown = std::stod(lines[n].substr(std::string(f.start).size()));
            EXPECT_NEAR(shown, r.json.at(Pointer(f.pointer)).get<double>() * f.scale, f.tolerance);
        }
    }
}

// The example's table as a person sees it.
TEST_F(TableOutput, ExampleTable) {
    // The expected text belongs to the first run, so that run must stay the example.
    const std::vector<std::string> lines = lines_of((*runs_)[0].table);
    ASSERT_GE(lines.size(), 18u);
    EXPECT_EQ(lines[0],
              "Instant: T = 0.4761744239105678 centuries from 1900 January 0.5, JD 2432412.270833, "
              "1947-08-14 18:30:00 UT");
    EXPECT_EQ(lines[2], "Body        Sign        Deg Min  Sec   Latitude    Distance  R");
    // The Sun has no latitude and the Moon below has no distance, so these rows also pin the blank
    // cells.
    EXPECT_EQ(lines[4], "Sun         Leo          21  06 38.9               1.012923");
    EXPECT_EQ(lines[5], "Moon        Cancer       27  05 57.1    +4.2700");
    EXPECT_EQ(lines[6], "Mercury     Leo           6  47 41.0    +0.7744    1.159786");
}

}  // namespace
