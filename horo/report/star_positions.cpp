// star_positions: the nakshatra line (the Moon's nakshatra and pada, the tithi and, in the
// 132-column layout, the yoga), the table of sidereal ("NIRAYANA") longitudes with each
// body's degrees, minutes, nakshatra, pada and ruler, and the retrograde line.
//
// The table shows bodies 1..10, or 1..14 with the outer bodies (second option digit);
// row r holds bodies r and r + n (n = 5 or 7).
//
// Notes
//   1. The retrograde line takes five names a record. A sixth to eighth name continues,
//      after a blank record, on a record made by the reversion of the line's format; that
//      record begins with the sixth name itself, which the printer prints whole (a first
//      character that is no carriage-control character advances one line and is printed).
#include <string_view>

#include "fmtio/fmtio.h"
#include "horo/chart/units.h"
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

// The name tables four names to a line.
// clang-format off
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
// clang-format on

// Fortnights: 1 bright (waxing), 2 dark (waning).
constexpr Table<Name8, 2> paksha_names{{name8("SUKLA"), name8("KRISHNA")}};

std::span<const TextCell> cells_of(const Name8& n) {
    return {n.cell, 2};
}

void nakshatra_line(const StarPositions& s, std::int32_t report_option) {
    const Name8& moon_star = star_names[s.star_of[2]];
    if (report_option == 0) {
        static const fmtio::Format nakshatra_80(
            "(1X,'NAKSHATRA     : ',2A4,I4,' PADA      THITHI   : (',     2A4,') ',2A4/' "
            "NIRAYANA LONGITUDES:   '/1X,19(1H-)/               2(' PLANET DEG:MIN  STAR   "
            "PADA  RULER   ')/)");
        fmtio::write_record(kPrinterUnit, nakshatra_80, cells_of(moon_star), s.pada_of[2],
                            cells_of(paksha_names[s.paksha]), cells_of(tithi_names[s.tithi]));
    } else {
        static const fmtio::Format nakshatra_132(
            "(' NAKSHATRA     : ',2A4,I4,' PADA',13X,'THITHI     : (',    2A4,') ',2A4,11X,"
            "'YOGA           : ',2A4//                        ' NIRAYANA LONGITUDES:   ',   "
            "                                   'PLANET  DEG  MIN   STAR       PADAM    "
            "RULER',13X,               'PLANET  DEG  MIN   STAR       PADAM    RULER'/1X,19("
            "1H-))");
        fmtio::write_record(kPrinterUnit, nakshatra_132, cells_of(moon_star), s.pada_of[2],
                            cells_of(paksha_names[s.paksha]), cells_of(tithi_names[s.tithi]),
                            cells_of(yoga_names[s.yoga]));
    }
}

}  // namespace

void star_positions(const Chart& chart) {
    const StarPositions& s = chart.stars;
    const Table<TextCell, 14>& names = kPlanetNames;
    const std::int32_t report_option = chart.birth.report_option;
    nakshatra_line(s, report_option);

    // Longitude table: row r shows bodies r and r + n.
    static const fmtio::Format row80("(2(1X,A4,I6,':',I2,2X,2A4,I3,4X,A4,3X))");
    static const fmtio::Format row132(
        "(24X,A4,I7,I5,2X,2A4,I7,7X,A4,                                    13X,A4,I7,I5,2X,"
        "2A4,I7,7X,A4)");
    const int n = chart.birth.show_outer == 0 ? 5 : 7;
    for (int r = 1; r <= n; ++r) {
        fmtio::ItemList items;
        for (const int k : {r, r + n}) {
            items.add(names[k]);
            items.add(s.deg_of[k]);
            items.add(s.min_of[k]);
            items.add(cells_of(star_names[s.star_of[k]]));
            items.add(s.pada_of[k]);
            items.add(names[s.star_lord[k]]);
        }
        fmtio::write_items(kPrinterUnit, report_option == 0 ? row80 : row132, items);
    }

    // Retrograde line (note 1).
    if (s.retrograde_shown >= 1) {
        static const fmtio::Format retrograde_line(
            "(/' PLANETS UNDER RETROGRESSION : ',5(A4,';')/)");
        fmtio::ItemList items;
        for (int j = 1; j <= s.retrograde_shown; ++j)
            items.add(names[chart.planets.retrograde_list[j]]);
        fmtio::write_items(kPrinterUnit, retrograde_line, items);
    }
}

}  // namespace horo
