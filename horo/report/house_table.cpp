// house_table: the twelve houses (bhavas) by trisection of the quadrants between the
// ascendant and the lower meridian, the house of each body, the house signs of the BHAVA
// chart and each body's residential strength; prints the house table in the 132-column
// layout.
//
//   planet_names   the 14 body names
//   longitudes     sidereal longitudes, degrees; body 10 is the ascendant
//   midheaven      sidereal tenth-house cusp, degrees; raised by 360 in place when the
//                  ascendant is greater, so that the lower meridian follows the ascendant
//   chart_signs    row 1 read (the ascendant's sign); row 3 written, 1..12
//   bhava_middles  middles of houses 1..12, degrees; house 1's middle is the ascendant.
//                  Left unreduced (possibly above 360) in the 80-column layout, reduced to
//                  0..360 when printed in the 132-column layout
//   report_option  0: nothing printed; 1 or more: house table and strengths
//   show_outer     0: strengths of bodies 1..9 printed; 1 or more: all fourteen
//
// Middles: M1 = ascendant, M4 = midheaven - 180, M2 and M3 trisect M1..M4, M5 and M6 step
// on by 60 - (M4 - M1) / 3, and M7..M12 are M1..M6 + 180. Starts are the points halfway
// between successive middles. A body belongs to the house it lies strictly after the
// start of: S(h) < x <= S(h + 1). Residential strength rises linearly from 0 at the
// start to 1 at the middle and falls to 0 at the next start.
//
// Notes
//   1. A body whose adjusted longitude equals S(1) exactly lies on the junction of houses
//      12 and 1; like every other body on a junction it belongs to the house before it,
//      house 12, with strength 0.
//   2. All fourteen bodies are always computed; show_outer only chooses what is printed.
#include "horo/report/house_table.h"

#include "fmtio/fmtio.h"
#include "horo/core/angles.h"
#include "horo/report/report.h"

namespace horo {

namespace {

HouseTables tables;

}  // namespace

const HouseTables& house_tables() { return tables; }

void house_table(const Names& planet_names, const Table<float, 14>& longitudes, float& midheaven,
                 ChartSigns& chart_signs, Table<float, 12>& bhava_middles,
                 std::int32_t report_option, std::int32_t show_outer) {
    Table<float, 12>& m = bhava_middles;
    Table<float, 13>& s = tables.bhava_starts;

    // Middles by trisection of the quadrants.
    const float ascendant = longitudes[10];
    if (ascendant > midheaven) midheaven = static_cast<float>(double{midheaven} + 360.0);
    m[1] = ascendant;
    m[4] = static_cast<float>(double{midheaven} - 180.0);
    const float d = static_cast<float>((double{m[4]} - m[1]) / 3.0);
    m[2] = static_cast<float>(double{m[1]} + d);
    m[3] = static_cast<float>(double{m[2]} + d);
    const float e = static_cast<float>(60.0 - d);
    m[5] = static_cast<float>(double{m[4]} + e);
    m[6] = static_cast<float>(double{m[5]} + e);
    for (int i = 1; i <= 6; ++i) m[i + 6] = static_cast<float>(double{m[i]} + 180.0);

    // Starts, halfway between middles.
    for (int i = 2; i <= 12; ++i) s[i] = static_cast<float>((double{m[i]} + m[i - 1]) * 0.5);
    s[1] = static_cast<float>((double{m[1]} + m[12]) * 0.5 - 180.0);
    s[13] = static_cast<float>(double{s[1]} + 360.0);

    for (int i = 1; i <= kBodies; ++i) {
        float x = longitudes[i];
        if (x < s[1]) x = static_cast<float>(double{x} + 360.0);
        if (x > s[13]) x = static_cast<float>(double{x} - 360.0);
        int h = 0;
        for (int j = 1; j <= 12; ++j) {
            if (s[j] < x && x <= s[j + 1]) {
                h = j;
                break;
            }
        }
        if (h == 0) {  // note 1: on S(1), the end of house 12
            h = 12;
            x = s[13];
        }
        tables.house_of[i] = h;

        std::int32_t sign = chart_signs[1][10] + h - 1;
        if (sign > 12) sign -= 12;
        chart_signs[3][i] = sign;

        float strength;
        if (x > m[h])
            strength = static_cast<float>((double{s[h + 1]} - x) / (double{s[h + 1]} - m[h]));
        else
            strength = static_cast<float>((double{x} - s[h]) / (double{m[h]} - s[h]));
        tables.residential_strength[i] = strength;
    }

    if (report_option < 1) return;

    // Middles and starts, reduced to the circle in place, as degrees and minutes.
    fmtio::ItemList middle_items;
    Table<std::int32_t, 12> house_numbers;
    Table<DegMin, 12> middle_dm;
    for (int i = 1; i <= 12; ++i) {
        house_numbers[i] = i;
        middle_items.add(house_numbers[i]);
    }
    for (int i = 1; i <= 12; ++i) {
        m[i] = norm360(m[i]);
        middle_dm[i] = to_deg_min(m[i]);
        middle_items.add(middle_dm[i].whole);
        middle_items.add(middle_dm[i].minutes);
    }
    static const fmtio::Format middles_format(
        "(/' BHAVA(DEG:MIN)',6X,12I8/1X,14('-')/16X,'MIDDLE ',12(I5,  ':',I2))");
    fmtio::write_items(kPrinterUnit, middles_format, middle_items);

    fmtio::ItemList start_items;
    Table<DegMin, 12> start_dm;
    for (int i = 1; i <= 12; ++i) {
        s[i] = norm360(s[i]);
        start_dm[i] = to_deg_min(s[i]);
        start_items.add(start_dm[i].whole);
        start_items.add(start_dm[i].minutes);
    }
    static const fmtio::Format starts_format("(16X,'START  ',12(I5,':',I2)/)");
    fmtio::write_items(kPrinterUnit, starts_format, start_items);

    // Residential strengths: the nine grahas, or all fourteen bodies with the outer ones.
    const int shown = show_outer >= 1 ? 14 : 9;
    fmtio::ItemList strength_items;
    for (int i = 1; i <= shown; ++i) strength_items.add(planet_names[i]);
    for (int i = 1; i <= shown; ++i) strength_items.add(tables.residential_strength[i]);
    static const fmtio::Format all_format(
        "(/' RESIDENTIAL',14(4X,A4)/' STRENGTH   ',14F8.3/)");
    static const fmtio::Format nine_format(
        "(/' RESIDENTIAL', 9(4X,A4)/' STRENGTH   ', 9F8.3/)");
    fmtio::write_items(kPrinterUnit, shown == 14 ? all_format : nine_format, strength_items);
}

}  // namespace horo
