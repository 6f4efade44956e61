// star_positions: nakshatra, quarter (pada), star lord, sign and navamsa sign of the
// fourteen bodies; the Moon's lunar day (tithi) with its fortnight (paksha) and the yoga;
// prints the nakshatra line, the table of sidereal longitudes and the retrograde line.
//
//   planet_names     the 14 body names
//   longitudes       sidereal longitudes, degrees, 0 <= L < 360
//   retrograde_list  body indices of retrograde bodies in the order found, first 0 ends it
//   chart_signs      rows 1 (sign) and 2 (navamsa sign) written here, 1..12
//   report_option    0: 80-column layout; 1 or more: 132-column layout (with the yoga)
//   show_outer       0: bodies 1..10 in the table; 1 or more: bodies 1..14
//
// A nakshatra is 13 deg 20 min (27 to the circle), a quarter 3 deg 20 min (108), and the
// navamsa of a quarter is counted from Mesha, 12 to a cycle. A tithi is 12 degrees of
// elongation of the Moon from the Sun; a yoga is 13 deg 20 min of the sum of their
// longitudes.
//
// Notes
//   1. Star and quarter are evaluated in double from the stored float longitude. The two
//      roundings (L / 10 * 3 and 3 * L / 40) could in principle disagree on a quarter
//      boundary, giving a quarter 0 or 5 within the star; the quarter is then brought into
//      1..4 within the star that star_of gives, and the navamsa follows that quarter.
//   2. A sum of Sun and Moon within about 0.0001 degree below 360 gives a yoga of 28 with
//      the program's constant 13.33333; it is the last yoga, 27.
//   3. Tithi 15 of the dark fortnight is the new moon, AMAVASYA, kept as tithi 16; tithi
//      15 of the bright fortnight is the full moon, PURNIMA.
//   4. The retrograde line takes five names a record. A sixth to eighth name continues,
//      after a blank record, on a record made by the reversion of the line's format; that
//      record begins with the sixth name itself, which the printer prints whole (a first
//      character that is no carriage-control character advances one line and is printed).
//   5. All fourteen bodies are always computed; show_outer only chooses what is printed.
//   6. The planetary stage delivers 0 <= L < 360; a longitude outside it (not produced by
//      the program) is reduced first, and a non-number taken as 0, so that no table is
//      indexed outside its range.
#include "horo/report/star_positions.h"

#include <string_view>

#include "fmtio/fmtio.h"
#include "horo/core/angles.h"
#include "horo/report/report.h"

