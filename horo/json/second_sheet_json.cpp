// second_sheet_json: the divisional charts, the ashtakavarga, the shadbala and the bhava
// bala of the second sheet.
#include "horo/json/person_json.h"

namespace horo::json {

namespace {

template <class T, int N>
nlohmann::json list(const Table<T, N>& t) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 1; i <= N; ++i) a.push_back(t[i]);
    return a;
}

constexpr const char* kDivisionNames[kDivisions] = {
    "rasi", "hora", "drekkana", "saptamsa", "navamsa", "dwadasamsa", "thrimsamsa", "dasamsa"};

nlohmann::json saptavarga_json(const Saptavarga& s) {
    nlohmann::json bodies = nlohmann::json::object();
    for (int b = 1; b <= kDivisionBodies; ++b) {
        nlohmann::json d = nlohmann::json::object();
        for (int k = 1; k <= kDivisions; ++k) {
            const Division& v = s.divisions[b][k];
            d[kDivisionNames[k - 1]] = {
                {"sign", v.sign == 0 ? nlohmann::json() : nlohmann::json(v.sign)},
                {"lord", body_name(v.lord)}};
        }
        bodies[body_name(b)] = d;
    }
    return {{"divisions", bodies}, {"strength", list(s.strength)}};
}

nlohmann::json ashtakavarga_json(const Ashtakavarga& a) {
    nlohmann::json planets = nlohmann::json::object();
    for (int p = 1; p <= 7; ++p)
        planets[body_name(p)] = {{"bindus", list(a.raw[p])},
                                 {"reduced", list(a.reduced[p])},
                                 {"sign_pinda", a.sign_pinda[p]},
                                 {"planet_pinda", a.planet_pinda[p]},
                                 {"purified_pinda", a.purified_pinda[p]}};
    return {{"planets", planets},
            {"sarva", list(a.sarva_raw)},
            {"sarva_reduced", list(a.sarva_reduced)}};
}

nlohmann::json shadbala_json(const Shadbala& s) {
    nlohmann::json planets = nlohmann::json::object();
    for (int p = 1; p <= 7; ++p) {
        const PlanetStrength& r = s.planets[p];
        planets[body_name(p)] = {{"sthana", r.sthana}, {"dik", r.dik}, {"chesta", r.chesta},
                                 {"naisargika", r.naisargika}, {"kala", list(r.kala)},
                                 {"drishti", list(r.drishti)}, {"shadbala", list(r.shadbala)},
                                 {"relative", list(r.relative)}, {"ishta", r.ishta},
                                 {"kashta", r.kashta}, {"net", r.net}};
    }
    nlohmann::json houses = nlohmann::json::array();
    for (int h = 1; h <= 12; ++h) {
        const HouseStrength& r = s.houses[h];
        houses.push_back({{"dik", r.dik}, {"adhipathi", list(r.adhipathi)},
                          {"drishti", r.drishti}, {"net", list(r.net)}});
    }
    return {{"moon_phase", s.moon_phase == 1 ? "WAXING" : "WANING"},
            {"planets", planets},
            {"bhava_bala", houses}};
}

}  // namespace

nlohmann::json second_sheet_json(const Chart& c) {
    return {{"saptavarga", saptavarga_json(c.saptavarga)},
            {"ashtakavarga", ashtakavarga_json(c.ashtakavarga)},
            {"shadbala", shadbala_json(c.shadbala)}};
}

}  // namespace horo::json
