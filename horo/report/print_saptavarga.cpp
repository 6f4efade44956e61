// print_saptavarga: opens the second sheet (its own paper-alignment prompt and header) and
// prints the divisional charts of the ten bodies Sun to ascendant: RASI, HORA, DREKKANA,
// SAPTAMSA, NAVAMSA, DWADASAMSA, THRIMSAMSA and DASAMSA. Scores the dignity of the seven
// planets in the first seven divisions into saptavarga_strength for the strengths page.
//
//   planet_names         the 14 body names
//   longitudes           sidereal longitudes, degrees, 0 <= L < 360
//   chart_signs          rows 1 (sign) and 2 (navamsa sign), 1..12
//   native_name          the 24-character name, six cells
//   saptavarga_strength  out: planets 1..7, rupas; cleared here and accumulated
//
// Divisions, with x = L / 30, s the sign and d the degrees into the sign:
//   HORA        halves of a sign: the Sun's for the first half of an odd sign and the
//               second half of an even one, the Moon's otherwise
//   DREKKANA    thirds: the sign itself, the fifth and the ninth from it
//   SAPTAMSA    sevenths, counted on from Mesha through the zodiac
//   NAVAMSA     ninths (the sign of chart_signs row 2)
//   DWADASAMSA  twelfths, counted from the sign itself
//   THRIMSAMSA  five unequal parts of each sign with a planet lord, the even sign's in
//               the reverse order of the odd sign's
//   DASAMSA     tenths, from the sign itself in an odd sign, from the ninth in an even one
//
// Dignity: the lord of each division is compared with the planet by the natural relation
// (friend, neutral, enemy) and the temporary one (friend when the lord stands in the
// 2nd to 4th sign from the planet, counted both ways), giving one of six compound
// relations from great enemy to own, worth 1 to 16 thirty-seconds of a rupa. In the RASI
// the moolatrikona sign is worth 0.75 instead.
//
// Notes
//   1. The temporary distance is |sign of lord - sign of planet| + 1 folded above 7 to
//      14 - t, as the program has always counted it.
//   2. DASAMSA is shown but not scored; RAHU, KETU and LAGN are shown and not scored.
//   3. A THRIMSAMSA value on a limit belongs to the next part (5.0 degrees of Mesha is
//      SANI's part).
#include <cstdint>
#include <cstdlib>

#include "fmtio/fmtio.h"
#include "horo/core/angles.h"
#include "horo/report/report.h"

