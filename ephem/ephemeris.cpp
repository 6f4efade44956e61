// compute_ephemeris: the two computing steps of run_ephem on the input record; result_record:
// the result record from their values, slot by slot (see ephem_block.h).
#include "ephem/ephemeris.h"

namespace ephem {

Ephemeris compute_ephemeris(const InputRecord& in) {
    Ephemeris e{};
    // These copies come before the theories because lunar_theory is given T, the nutation and the
    // mean arguments from e, not from in; a field not yet set would go in as zero without any sign
    // of it.
    e.t_cent = in.t_cent();
    e.lon_shift = in.lon_shift();
    e.sun_lon_corr = in.sun_lon_corr();
    e.mean = {in.moon_elong(), in.sun_mean_lon(), in.moon_node(), in.sun_anomaly(),
              in.moon_anomaly()};
    e.sun_lon = in.sun_lon();
    e.sun_true_lon = in.sun_true_lon();
    e.sun_dist = in.sun_dist();
    // The record gives these two in degrees, the other angles copied here in arcseconds: 100.5
    // becomes 361800.
    e.ascendant = 3600.0 * in.ascendant_deg();
    e.midheaven = 3600.0 * in.midheaven_deg();
    e.ketu_lon = in.ketu_lon();
    e.pluto_lon = in.pluto_lon();

    const AngleUnits units{in.circle_sec(), in.deg_to_rad(), in.rad_to_sec(), in.sec_to_rad()};
    e.moon = lunar_theory({e.t_cent, units, e.mean, e.lon_shift});
    const SunFrame sun{e.sun_true_lon, e.sun_lon_corr, e.lon_shift, e.sun_dist};
    e.planets = planets({e.t_cent, in.deg_to_rad(), in.sec_to_rad(), sun});
    return e;
}

ResultRecord result_record(const Ephemeris& e) {
    ResultRecord r;
    r.moon_s_corr = e.moon.moon_s_corr;
    r.moon_lat = e.moon.moon_lat;
    r.lon_list[1] = e.ascendant;
    r.lon_list[2] = e.sun_lon;
    r.lon_list[3] = e.moon.moon_lon;
    r.lon_list[11] = e.mean.moon_node;
    r.lon_list[12] = e.ketu_lon;
    r.lon_list[13] = e.midheaven;
    r.lon_list[14] = e.pluto_lon;
    for (int i = 1; i <= 7; ++i) {
        const PlanetPosition& p = e.planets[i].position;
        // Slots 1 to 3 hold the ascendant, Sun and Moon, so planet i goes to i + 3: Mars (1) to
        // slot 4, Neptune (7) to slot 10, just below the node at 11. The other arrays take the
        // planet index itself.
        r.lon_list[i + 3] = p.geo_lon;
        r.geo_lat[i] = p.geo_lat;
        r.mean_lon[i] = e.planets[i].mean_lon;
        r.helio_lat[i] = p.helio_lat;
        r.radius[i] = p.radius;
        r.helio_lon[i] = p.helio_lon;
        r.geo_dist[i] = p.geo_dist;
        r.retro_flags[i] = p.retrograde ? 1.0f : 0.0f;
    }
    return r;
}

const char* planet_name(int planet) {
    static constexpr const char* names[] = {"Mars",   "Mercury", "Jupiter", "Venus",
                                            "Saturn", "Uranus",  "Neptune"};
    // The index is not checked, so it must be 1 to 7.
    return names[planet - 1];
}

}  // namespace ephem
