// write_second_sheet: the divisional charts, the ashtakavarga, the shadbala and the bhava
// bala of the second sheet.
#include "horo/json/person_json.h"

namespace horo::json {

namespace {

// Tables are read from 1 to N, while JSON arrays count from 0, so table entry 1 lands at array
// index 0 and entry 12 at index 11. N is deduced from the table's type, so the array's length
// follows the table. It writes a key first, so an object must be open.
template <class T, int N>
void write_list(JsonWriter& w, std::string_view key, const Table<T, N>& t) {
    w.key(key);
    w.begin_array();
    for (int i = 1; i <= N; ++i) w.value(t[i]);
    w.end_array();
}

// In the order of the division number k, which starts at 1: k = 5 reads index 4, "navamsa". A
// ninth name without a larger kDivisions does not compile, but a larger kDivisions without a name
// leaves an empty key.
constexpr std::string_view kDivisionNames[kDivisions] = {
    "rasi", "hora", "drekkana", "saptamsa", "navamsa", "dwadasamsa", "thrimsamsa", "dasamsa"};

void write_saptavarga(JsonWriter& w, const Saptavarga& s) {
    w.key("saptavarga");
    w.begin_object();
    w.key("divisions");
    w.begin_object();
    for (int b = 1; b <= kDivisionBodies; ++b) {
        w.key(body_name(b));
        w.begin_object();
        for (int k = 1; k <= kDivisions; ++k) {
            const Division& v = s.divisions[b][k];
            w.key(kDivisionNames[k - 1]);
            w.begin_object();
            // HORA and THRIMSAMSA give a lord, no sign.
            w.key("sign");
            // A sign of 0 becomes null and the key stays, so each division has the same two
            // fields.
            if (v.sign == 0)
                w.null();
            else
                w.value(v.sign);
            w.symbol_field("lord", body_name(v.lord));
            w.end_object();
        }
        w.end_object();
    }
    w.end_object();
    write_list(w, "strength", s.strength);
    w.end_object();
}

void write_ashtakavarga(JsonWriter& w, const Ashtakavarga& a) {
    w.key("ashtakavarga");
    w.begin_object();
    w.key("planets");
    w.begin_object();
    // Bodies 1 to 7 only, each keyed by its name rather than its number.
    for (int p = 1; p <= 7; ++p) {
        w.key(body_name(p));
        w.begin_object();
        write_list(w, "bindus", a.raw[p]);
        write_list(w, "reduced", a.reduced[p]);
        w.field("sign_pinda", a.sign_pinda[p]);
        w.field("planet_pinda", a.planet_pinda[p]);
        w.field("purified_pinda", a.purified_pinda[p]);
        w.end_object();
    }
    w.end_object();
    write_list(w, "sarva", a.sarva_raw);
    write_list(w, "sarva_reduced", a.sarva_reduced);
    w.end_object();
}

void write_shadbala(JsonWriter& w, const Shadbala& s) {
    w.key("shadbala");
    w.begin_object();
    // Only 1 is waxing; whatever other value the phase has comes out as WANING.
    w.symbol_field("moon_phase", s.moon_phase == 1 ? "WAXING" : "WANING");
    w.key("planets");
    w.begin_object();
    for (int p = 1; p <= 7; ++p) {
        const PlanetStrength& r = s.planets[p];
        w.key(body_name(p));
        w.begin_object();
        w.field("sthana", r.sthana);
        w.field("dik", r.dik);
        w.field("chesta", r.chesta);
        w.field("naisargika", r.naisargika);
        write_list(w, "kala", r.kala);
        write_list(w, "drishti", r.drishti);
        write_list(w, "shadbala", r.shadbala);
        write_list(w, "relative", r.relative);
        w.field("ishta", r.ishta);
        w.field("kashta", r.kashta);
        w.field("net", r.net);
        w.end_object();
    }
    w.end_object();
    w.key("bhava_bala");
    w.begin_array();
    // The houses carry no number of their own: a reader knows them by place alone, house 1 at
    // index 0, so the order must stay.
    for (int h = 1; h <= 12; ++h) {
        const HouseStrength& r = s.houses[h];
        w.begin_object();
        w.field("dik", r.dik);
        write_list(w, "adhipathi", r.adhipathi);
        w.field("drishti", r.drishti);
        write_list(w, "net", r.net);
        w.end_object();
    }
    w.end_array();
    w.end_object();
}

}  // namespace

// Writes a bare object with no key, so a caller inside an object writes the key first.
void write_second_sheet(JsonWriter& w, const Chart& c) {
    w.begin_object();
    write_saptavarga(w, c.saptavarga);
    write_ashtakavarga(w, c.ashtakavarga);
    write_shadbala(w, c.shadbala);
    w.end_object();
}

}  // namespace horo::json
