// write_first_sheet: the values of the first sheet (the nakshatras and longitudes, the
// houses, the square charts, the dasas).
#include "horo/json/person_json.h"

namespace horo::json {

namespace {

// Writes one object under the key "bodies", with a member for each body named by body_name. The
// tables are indexed from 1 by body number, and the same number picks the name, so kBodies must
// not exceed the names body_name knows: its lookup throws beyond them.
void write_bodies(JsonWriter& w, const Chart& c) {
    const StarPositions& s = c.stars;
    w.key("bodies");
    w.begin_object();
    for (int i = 1; i <= kBodies; ++i) {
        w.key(body_name(i));
        w.begin_object();
        w.field("sidereal", c.planets.sidereal[i]);
        w.field("tropical", c.planets.tropical[i]);
        w.field("deg", s.deg_of[i]);
        w.field("min", s.min_of[i]);
        w.field("sign", s.sign[i]);
        w.symbol_field("sign_name", sign_name(s.sign[i]));
        w.field("sign_degrees", s.sign_degrees[i]);
        w.field("nakshatra", s.star_of[i]);
        w.symbol_field("nakshatra_name", nakshatra_name(s.star_of[i]));
        w.field("pada", s.pada_of[i]);
        // star_lord holds a body number, so the ruler is spelled like the keys of this object and
        // can be looked up among them.
        w.symbol_field("ruler", body_name(s.star_lord[i]));
        w.field("navamsa", s.navamsa[i]);
        w.field("retrograde", s.retrograde[i]);
        w.field("house", c.houses.house_of[i]);
        w.field("bhava_sign", c.houses.bhava_sign[i]);
        w.field("residential_strength", c.houses.residential_strength[i]);
        // Declinations are computed for the Sun, the Moon and Mars..Saturn only.
        w.key("declination");
        // The key is already written at this point, so a value must follow in both branches.
        // Bodies from 8 on get null, which keeps the members the same for all bodies.
        if (i <= 7)
            w.value(c.planets.declinations[i]);
        else
            w.null();
        w.end_object();
    }
    w.end_object();
}

// Leaves out the seconds of the DegMin, giving [whole, minutes]. write_deg_min writes all three
// parts, so the two are not interchangeable for a reader of the JSON.
void write_whole_and_minutes(JsonWriter& w, std::string_view key, const DegMin& dm) {
    w.key(key);
    w.begin_array();
    w.value(dm.whole);
    w.value(dm.minutes);
    w.end_array();
}

// The outer "houses" object holds the midheaven and an inner array also called "houses".
void write_houses(JsonWriter& w, const Houses& h) {
    w.key("houses");
    w.begin_object();
    w.field("midheaven", h.midheaven);
    w.key("houses");
    w.begin_array();
    for (int i = 1; i <= 12; ++i) {
        w.begin_object();
        // The number is written out because JSON arrays count from 0: house 1 is element 0.
        w.field("house", i);
        w.field("middle", h.middles_circle[i]);
        w.field("start", h.starts_circle[i]);
        write_whole_and_minutes(w, "middle_dm", h.middles_dm[i]);
        write_whole_and_minutes(w, "start_dm", h.starts_dm[i]);
        w.end_object();
    }
    w.end_array();
    w.end_object();
}

// All twelve signs appear, in order, and a sign without bodies gets an empty array.
void write_square_chart(JsonWriter& w, std::string_view key, const SquareChart& sq) {
    w.key(key);
    w.begin_object();
    for (int s = 1; s <= 12; ++s) {
        w.key(sign_name(s));
        w.begin_array();
        // count[s] tells how much of row s is in use, from index 1. With a count of 2, entries 1
        // and 2 are written and the rest of the row is ignored.
        for (int k = 1; k <= sq.count[s]; ++k) w.symbol(body_name(sq.bodies[s][k]));
        w.end_array();
    }
    w.end_object();
}

void write_date(JsonWriter& w, std::string_view key, const DasaDate& d) {
    w.key(key);
    w.begin_object();
    // The IsoDate is a temporary that lives until the end of this statement. symbol copies the
    // characters before that, so passing a view of it is enough.
    w.symbol_field("date", iso_date(d.year, d.month, d.day).view());
    w.field("year", d.year);
    w.field("sheet_year", d.sheet_year);
    w.end_object();
}

// Writes a bare object without a key, as an element of the "periods" array that write_dasas opens.
void write_dasa(JsonWriter& w, const Dasa& dasa) {
    w.begin_object();
    w.symbol_field("lord", body_name(dasa.lord));
    w.field("start", dasa.start);
    w.field("end", dasa.end);
    // The dasa ends when its ninth bhukti ends, so the date is taken from there, whatever first
    // is.
    write_date(w, "end_date", dasa.bhuktis[9].end_date);
    w.key("bhuktis");
    w.begin_array();
    // Bhuktis before first are left out. With first at 4 the array holds six entries, 4 to 9.
    for (int b = dasa.first; b <= 9; ++b) {
        const Bhukti& bhukti = dasa.bhuktis[b];
        w.begin_object();
        w.symbol_field("lord", body_name(bhukti.lord));
        w.field("end", bhukti.end);
        write_date(w, "end_date", bhukti.end_date);
        w.end_object();
    }
    w.end_array();
    w.end_object();
}

void write_dasas(JsonWriter& w, const Dasas& d) {
    w.key("dasas");
    w.begin_object();
    w.symbol_field("birth_lord", body_name(d.birth_lord));
    // The balance is given twice: as one number, and below as an array of years, months and days.
    w.field("balance", d.balance);
    w.key("balance_ymd");
    w.begin_array();
    w.value(d.years);
    w.value(d.months);
    w.value(d.days);
    w.end_array();
    w.field("birth_year", d.birth_year);
    w.key("periods");
    w.begin_array();
    for (int i = 1; i <= 8; ++i) write_dasa(w, d.dasas[i]);
    w.end_array();
    w.end_object();
}

}  // namespace

// Adds members to an object the caller has already opened and will close, as write_person does.
// The order of the calls is the order of the keys in the text.
void write_first_sheet(JsonWriter& w, const Chart& c) {
    const StarPositions& s = c.stars;
    write_bodies(w, c);
    w.key("retrograde_shown");
    w.begin_array();
    // retrograde_list is filled from index 1 and holds body numbers. Only its first
    // retrograde_shown entries are written, apart from the retrograde flag that write_bodies gives
    // for each body.
    for (int k = 1; k <= s.retrograde_shown; ++k)
        w.symbol(body_name(c.planets.retrograde_list[k]));
    w.end_array();
    w.field("thithi", s.tithi);
    // Any value of paksha other than 1 is written as KRISHNA.
    w.symbol_field("paksha", s.paksha == 1 ? "SUKLA" : "KRISHNA");
    w.field("yoga", s.yoga);
    write_houses(w, c.houses);
    w.key("square_charts");
    w.begin_object();
    write_square_chart(w, "rasi", c.square_charts[kRasiChart]);
    write_square_chart(w, "navamsa", c.square_charts[kNavamsaChart]);
    write_square_chart(w, "bhava", c.square_charts[kBhavaChart]);
    w.end_object();
    write_dasas(w, c.dasas);
}

}  // namespace horo::json
