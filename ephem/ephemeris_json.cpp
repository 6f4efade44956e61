// ephemeris_json: the JSON object of a run, written with nlohmann-json. Fields by name, in a
// fixed order: the instant, the Sun, the Moon, the planets by name (in order from the Sun),
// Pluto, the nodes, the ascendant and midheaven, nutation, aberration and the mean
// arguments. Every angle is the value of the records converted from arcseconds to degrees.
#include "ephem/ephemeris_json.h"

#include <nlohmann/json.hpp>

#include "ephem/arithmetic_fault.h"
#include "ephem/calendar.h"

namespace ephem {

namespace {

using Json = nlohmann::ordered_json;

constexpr double kArcsecPerDeg = 3600;
constexpr double kJdOf1900 = 2415020.0;  // 1900 January 0.5, the epoch of T
constexpr double kDaysPerCentury = 36525;

double finite(double x, const char* field) { return checked_finite(x, field); }
double deg(double arcsec, const char* field) { return finite(arcsec, field) / kArcsecPerDeg; }
Json longitude(double arcsec, const char* field) {
    return Json{{"longitude_deg", deg(arcsec, field)}};
}

Json planet_json(const Planet& p) {
    const PlanetPosition& q = p.position;
    return Json{{"longitude_deg", deg(q.geo_lon, "json (planet longitude)")},
                {"latitude_deg", deg(q.geo_lat, "json (planet latitude)")},
                {"distance_au", finite(q.geo_dist, "json (planet distance)")},
                {"retrograde", q.retrograde},
                {"mean_longitude_deg", deg(p.mean_lon, "json (mean longitude)")},
                {"heliocentric",
                 {{"longitude_deg", deg(q.helio_lon, "json (heliocentric longitude)")},
                  {"latitude_deg", deg(q.helio_lat, "json (heliocentric latitude)")},
                  {"distance_au", finite(q.radius, "json (radius)")}}}};
}

Json instant_json(double t_cent) {
    const double jd = julian_day_of(finite(t_cent, "json (T)"));
    const std::optional<std::string> iso = iso_time_of_julian_day(jd);
    return Json{{"t_centuries", t_cent},
                {"julian_day", jd},
                {"universal_time", iso ? Json(*iso) : Json(nullptr)}};
}

Json moon_json(const Moon& m) {
    return Json{{"longitude_deg", deg(m.moon_lon, "json (moon_lon)")},
                {"latitude_deg", deg(m.moon_lat, "json (moon_lat)")},
                {"mean_longitude_deg", deg(m.moon_mean_lon, "json (moon_mean_lon)")},
                {"argument_of_latitude_deg", deg(m.moon_arg_lat, "json (moon_arg_lat)")},
                {"latitude_argument_correction_deg", deg(m.moon_s_corr, "json (moon_s_corr)")}};
}

Json mean_arguments_json(const MeanArguments& m) {
    return Json{{"moon_elongation_deg", deg(m.moon_elong, "json (moon_elong)")},
                {"sun_mean_longitude_deg", deg(m.sun_mean_lon, "json (sun_mean_lon)")},
                {"moon_node_deg", deg(m.moon_node, "json (moon_node)")},
                {"sun_anomaly_deg", deg(m.sun_anomaly, "json (sun_anomaly)")},
                {"moon_anomaly_deg", deg(m.moon_anomaly, "json (moon_anomaly)")}};
}

}  // namespace

double julian_day_of(double t_cent) { return kJdOf1900 + kDaysPerCentury * t_cent; }

std::string ephemeris_json(const Ephemeris& e) {
    Json planets = Json::object();
    // Planet indexes in order from the Sun: Mercury, Venus, Mars, Jupiter, ...
    for (int i : {2, 4, 1, 3, 5, 6, 7}) {
        std::string name = planet_name(i);
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
        planets[name] = planet_json(e.planets[i]);
    }
    const Json j = {
        {"instant", instant_json(e.t_cent)},
        {"sun",
         {{"longitude_deg", deg(e.sun_lon, "json (sun_lon)")},
          {"geometric_longitude_deg", deg(e.sun_true_lon, "json (sun_true_lon)")},
          {"distance_au", finite(e.sun_dist, "json (sun_dist)")}}},
        {"moon", moon_json(e.moon)},
        {"planets", planets},
        {"pluto", longitude(e.pluto_lon, "json (pluto)")},
        {"ascending_node", longitude(e.mean.moon_node, "json (moon_node)")},
        {"descending_node", longitude(e.ketu_lon, "json (ketu)")},
        {"ascendant", longitude(e.ascendant, "json (ascendant)")},
        {"midheaven", longitude(e.midheaven, "json (midheaven)")},
        {"nutation", longitude(e.lon_shift, "json (lon_shift)")},
        {"aberration", longitude(e.sun_lon_corr, "json (sun_lon_corr)")},
        {"mean_arguments", mean_arguments_json(e.mean)},
    };
    return j.dump();
}

}  // namespace ephem
