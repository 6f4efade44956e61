// dasas_of: the Vimsottari periods. The lord of the dasa running at birth and the time left
// of it, then eight dasas from the birth dasa, each with the ends of its nine bhuktis.
//
//   moon        the Moon's sidereal longitude, degrees, 0 <= L < 360 (see in_circle)
//   birth_date  day, month (1..12), year (four digits)
//   returns     Dasas
//
// The 120-year cycle runs through the nine lords in the order of the nakshatras' lords
// (dasa_order); the birth dasa is that of the Moon's nakshatra, with the part of its
// length that the Moon has still to run through the nakshatra. A bhukti of lord b within
// the dasa of lord d lasts years(b) x years(d) / 120 years, in the same cycle starting
// with d itself. Dates are fractional years (dasa_date).
//
// Notes
//   1. The dates move by about half a day for 0.001 degree of Moon, so they are worked
//      from the stored float longitude, in double, rounded to float on each assignment.
//   2. The bhukti length is a real division in years (an integer quotient would make
//      most bhuktis zero).
//   3. The bhuktis are worked backwards from the end of the dasa, since the birth dasa is
//      only partly lived; in the birth dasa only those not ended before birth are listed
//      (first > 1).
#include "horo/core/angles.h"
#include "horo/core/derive_chart.h"
#include "horo/core/in_circle.h"
#include "horo/core/lords.h"

namespace horo {

namespace {

// Length of each lord's dasa in years, by body index 1..9 (120 in all).
constexpr Table<std::int32_t, 9> dasa_years{{6, 10, 7, 17, 16, 20, 19, 18, 7}};

// A nakshatra in degrees, 40/3 as a 32-bit real.
constexpr float kStarSpanDeg = 13.333333f;

// The bhuktis of dasa `d` (position p in the cycle), backwards from its end (note 3).
void bhuktis_of(int p, Dasa& d) {
    float e = d.end;
    int slot = 9;
    int q = p;
    for (;;) {
        Bhukti& b = d.bhuktis[slot];
        b.end = e;
        b.end_date = dasa_date(e);
        q = q == 1 ? 9 : q - 1;
        b.lord = dasa_order[q];
        --slot;
        if (slot == 0) break;
        e = static_cast<float>(double{e} - dasa_years[b.lord] *
                                               static_cast<double>(dasa_years[d.lord]) / 120.0);
        if (e <= d.start) break;
    }
    d.first = slot + 1;
}

}  // namespace

Dasas dasas_of(float moon, const Table<std::int32_t, 3>& birth_date) {
    // Balance at birth: the Moon's distance into its third of the zodiac, its place p in
    // the cycle, and the years of the birth dasa still to run.
    moon = in_circle(moon);
    const std::int32_t w = whole_i32(moon);
    const float x = static_cast<float>(double{moon} - 120.0 * (w / 120));
    std::int32_t p = whole_i32(double{x} / kStarSpanDeg + 1.0);
    if (p > 9) p = 9;  // x < 120 keeps p within 1..9
    if (p < 1) p = 1;
    Dasas out;
    out.birth_lord = dasa_order[p];
    const float r = static_cast<float>((p * double{kStarSpanDeg} - x) / kStarSpanDeg *
                                       dasa_years[out.birth_lord]);
    out.balance = r;
    out.years = whole_i32(r);
    const float mo = static_cast<float>((double{r} - out.years) * 12.0);
    out.months = whole_i32(mo);
    out.days = whole_i32((double{mo} - out.months) * 30.0);

    // Birth date as a fractional year.
    const std::int32_t day = birth_date[1];
    const std::int32_t month = birth_date[2];
    out.birth_year = static_cast<float>(
        birth_date[3] + ((month - 1) + static_cast<double>(day) / dasa_month_days[month]) / 12.0);

    float start = out.birth_year;
    float length = r;
    for (int k = 1; k <= 8; ++k) {
        if (k > 1) {
            p = p == 9 ? 1 : p + 1;
            length = static_cast<float>(dasa_years[dasa_order[p]]);
        }
        Dasa& d = out.dasas[k];
        d.lord = dasa_order[p];
        d.start = start;
        d.end = static_cast<float>(double{start} + length);
        bhuktis_of(p, d);
        start = d.end;
    }
    return out;
}

}  // namespace horo
