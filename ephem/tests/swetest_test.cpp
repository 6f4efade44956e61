// ephem against an independent ephemeris: for 50 instants of 1800-2100, mkxyz1 writes the
// input, ephem computes, and the geocentric longitudes (and the Moon's latitude) are
// compared with Debian's swetest, generated at test time with
//   swetest -b<D.M.YYYY> -ut<HH:MM> -p0123456789 -fPlb -head -emos
//   swetest -b<D.M.YYYY> -ut<HH:MM> -p -house<lon>,<lat>,p -fPl -head -emos
// (swetest 2.10.03 of the Debian package; -emos: the built-in Moshier ephemeris, so no data
// files are needed; apparent positions, true equinox of date, tropical).
// mkxyz1's own values that ephem passes through (Sun, Pluto, ascendant, midheaven) are
// checked too. The test is skipped when swetest is not on PATH.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "tests/tolerances.h"
#include "ephem/tests/run.h"

namespace {

using ephem_test::records;
using ephem_test::run_in;
using suite_test::TempDir;

// Signed difference a - b of two longitudes in arcsec, in (-648000, 648000].
double lon_diff(double a, double b) {
    double d = std::fmod(a - b, 1296000.0);
    if (d > 648000) d -= 1296000;
    if (d <= -648000) d += 1296000;
    return d;
}

bool have_swetest() { return std::system("command -v swetest >/dev/null 2>&1") == 0; }

// name -> {longitude, latitude} in degrees, from swetest's "-fPlb" or "-fPl" lines.
std::map<std::string, std::pair<double, double>> parse_swetest(const std::string& out) {
    std::map<std::string, std::pair<double, double>> m;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        std::string name = line.substr(0, std::min<std::size_t>(17, line.size()));
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (line.size() <= 17 || name.empty()) continue;
        std::istringstream rest(line.substr(17));
        double lon = NAN, lat = 0;
        rest >> lon >> lat;
        m[name] = {lon, lat};
    }
    return m;
}

struct Body {
    const char* name;  // as swetest prints it
    int line;          // line of XYZ2.DAT holding the longitude (lon_list slot + 2)
    double bound_arcsec;
};

TEST(Swetest, LongitudesWithinTheBoundsOfTheTheories) {
    if (!have_swetest()) GTEST_SKIP() << "swetest not found on PATH; comparison skipped";
    const Body bodies[] = {
        {"Moon", 5, tol::ephem::kMoonLonArcsec},
        {"Mars", 6, tol::ephem::kMarsJupiterArcsec},
        {"Mercury", 7, tol::ephem::kMercuryVenusArcsec},
        {"Jupiter", 8, tol::ephem::kMarsJupiterArcsec},
        {"Venus", 9, tol::ephem::kMercuryVenusArcsec},
        {"Saturn", 10, tol::ephem::kSaturnArcsec},
        {"Uranus", 11, tol::ephem::kUranusNeptuneArcsec},
        {"Neptune", 12, tol::ephem::kUranusNeptuneArcsec},
        {"Sun", 4, tol::ephem::kSunArcsec},       // mkxyz1's apparent Sun, passed through
        {"Pluto", 16, tol::ephem::kPlutoArcsec},  // mkxyz1's Keplerian Pluto
    };
    std::map<std::string, double> worst;
    double worst_moon_lat = 0, worst_asc = 0, worst_mc = 0;
    const double lat = 13.08, lon = 80.27;  // Madras
    for (int k = 0; k < 50; ++k) {
        const int year = 1800 + 6 * k, month = 1 + (5 * k) % 12, day = 1 + (7 * k) % 28;
        const int hour = (5 * k) % 24, minute = (17 * k) % 60;
        char iso[32], date[32], time[16];
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d", year, month, day, hour, minute);
        std::snprintf(date, sizeof date, "%d.%d.%d", day, month, year);
        std::snprintf(time, sizeof time, "%d:%02d", hour, minute);
        SCOPED_TRACE(iso);

        TempDir dir;
        char place[64];
        std::snprintf(place, sizeof place, " --lat %.2f --lon %.2f ", lat, lon);
        ASSERT_EQ(run_in(dir, suite_test::quoted(MKXYZ1_BIN) + place + iso).status, 0);
        const auto r = run_in(dir, suite_test::quoted(EPHEM_BIN));
        ASSERT_EQ(r.status, 0) << r.err;
        const auto xyz2 = records(suite_test::read_file(dir / "XYZ2.DAT"));
        ASSERT_EQ(xyz2.size(), 59u);

        const std::string when = std::string(" -b") + date + " -ut" + time;
        const auto planets =
            parse_swetest(run_in(dir, "swetest" + when + " -p0123456789 -fPlb -head -emos").out);
        char houses[64];
        std::snprintf(houses, sizeof houses, " -p -house%.2f,%.2f,p -fPl -head -emos", lon, lat);
        const auto angles = parse_swetest(run_in(dir, "swetest" + when + houses).out);

        for (const Body& b : bodies) {
            SCOPED_TRACE(b.name);
            ASSERT_TRUE(planets.count(b.name));
            const double ours = ephem_test::real_of(xyz2[b.line - 1]);
            const double err = lon_diff(ours, planets.at(b.name).first * 3600);
            EXPECT_LE(std::fabs(err), b.bound_arcsec);
            worst[b.name] = std::max(worst[b.name], std::fabs(err));
        }
        const double moon_lat_err = ephem_test::real_of(xyz2[1]) - planets.at("Moon").second * 3600;
        EXPECT_LE(std::fabs(moon_lat_err), tol::ephem::kMoonLatArcsec);
        worst_moon_lat = std::max(worst_moon_lat, std::fabs(moon_lat_err));
        // Ascendant (lon_list 1) and midheaven (lon_list 13), 3600 times mkxyz1's values.
        ASSERT_TRUE(angles.count("Ascendant") && angles.count("MC"));
        const double asc =
            lon_diff(ephem_test::real_of(xyz2[2]), angles.at("Ascendant").first * 3600);
        const double mc = lon_diff(ephem_test::real_of(xyz2[14]), angles.at("MC").first * 3600);
        EXPECT_LE(std::fabs(asc), tol::ephem::kAngleArcsec);
        EXPECT_LE(std::fabs(mc), tol::ephem::kAngleArcsec);
        worst_asc = std::max(worst_asc, std::fabs(asc));
        worst_mc = std::max(worst_mc, std::fabs(mc));
    }
    std::printf("largest |ours - swetest| over 50 instants, arcsec:\n");
    for (const Body& b : bodies) std::printf("  %-8s longitude %7.1f\n", b.name, worst[b.name]);
    std::printf("  Moon     latitude  %7.1f\n  ascendant %7.1f  midheaven %7.1f\n", worst_moon_lat,
                worst_asc, worst_mc);
}

}  // namespace
