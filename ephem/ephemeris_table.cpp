// ephemeris_table: the table of a run for people, from the same values as the records and
// the JSON. Longitudes are brought into [0, 360) for the sign (a planet's longitude may lie
// up to the aberration outside it).
#include "ephem/ephemeris_table.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ephem/calendar.h"
#include "ephem/ephemeris_json.h"

namespace ephem {

namespace {

constexpr double kTenthsPerTurn = 12960000;  // tenths of an arcsecond in a full circle
constexpr double kArcsecPerDeg = 3600;

// printf into a string.
template <class... Args>
std::string printf_text(const char* f, Args... args) {
    // Longer text would be cut at 159 characters. A table row needs about 62, as the widths in
    // kColumns add up.
    char buf[160];
    std::snprintf(buf, sizeof buf, f, args...);
    return buf;
}

// lat and dist point into the caller's Ephemeris and are not owned, so a Row must not outlive it.
// A null pointer leaves its column blank.
struct Row {
    const char* body;
    double lon;          // arcsec
    const double* lat;   // arcsec, or none
    const double* dist;  // AU, or none
    bool retrograde;
};

// The columns, each with its width; the blanks at the end of a line are dropped.
constexpr char kColumns[] = "%-11s %-11s %3s %3s %4s  %9s  %10s  %s";

std::string line_of(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + "\n";
}

// Each number is made into text first, so that a row without a latitude or distance can put an
// empty string through the same kColumns and stay aligned.
std::string row_text(const Row& r) {
    const SignPosition s = sign_position(r.lon);
    const std::string lat = r.lat ? printf_text("%+9.4f", *r.lat / kArcsecPerDeg) : "";
    const std::string dist = r.dist ? printf_text("%10.6f", *r.dist) : "";
    // s.tenths counts tenths of a second from 0 to 599, so 347 prints as 34.7. The temporary
    // strings behind c_str() live until the whole call has returned.
    return line_of(printf_text(kColumns, r.body, sign_name(s.sign),
                               printf_text("%d", s.deg).c_str(), printf_text("%02d", s.min).c_str(),
                               printf_text("%02d.%d", s.tenths / 10, s.tenths % 10).c_str(),
                               lat.c_str(), dist.c_str(), r.retrograde ? "R" : ""));
}

std::string instant_text(double t_cent) {
    const double jd = julian_day_of(t_cent);
    // When the calendar gives no time for jd, the line ends after the Julian day. Otherwise
    // characters 0 to 9 are taken as the date and 11 to 18 as the time, which ties this to the
    // layout of the ISO text.
    const std::optional<std::string> iso = iso_time_of_julian_day(jd);
    return printf_text("Instant: T = %.16f centuries from 1900 January 0.5, JD %.6f", t_cent, jd) +
           (iso ? ", " + iso->substr(0, 10) + " " + iso->substr(11, 8) + " UT" : std::string()) +
           "\n";
}

}  // namespace

SignPosition sign_position(double arcsec) {
    // Rounding comes before the split so that a carry reaches every unit: 107999.97 arcsec becomes
    // 1080000 tenths, which is 0 deg 0' 0.0" of Taurus and not 29 deg 59' 60.0" of Aries.
    double tenths = std::round(std::fmod(arcsec, 1296000.0) * 10);
    // fmod keeps the sign of its argument: -20 arcsec gives -200, then 12959800, which is 29 deg
    // 59' 40.0" of Pisces.
    if (tenths < 0) tenths += kTenthsPerTurn;
    // Rounding can reach the full circle, as 1295999.96 arcsec does. Without this step the sign
    // would be 12, past the end of the names in sign_name.
    if (tenths >= kTenthsPerTurn) tenths -= kTenthsPerTurn;
    const long t = static_cast<long>(tenths);
    // In tenths of a second a sign is 1080000, a degree 36000 and a minute 600; each remainder
    // drops what the larger unit has already counted.
    return {static_cast<int>(t / 1080000), static_cast<int>(t / 36000 % 30),
            static_cast<int>(t / 600 % 60), static_cast<int>(t % 600)};
}

const char* sign_name(int sign) {
    static constexpr const char* names[] = {"Aries",       "Taurus",    "Gemini",   "Cancer",
                                            "Leo",         "Virgo",     "Libra",    "Scorpio",
                                            "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
    return names[sign];
}

std::string ephemeris_table(const Ephemeris& e) {
    std::string t = instant_text(e.t_cent) + "\n";
    // The headings go through the same kColumns as the rows, so a changed width moves both
    // together.
    t += line_of(
        printf_text(kColumns, "Body", "Sign", "Deg", "Min", "Sec", "Latitude", "Distance", "R"));
    t += line_of(printf_text(kColumns, "", "", "", "", "", "degrees", "AU", ""));
    t += row_text({"Sun", e.sun_lon, nullptr, &e.sun_dist, false});
    t += row_text({"Moon", e.moon.moon_lon, &e.moon.moon_lat, nullptr, false});
    // The planet indexes do not follow distance from the Sun; this list gives Mercury, Venus,
    // Mars, Jupiter and so on outward.
    for (int i : {2, 4, 1, 3, 5, 6, 7}) {
        const PlanetPosition& p = e.planets[i].position;
        t += row_text({planet_name(i), p.geo_lon, &p.geo_lat, &p.geo_dist, p.retrograde});
    }
    t += row_text({"Pluto", e.pluto_lon, nullptr, nullptr, false});
    t += row_text({"Asc. node", e.mean.moon_node, nullptr, nullptr, false});
    t += row_text({"Desc. node", e.ketu_lon, nullptr, nullptr, false});
    t += row_text({"Ascendant", e.ascendant, nullptr, nullptr, false});
    t += row_text({"Midheaven", e.midheaven, nullptr, nullptr, false});
    t += "\n";
    // Nutation and aberration stay in arcseconds, being small; the mean arguments below are
    // divided into degrees but not reduced to one turn.
    t += printf_text("Nutation in longitude   %+10.3f\"\n", e.lon_shift);
    t += printf_text("Aberration              %+10.3f\"\n", e.sun_lon_corr);
    t += "Mean arguments (degrees)\n";
    t += printf_text("  Moon's elongation D   %11.6f\n", e.mean.moon_elong / kArcsecPerDeg);
    t += printf_text("  Sun's mean longitude  %11.6f\n", e.mean.sun_mean_lon / kArcsecPerDeg);
    t += printf_text("  Moon's mean node      %11.6f\n", e.mean.moon_node / kArcsecPerDeg);
    t += printf_text("  Sun's mean anomaly    %11.6f\n", e.mean.sun_anomaly / kArcsecPerDeg);
    t += printf_text("  Moon's mean anomaly   %11.6f\n", e.mean.moon_anomaly / kArcsecPerDeg);
    return t;
}

}  // namespace ephem
