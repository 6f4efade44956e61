// first_sheet_json: the values of the first sheet (the nakshatras and longitudes, the
// houses, the square charts, the dasas).
#include "horo/json/person_json.h"

namespace horo::json {

namespace {

nlohmann::json bodies_json(const Chart& c) {
    const StarPositions& s = c.stars;
    nlohmann::json bodies = nlohmann::json::object();
    for (int i = 1; i <= kBodies; ++i) {
        nlohmann::json b = {
            {"sidereal", c.planets.sidereal[i]},
            {"tropical", c.planets.tropical[i]},
            {"deg", s.deg_of[i]},
            {"min", s.min_of[i]},
            {"sign", s.sign[i]},
            {"sign_name", sign_name(s.sign[i])},
            {"sign_degrees", s.sign_degrees[i]},
            {"nakshatra", s.star_of[i]},
            {"nakshatra_name", nakshatra_name(s.star_of[i])},
            {"pada", s.pada_of[i]},
            {"ruler", body_name(s.star_lord[i])},
            {"navamsa", s.navamsa[i]},
            {"retrograde", s.retrograde[i]},
            {"house", c.houses.house_of[i]},
            {"bhava_sign", c.houses.bhava_sign[i]},
            {"residential_strength", c.houses.residential_strength[i]},
            // Declinations are computed for the Sun, the Moon and Mars..Saturn only.
            {"declination", i <= 7 ? nlohmann::json(c.planets.declinations[i]) : nlohmann::json()}};
        bodies[body_name(i)] = b;
    }
    return bodies;
}

nlohmann::json houses_json(const Houses& h) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 1; i <= 12; ++i)
        a.push_back({{"house", i},
                     {"middle", h.middles_circle[i]},
                     {"start", h.starts_circle[i]},
                     {"middle_dm", nlohmann::json::array({h.middles_dm[i].whole, h.middles_dm[i].minutes})},
                     {"start_dm", nlohmann::json::array({h.starts_dm[i].whole, h.starts_dm[i].minutes})}});
    return {{"midheaven", h.midheaven}, {"houses", a}};
}

nlohmann::json square_chart_json(const SquareChart& sq) {
    nlohmann::json o = nlohmann::json::object();
    for (int s = 1; s <= 12; ++s) {
        nlohmann::json names = nlohmann::json::array();
        for (int k = 1; k <= sq.count[s]; ++k) names.push_back(body_name(sq.bodies[s][k]));
        o[sign_name(s)] = names;
    }
    return o;
}

nlohmann::json date_json(const DasaDate& d) {
    return {{"date", iso_date(d.year, d.month, d.day)}, {"year", d.year},
            {"sheet_year", d.sheet_year}};
}

nlohmann::json dasas_json(const Dasas& d) {
    nlohmann::json periods = nlohmann::json::array();
    for (int i = 1; i <= 8; ++i) {
        const Dasa& dasa = d.dasas[i];
        nlohmann::json bhuktis = nlohmann::json::array();
        for (int b = dasa.first; b <= 9; ++b)
            bhuktis.push_back({{"lord", body_name(dasa.bhuktis[b].lord)},
                               {"end", dasa.bhuktis[b].end},
                               {"end_date", date_json(dasa.bhuktis[b].end_date)}});
        periods.push_back({{"lord", body_name(dasa.lord)},
                           {"start", dasa.start},
                           {"end", dasa.end},
                           {"end_date", date_json(dasa.bhuktis[9].end_date)},
                           {"bhuktis", bhuktis}});
    }
    return {{"birth_lord", body_name(d.birth_lord)},
            {"balance", d.balance},
            {"balance_ymd", nlohmann::json::array({d.years, d.months, d.days})},
            {"birth_year", d.birth_year},
            {"periods", periods}};
}

}  // namespace

nlohmann::json first_sheet_json(const Chart& c) {
    const StarPositions& s = c.stars;
    nlohmann::json retro = nlohmann::json::array();
    for (int k = 1; k <= s.retrograde_shown; ++k)
        retro.push_back(body_name(c.planets.retrograde_list[k]));
    return {{"bodies", bodies_json(c)},
            {"retrograde_shown", retro},
            {"thithi", s.tithi},
            {"paksha", s.paksha == 1 ? "SUKLA" : "KRISHNA"},
            {"yoga", s.yoga},
            {"houses", houses_json(c.houses)},
            {"square_charts", {{"rasi", square_chart_json(c.square_charts[kRasiChart])},
                               {"navamsa", square_chart_json(c.square_charts[kNavamsaChart])},
                               {"bhava", square_chart_json(c.square_charts[kBhavaChart])}}},
            {"dasas", dasas_json(c.dasas)}};
}

}  // namespace horo::json