namespace horo {

namespace {

// An 8-character name held in two text cells, printed with 2A4.
struct Name8 {
    TextCell cell[2];
};
constexpr Name8 name8(std::string_view s) {
    return {{TextCell::of(s), TextCell::of(s.size() > 4 ? s.substr(4) : std::string_view{})}};
}

// Nakshatras, 1..27 from Aswini at 0 degrees.
constexpr Table<Name8, 27> star_names{{
    name8("ASWINI"),   name8("BHARANI"),  name8("KRITHIKA"), name8("ROHINI"),
    name8("MRIGSIRA"), name8("ARUDRA"),   name8("PUNARVAS"), name8("PUSHYAMI"),
    name8("ASLESHA"),  name8("MAKHA"),    name8("PUBBA"),    name8("UTTARA"),
    name8("HASTHA"),   name8("CHITRA"),   name8("SWATHI"),   name8("VISAKHA"),
    name8("ANURADHA"), name8("JYESHTA"),  name8("MOOLA"),    name8("PURVSADA"),
    name8("UTRASADA"), name8("SHRAVANA"), name8("DHANISTA"), name8("SATABISA"),
    name8("PURVBDRA"), name8("UTRABDRA"), name8("REVATHI"),
}};

// Lunar days of a fortnight, 1..15, and 16 for the new moon.
constexpr Table<Name8, 16> tithi_names{{
    name8("PADYAMI"),  name8("DWITIYA"), name8("THRITIYA"), name8("CHATURTI"),
    name8("PANCHAMI"), name8("SASHTI"),  name8("SAPTHAMI"), name8("ASHTAMI"),
    name8("NAVAMI"),   name8("DASAMI"),  name8("EKADASI"),  name8("DWADASI"),
    name8("TRYODASI"), name8("CHTRDASI"), name8("PURNIMA"), name8("AMAVASYA"),
}};

// Yogas, 1..27.
constexpr Table<Name8, 27> yoga_names{{
    name8("VISKAMBA"), name8("PRITI"),    name8("AYUSHMAN"), name8("SAUBAGYA"),
    name8("SHOBANA"),  name8("ATIGANDA"), name8("SUKARMAN"), name8("DHRITI"),
    name8("SOOLA"),    name8("GANDA"),    name8("VRIDDHI"),  name8("DHRUVA"),
    name8("VYAGATHA"), name8("HARSHANA"), name8("VAJRA"),    name8("SIDDHI"),
    name8("VYATIPTA"), name8("VARIYAN"),  name8("PARIGHA"),  name8("SIVA"),
    name8("SIDDHA"),   name8("SADHYA"),   name8("SUBHA"),    name8("SUKLA"),
    name8("BRAHMA"),   name8("INDRA"),    name8("VAIDRITI"),
}};

// Fortnights: 1 bright (waxing), 2 dark (waning).
constexpr Table<Name8, 2> paksha_names{{name8("SUKLA"), name8("KRISHNA")}};

// Lord (body index) of nakshatras 1..9, repeating every nine: Ketu, Venus, Sun, Moon,
// Mars, Rahu, Jupiter, Saturn, Mercury.
constexpr Table<std::int32_t, 9> star_lords{{9, 6, 1, 2, 3, 8, 5, 7, 4}};

// The yoga's span as the program has always held it, a 32-bit real.
constexpr float kYogaSpanDeg = 13.33333f;

StarTables tables;

std::span<const TextCell> cells_of(const Name8& n) { return {n.cell, 2}; }

// The longitude as the tables need it, 0 <= L < 360 (note 6).
float in_circle(float lon) {
    if (!(lon >= 0.0f && lon < 360.0f)) lon = norm360(lon);
    if (!(lon >= 0.0f && lon < 360.0f)) lon = 0.0f;
    return lon;
}

}  // namespace

const StarTables& star_tables() { return tables; }

void star_positions(const Names& planet_names, const Table<float, 14>& longitudes,
                    const Table<std::int32_t, 8>& retrograde_list, ChartSigns& chart_signs,
                    std::int32_t report_option, std::int32_t show_outer) {
    for (int i = 1; i <= kBodies; ++i) {
        const float stored = in_circle(longitudes[i]);
        const double lon = stored;
        const DegMin dm = to_deg_min(stored);
        tables.deg_of[i] = dm.whole;
        tables.min_of[i] = dm.minutes;

        // Absolute quarter 1..108 and nakshatra 1..27.
        std::int32_t quarter = whole_i32(lon / 10.0 * 3.0 + 1.0);
        const std::int32_t star = whole_i32(3.0 * lon / 40.0 + 1.0);
        std::int32_t pada = quarter - 4 * (star - 1);
        if (pada < 1) pada = 1;  // note 1: the quarter belongs to the star star_of gives
        if (pada > 4) pada = 4;
        quarter = 4 * (star - 1) + pada;

        tables.star_of[i] = star;
        tables.pada_of[i] = pada;
        tables.star_lord[i] = star_lords[star - 9 * ((star - 1) / 9)];
        chart_signs[1][i] = dm.whole / 30 + 1;
        chart_signs[2][i] = quarter - 12 * ((quarter - 1) / 12);
    }

    // Tithi and fortnight from the Moon's elongation, yoga from the sum.
    const float sun = in_circle(longitudes[1]);
    const float moon = in_circle(longitudes[2]);
    const float elongation = norm360(static_cast<float>(double{moon} - sun));
    std::int32_t tithi = whole_i32(double{elongation} / 12.0 + 1.0);
    std::int32_t paksha = 1;
    if (tithi > 15) {
        paksha = 2;
        tithi -= 15;
    }
    if (tithi == 15 && paksha == 2) tithi = 16;
    const float sum = norm360(static_cast<float>(double{sun} + moon));
    std::int32_t yoga = whole_i32(double{sum} / kYogaSpanDeg + 1.0);
    if (yoga > 27) yoga = 27;  // note 2
    tables.tithi = tithi;
    tables.paksha = paksha;
    tables.yoga = yoga;

    // Nakshatra line with the column headings of the longitude table.
    const Name8& moon_star = star_names[tables.star_of[2]];
    if (report_option == 0) {
        static const fmtio::Format f(
            "(1X,'NAKSHATRA     : ',2A4,I4,' PADA      THITHI   : (',     2A4,') ',2A4/' "
            "NIRAYANA LONGITUDES:   '/1X,19(1H-)/               2(' PLANET DEG:MIN  STAR   "
            "PADA  RULER   ')/)");
        fmtio::write_record(kPrinterUnit, f, cells_of(moon_star), tables.pada_of[2],
                            cells_of(paksha_names[paksha]), cells_of(tithi_names[tithi]));
    } else {
        static const fmtio::Format f(
            "(' NAKSHATRA     : ',2A4,I4,' PADA',13X,'THITHI     : (',    2A4,') ',2A4,11X,"
            "'YOGA           : ',2A4//                        ' NIRAYANA LONGITUDES:   ',   "
            "                                   'PLANET  DEG  MIN   STAR       PADAM    "
            "RULER',13X,               'PLANET  DEG  MIN   STAR       PADAM    RULER'/1X,19("
            "1H-))");
        fmtio::write_record(kPrinterUnit, f, cells_of(moon_star), tables.pada_of[2],
                            cells_of(paksha_names[paksha]), cells_of(tithi_names[tithi]),
                            cells_of(yoga_names[yoga]));
    }

    // Longitude table: row r shows bodies r and r + n.
    static const fmtio::Format row80("(2(1X,A4,I6,':',I2,2X,2A4,I3,4X,A4,3X))");
    static const fmtio::Format row132(
        "(24X,A4,I7,I5,2X,2A4,I7,7X,A4,                                    13X,A4,I7,I5,2X,"
        "2A4,I7,7X,A4)");
    const int n = show_outer == 0 ? 5 : 7;
    for (int r = 1; r <= n; ++r) {
        fmtio::ItemList items;
        for (const int k : {r, r + n}) {
            items.add(planet_names[k]);
            items.add(tables.deg_of[k]);
            items.add(tables.min_of[k]);
            items.add(cells_of(star_names[tables.star_of[k]]));
            items.add(tables.pada_of[k]);
            items.add(planet_names[tables.star_lord[k]]);
        }
        fmtio::write_items(kPrinterUnit, report_option == 0 ? row80 : row132, items);
    }

    // Retrograde line: Uranus, Neptune and Pluto only with the outer bodies shown.
    int count = 0;
    while (count < 8) {
        const std::int32_t body = retrograde_list[count + 1];
        if (body < 1 || body > kBodies) break;  // 0 ends the list
        if (show_outer == 0 && body > 10) break;
        ++count;
    }
    if (count >= 1) {
        static const fmtio::Format f("(/' PLANETS UNDER RETROGRESSION : ',5(A4,';')/)");
        fmtio::ItemList names;  // note 4
        for (int j = 1; j <= count; ++j) names.add(planet_names[retrograde_list[j]]);
        fmtio::write_items(kPrinterUnit, f, names);
    }
}

}  // namespace horo