namespace horo {

namespace {

// Signs 1..12, two cells each (8 characters).
constexpr auto sign_names = fmtio::cells<24>(
    "MESHA   RISHABA MITHUNA KATAKA  SIMHA   KANYA   THULA   VRICHIKADHANUS  MAKARA  "
    "KUMBHA  MEENA   ");

// Lord of each sign 1..12, a body index: KUJA SUKR BUDH CHAN SURY BUDH SUKR KUJA GURU
// SANI SANI GURU.
constexpr Table<std::int32_t, 12> sign_lord{{3, 6, 4, 2, 1, 4, 6, 3, 5, 7, 7, 5}};

// Lord of the HORA by mod_one_based(2x + 1, 4): SURY, CHAN, CHAN, SURY.
constexpr Table<std::int32_t, 4> hora_lord{{1, 2, 2, 1}};

// THRIMSAMSA parts over a double sign of 60 degrees (an odd sign then an even one): upper
// limits in degrees and the lord of each part.
constexpr Table<float, 10> trimsamsa_limits{{5, 10, 18, 25, 30, 35, 42, 50, 55, 60}};
constexpr Table<std::int32_t, 10> trimsamsa_lord{{3, 7, 5, 4, 6, 6, 4, 5, 7, 3}};

// Natural relation of planet (row) to lord (column), Sun..Saturn: 1 friend, 0 neutral,
// -1 enemy, 4 the planet itself.
constexpr Table<Table<std::int32_t, 7>, 7> natural_relation{{
    {{4, 1, 1, 0, 1, -1, -1}},   // SURY
    {{1, 4, 0, 1, 0, 0, 0}},     // CHAN
    {{1, 1, 4, -1, 1, 0, 0}},    // KUJA
    {{1, -1, 0, 4, 0, 1, 0}},    // BUDH
    {{1, 1, 1, -1, 4, -1, 0}},   // GURU
    {{-1, -1, 0, 1, 0, 4, 1}},   // SUKR
    {{-1, -1, -1, 1, 0, 1, 4}},  // SANI
}};

// Points by compound relation 1..6 (great enemy, enemy, neutral, friend, great friend,
// own), in thirty-seconds of a rupa.
constexpr Table<std::int32_t, 6> dignity_points{{1, 2, 4, 8, 12, 16}};

// Moolatrikona sign of each planet 1..7.
constexpr Table<std::int32_t, 7> moolatrikona_sign{{5, 2, 1, 6, 9, 7, 11}};

// Divisions in print order.
enum Division { kRasi = 1, kHora, kDrekkana, kSaptamsa, kNavamsa, kDwadasamsa, kThrimsamsa,
                kDasamsa };
constexpr int kDivisions = 8;
constexpr int kScoredDivisions = 7;
constexpr int kScoredPlanets = 7;
constexpr int kShownBodies = 10;

}  // namespace

void print_saptavarga(const Names& planet_names, const Table<float, 14>& longitudes,
                      const ChartSigns& chart_signs, const Table<TextCell, 6>& native_name,
                      Table<float, 7>& saptavarga_strength) {
    static const fmtio::Format align_prompt(
        "(' ALIGN THE TOP OF THE PAGE WITH THE PRINT HEAD &',             ' PRESS ANY KEY')");
    static const fmtio::Format any_key("(A1)");
    static const fmtio::Format header(
        "(56X,'HOROSCOPE OF  ',6A4//' SAPTHAVARGA :',8X,'RASI',      8X,'HORA        "
        "DREKKANA    SAPTAMSA    NAVAMSA     ',            'DWADASAMSA  THRIMSAMSA  "
        "DASAMSA'/1X,13('-'),8X,91('-')/)");
    static const fmtio::Format body_line("(11X,A4,8X,8(2A4,4X))");

    saptavarga_strength.fill(0.0f);

    fmtio::write_record(kScreenUnit, align_prompt);
    fmtio::read_record(kKeyboardUnit, any_key);
    fmtio::write_record(kPrinterUnit, header, native_name.all());

    const TextCell blank{};
    for (int body = 1; body <= kShownBodies; ++body) {
        const float L = longitudes[body];
        const float x = static_cast<float>(L / 30.0);
        const std::int32_t s = chart_signs[1][body];
        const float d = static_cast<float>(L - 30.0 * (s - 1));
        const bool even_sign = s % 2 == 0;

        Table<TextCell, 2 * kDivisions> division_cells;
        for (int k = 1; k <= kDivisions; ++k) {
            std::int32_t sign = 0;  // a sign result, or 0 when the division gives a lord
            std::int32_t lord = 0;
            switch (k) {
                case kRasi:
                    sign = s;
                    break;
                case kHora:
                    lord = hora_lord[mod_one_based(static_cast<float>(2.0 * x + 1.0), 4)];
                    break;
                case kDrekkana:
                    sign = mod_one_based(static_cast<float>(s + 4.0 * whole(d / 10.0)), 12);
                    break;
                case kSaptamsa:
                    sign = mod_one_based(static_cast<float>(7.0 * x + 1.0), 12);
                    break;
                case kNavamsa:
                    sign = chart_signs[2][body];
                    break;
                case kDwadasamsa:
                    sign = mod_one_based(static_cast<float>(12.0 * x + s), 12);
                    break;
                case kThrimsamsa: {
                    const float y = static_cast<float>(L - 60.0 * whole(L / 60.0));
                    int j = 1;
                    while (j < trimsamsa_limits.size() && !(y < trimsamsa_limits[j])) ++j;
                    lord = trimsamsa_lord[j];
                    break;
                }
                case kDasamsa: {
                    std::int32_t n = whole_i32(s + d / 3.0);
                    if (even_sign) n += 8;
                    sign = n % 12;
                    if (sign <= 0) sign += 12;
                    break;
                }
            }
            if (sign != 0) {
                division_cells[2 * k - 1] = sign_names.c[2 * (sign - 1)];
                division_cells[2 * k] = sign_names.c[2 * (sign - 1) + 1];
                lord = sign_lord[sign];
            } else {
                division_cells[2 * k - 1] = planet_names[lord];
                division_cells[2 * k] = blank;
            }

            if (body <= kScoredPlanets && k <= kScoredDivisions) {
                std::int32_t t = std::abs(chart_signs[1][lord] - s) + 1;
                if (t > 7) t = 14 - t;
                const std::int32_t temporary = (t >= 2 && t <= 4) ? 1 : -1;
                const std::int32_t compound = natural_relation[body][lord] + temporary + 3;
                float score = static_cast<float>(dignity_points[compound] / 32.0);
                if (k == kRasi && s == moolatrikona_sign[body]) score = 0.75f;
                saptavarga_strength[body] =
                    static_cast<float>(static_cast<double>(saptavarga_strength[body]) + score);
            }
        }
        fmtio::write_record(kPrinterUnit, body_line, planet_names[body], division_cells.all());
    }
}

}  // namespace horo
