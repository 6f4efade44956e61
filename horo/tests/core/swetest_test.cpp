// An independent check of the astronomy: our sidereal longitudes against the Swiss
// Ephemeris (Debian's swetest, Moshier's analytical ephemeris built in, Lahiri ayanamsa)
// for 48 births spread over 1800-2000 and over latitudes -66..66.
//
// The theories here are low-precision by design; the bounds are about twice the largest
// error they reach over many random births, so a slip (a sign, degrees for radians, a
// wrong body index) shows at once. The reference is computed at test time; the command
// and the version used are printed with the results and kept in README.md beside this
// file. Without swetest on PATH the test is skipped with a message.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "horo/core/angles.h"
#include "horo/core/core.h"

namespace horo {
namespace {

// Bounds in degrees, from what these theories reach (about twice their largest
// error over 300 random births; the outer bodies' theories are fitted to the 20th century).
constexpr double kSunDeg = 0.05;
constexpr double kMoonDeg = 0.12;
constexpr double kPlanetDeg = 0.08;  // Mars, Mercury, Jupiter, Venus, Saturn
constexpr double kRahuDeg = 0.02;    // mean node
constexpr double kUranusDeg = 0.25;
constexpr double kNeptunePlutoDeg = 0.8;
constexpr double kAnglesDeg = 0.04;  // ascendant and midheaven
// The precessional ayanamsa against Lahiri's, and the linear one against B. V. Raman's.
constexpr double kAyanamsaLahiriDeg = 0.005;
constexpr double kAyanamsaLinearDeg = 0.02;
// Retrograde flags are compared only away from the stations: near one the speed changes
// by up to about 0.03 degrees a day per day and the low-precision theories can place the
// station a day or two off (over 400 births the largest disagreement was at 0.063).
constexpr double kStationSpeedDegPerDay = 0.1;

std::string run(const std::string& command) {
    std::string out;
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
    return out;
}

bool have_swetest() { return std::system("command -v swetest >/dev/null 2>&1") == 0; }

std::string swetest_version() {
    const std::string h = run("swetest -h 2>&1");
    const auto at = h.find("Version:");
    if (at == std::string::npos) return "unknown";
    return h.substr(at + 9, h.find('\n', at) - at - 9);
}

// Julian day number at 0 h of a Gregorian date (Fliegel and Van Flandern), computed apart
// from the program's own day_number.
double julian_day_0h(int d, int m, int y) {
    const long a = (m - 14) / 12;
    const long jdn = (1461L * (y + 4800 + a)) / 4 + (367L * (m - 2 - 12 * a)) / 12 -
                     (3L * ((y + 4900 + a) / 100)) / 4 + d - 32075;
    return jdn - 0.5;
}

// Lines "name value [speed]" of swetest -fPl(s): the last one or two fields are numbers.
std::map<std::string, std::vector<double>> parse_columns(const std::string& text) {
    std::map<std::string, std::vector<double>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::vector<std::string> words;
        for (std::string w; ls >> w;) words.push_back(w);
        std::string name;
        std::vector<double> values;
        for (const std::string& w : words) {
            char* end = nullptr;
            const double v = std::strtod(w.c_str(), &end);
            if (end && *end == '\0' && !w.empty() && (std::isdigit(w[0]) || w[0] == '-')) {
                values.push_back(v);
            } else if (values.empty()) {
                name += (name.empty() ? "" : " ") + w;
            }
        }
        if (!name.empty() && !values.empty()) rows[name] = values;
    }
    return rows;
}

// "Ayanamsha Lahiri    23° 7'18.7263" -> degrees.
double parse_ayanamsa(const std::string& text) {
    const auto at = text.find("Ayanamsha");
    if (at == std::string::npos) return NAN;
    std::vector<double> parts;
    const char* s = text.c_str() + at;
    while (*s && *s != '\n' && parts.size() < 3) {
        if (std::isdigit(static_cast<unsigned char>(*s))) {
            char* end;
            parts.push_back(std::strtod(s, &end));
            s = end;
        } else {
            ++s;
        }
    }
    if (parts.size() < 3) return NAN;
    return parts[0] + parts[1] / 60 + parts[2] / 3600;
}

double angle_diff(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

struct Birth {
    int day, month, year, hours, minutes;
    int lat_degrees, lat_minutes, long_degrees, long_minutes;
};

// 48 births: years spread over 1800-2000, latitudes over -66..66 (both hemispheres, the
// equator and the highest accepted), longitudes over the whole globe, all hours.
std::vector<Birth> births() {
    std::vector<Birth> out;
    unsigned seed = 20261231u;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % n);
    };
    for (int i = 0; i < 48; ++i) {
        Birth b;
        b.year = 1800 + (i * 200) / 47;
        b.month = 1 + next(12);
        b.day = 1 + next(28);
        b.hours = next(24);
        b.minutes = next(60);
        b.lat_degrees = -66 + (i * 132) / 47;  // -66 .. 66 in order
        b.lat_minutes = next(60);
        b.long_degrees = -179 + next(359);
        b.long_minutes = next(60);
        out.push_back(b);
    }
    // Indian places and dates as the program is mostly used.
    out.push_back({15, 8, 1947, 10, 30, 13, 5, 80, 17});
    out.push_back({2, 10, 1869, 7, 45, 21, 38, 69, 36});
    return out;
}

