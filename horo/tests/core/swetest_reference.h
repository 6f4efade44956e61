// The Swiss Ephemeris as an independent reference: runs Debian's swetest (found on PATH)
// and reads its plain-number output. Moshier's analytical ephemeris built into swetest
// (-emos) needs no data files.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace horo::swetest {

// Whether swetest is on PATH, and the version it reports ("2.10.03-deb1").
bool available();
std::string version();

// Standard output and error of a shell command.
std::string run(const std::string& command);

// Julian day at 0 h of a Gregorian date (Fliegel and Van Flandern), computed apart from the
// program's own day_number.
double julian_day_0h(int day, int month, int year);

// a - b reduced to -180 < d <= 180 degrees.
double angle_diff_deg(double a, double b);

// Rows "name value [speed]" of swetest -fPl(s) by name ("Sun", "mean Node", "Ascendant",
// "MC", "ARMC"): the numbers of each row.
using Rows = std::map<std::string, std::vector<double>>;
Rows parse_rows(const std::string& text);

// One run: the bodies (swetest's letters, "0123456789m"; empty for none) with their daily
// speed, and the angles at a place, at a Universal Time given as a Julian day; sidereal
// (Lahiri, -sid1) or tropical.
struct Query {
    double jd_ut = 0;
    std::string bodies;
    double longitude_deg = 0;  // east positive
    double latitude_deg = 0;   // north positive
    bool sidereal = false;
};
std::string command(const Query& q);
Rows query(const Query& q);

// The bodies (no angles: they need the place) at many instants, from one run of swetest
// fed the Julian days on its standard input: the rows of each instant, in their order.
// Empty when swetest did not answer for every instant.
std::vector<Rows> query_series(const std::vector<double>& jd_ut, const std::string& bodies,
                               bool sidereal);

}  // namespace horo::swetest