struct Body {
    const char* swe_name;
    int index;  // body index of the program
    double bound;
    bool has_retrograde;
};
constexpr Body bodies[] = {
    {"Sun", 1, kSunDeg, false},         {"Moon", 2, kMoonDeg, false},
    {"Mars", 3, kPlanetDeg, true},      {"Mercury", 4, kPlanetDeg, true},
    {"Jupiter", 5, kPlanetDeg, true},   {"Venus", 6, kPlanetDeg, true},
    {"Saturn", 7, kPlanetDeg, true},    {"mean Node", 8, kRahuDeg, false},
    {"Uranus", 11, kUranusDeg, true},   {"Neptune", 12, kNeptunePlutoDeg, true},
    {"Pluto", 13, kNeptunePlutoDeg, true},
};

class SwetestComparison : public testing::Test {
protected:
    void SetUp() override {
        if (!have_swetest()) GTEST_SKIP() << "swetest not on PATH (scripts/setup.sh installs it)";
    }
};

TEST_F(SwetestComparison, SiderealLongitudesAscendantAndMidheaven) {
    std::printf("reference: swetest %s, -emos -sid1, UT = IST - 5.5 h\n", swetest_version().c_str());
    std::map<std::string, double> max_err;
    int retro_checked = 0;
    for (const Birth& b : births()) {
        SCOPED_TRACE(testing::Message() << b.day << "." << b.month << "." << b.year << " " << b.hours
                                        << ":" << b.minutes << " lat " << b.lat_degrees << " "
                                        << b.lat_minutes << " long " << b.long_degrees << " "
                                        << b.long_minutes);
        // Ours, through the stages the driver runs for a clock time.
        BirthData person;
        person.typed = {b.day,         b.month,       b.year,         b.hours,       b.minutes, 0,
                        b.lat_degrees, b.lat_minutes, b.long_degrees, b.long_minutes};
        const TimeResults times = time_stage(person);
        const TimeStage& ts = times.stage;
        const PlanetResults planets = compute_planets(times);
        const Table<float, 14>& L = planets.sidereal;
        const Table<std::int32_t, 8>& retro = planets.retrograde_list;
        const float lat = times.latitude, lon = times.longitude, birth_time = times.birth_time;

        // The reference.
        const double jd = julian_day_0h(b.day, b.month, b.year) + (birth_time - 5.5) / 24.0;
        char cmd[256];
        std::snprintf(cmd, sizeof cmd,
                      "swetest -bj%.8f -ut -p0123456789m -fPls -head -sid1 -emos "
                      "-house%.6f,%.6f,P 2>&1",
                      jd, static_cast<double>(lon), static_cast<double>(lat));
        const auto ref = parse_columns(run(cmd));
        ASSERT_TRUE(ref.count("Sun") && ref.count("Ascendant") && ref.count("MC")) << cmd;

        for (const Body& body : bodies) {
            ASSERT_TRUE(ref.count(body.swe_name)) << body.swe_name;
            const auto& row = ref.at(body.swe_name);
            const double err = std::fabs(angle_diff(L[body.index], row[0]));
            max_err[body.swe_name] = std::max(max_err[body.swe_name], err);
            EXPECT_LE(err, body.bound) << body.swe_name << " ours " << L[body.index]
                                       << " swetest " << row[0];
            if (body.has_retrograde && row.size() > 1 &&
                std::fabs(row[1]) > kStationSpeedDegPerDay) {
                bool listed = false;
                for (int k = 1; k <= 8; ++k) listed = listed || retro[k] == body.index;
                EXPECT_EQ(listed, row[1] < 0) << body.swe_name << " speed " << row[1];
                ++retro_checked;
            }
        }
        const double asc_err = std::fabs(angle_diff(L[10], ref.at("Ascendant")[0]));
        const double mc_err = std::fabs(angle_diff(ts.midheaven, ref.at("MC")[0]));
        max_err["Ascendant"] = std::max(max_err["Ascendant"], asc_err);
        max_err["MC"] = std::max(max_err["MC"], mc_err);
        EXPECT_LE(asc_err, kAnglesDeg) << "ascendant ours " << L[10];
        EXPECT_LE(mc_err, kAnglesDeg) << "midheaven ours " << ts.midheaven;
    }
    EXPECT_GT(retro_checked, 150);  // most planets, most births
    std::printf("largest errors (degrees) over %zu births:\n", births().size());
    for (const auto& [name, err] : max_err) std::printf("  %-10s %.4f\n", name.c_str(), err);
}

TEST_F(SwetestComparison, Ayanamsas) {
    double max_lahiri = 0, max_raman = 0;
    for (const Birth& b : births()) {
        SCOPED_TRACE(testing::Message() << b.day << "." << b.month << "." << b.year);
        const double jd = julian_day_0h(b.day, b.month, b.year);
        char cmd[160];
        std::snprintf(cmd, sizeof cmd, "swetest -bj%.8f -ut -p0 -head -emos -ay1 2>&1", jd);
        const double lahiri = parse_ayanamsa(run(cmd));
        std::snprintf(cmd, sizeof cmd, "swetest -bj%.8f -ut -p0 -head -emos -ay3 2>&1", jd);
        const double raman = parse_ayanamsa(run(cmd));
        ASSERT_FALSE(std::isnan(lahiri) || std::isnan(raman));
        const double e1 = std::fabs(ayanamsa_precession(b.day, b.month, b.year) - lahiri);
        const double e2 = std::fabs(ayanamsa_linear(b.day, b.month, b.year) - raman);
        max_lahiri = std::max(max_lahiri, e1);
        max_raman = std::max(max_raman, e2);
        EXPECT_LE(e1, kAyanamsaLahiriDeg) << "Lahiri " << lahiri;
        EXPECT_LE(e2, kAyanamsaLinearDeg) << "Raman " << raman;
    }
    std::printf("largest ayanamsa errors (degrees): precessional vs -ay1 %.4f, linear vs -ay3 %.4f\n",
                max_lahiri, max_raman);
}

}  // namespace
}  // namespace horo
